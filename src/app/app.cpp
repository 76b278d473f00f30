#include "app/app.hpp"

#include "editor/macros.hpp"
#include "editor/regex.hpp"
#include "graphic/command_lines.hpp"
#include "graphic/cursor.hpp"
#include "graphic/panel.hpp"
#include "graphic/redraw.hpp"

namespace {

// The lines of a macro as the help screen shows them, at most so many.
std::vector<std::string> macro_lines(App& app, std::string_view name, size_t most) {
    std::vector<std::string> lines;
    if (begin_macro_listing(app, name) != Status::done) return lines;
    std::string line;
    while (lines.size() < most && next_macro_listing_line(app, line)) lines.push_back(line);
    app.macros.listing = {};
    return lines;
}

// The substitutions of Change color all over the display range, with the
// line editor's own command; the current line stays.
void substitute_in_range(App& app, const std::vector<std::string>& commands) {
    TextBuffer& tb = app.buffer;
    AddressPair& addr = app.command.addr;
    display_range(app, addr.first, addr.second);
    addr.count = 2;
    const int16_t current = tb.current_line;
    for (const std::string& command : commands) {
        const char* cursor = command.c_str();
        substitute_command(app, cursor);
    }
    app.graphic.after_boundary = 0;
    tb.current_line = current;
    pick_status(app);
}

} // namespace

App::App()
    : dialog_lines{
          [this](std::string_view text, int n) { put_command_line(*this, text, n); },
          [this](std::string_view text, int n) { return replaces_current_line(*this, text, n); },
          [this](const std::vector<std::string>& commands) {
              substitute_in_range(*this, commands);
          },
          [this] { point_status(*this); }},
      dialogs{.ui = ui,
              .buffer = buffer,
              .picture = picture,
              .settings = settings,
              .lines = dialog_lines,
              .interpreter = [this] { return interpreter_of(*this); },
              .wait_tracked = [this] { return track_event(*this); },
              .help_lines = [this](size_t most) { return macro_lines(*this, "ghelp", most); },
              .console_keys = [this] { restore_system_keys(*this); },
              .editor_keys = [this] { install_editor_keys(*this); }} {
    platform.document_name = &files.remembered_name;
}

Interpreter interpreter_of(App& app) {
    const Settings& s = app.settings;
    return Interpreter{.buffer = app.buffer,
                       .picture = app.picture,
                       .reader = app.reader,
                       .view = app.graphic.view,
                       .platform = app.platform,
                       .settings = {.draw_color = s.draw_color,
                                    .after_color = s.after_color,
                                    .aid_color = s.aid_color,
                                    .back_color = s.back_color,
                                    .step = s.step,
                                    .arc_draw_mode = s.arc_draw_mode,
                                    .aid_line_display = s.aid_line_display != 0},
                       .text_store = app.graphic.text_store,
                       .text_mode_restore = app.command.text_mode_restore};
}
