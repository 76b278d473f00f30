/*
 * Builds an App by tying its members together. The constructor fills editor_link with callbacks
 * into the editor, files and command state, then hands that link and the shared state to the
 * graphic session, from which the dialog session is made. The callbacks capture this, which holds
 * because an App cannot be copied.
 */
#include "app/app.hpp"

#include "editor/function_keys.hpp"
#include "editor/macros.hpp"
#include "editor/regex.hpp"

namespace {

// The lines of a macro as the help screen shows them, at most so many; none
// when there is no macro of that name.
std::optional<std::vector<std::string>> macro_lines(EditorSession& s, std::string_view name,
                                                    size_t most) {
    std::vector<std::string> lines;
    // An unknown name gives nullopt, while a macro with most at 0 gives an empty vector.
    if (begin_macro_listing(s.macros, name) != Status::done) return std::nullopt;
    std::string line;
    while (lines.size() < most && next_macro_listing_line(s, line)) lines.push_back(line);
    // The loop can stop at most with the listing half read, so its state is cleared for the next
    // one.
    s.macros.listing = {};
    return lines;
}

// A substitution command of the line editor over lines first to last.
void substitute_lines(EditorSession& s, int16_t first, int16_t last, const std::string& command) {
    // The range travels in the session's own command state, replacing the addresses held there.
    s.command.addr = {first, last, 2};
    const char* cursor = command.c_str();
    substitute_command(s, cursor);
}

} // namespace

// Members initialise in the order App declares them: dialog_lines needs graphic_session, and
// dialogs needs both. modes and dialogs are passed here before their own construction, so nothing
// may use them yet.
App::App()
    : editor_link{
          .start_macro = [this](std::string_view name) { return start_macro(editor, name, ""); },
          .file_name = [this] { return current_file_name(files); },
          .line_numbers = [this] { return command.numbering; },
          .editor_keys = [this] { install_editor_keys(editor); },
          .help_lines = [this](size_t most) { return macro_lines(editor, "ghelp", most); },
          .console_keys = [this] { restore_system_keys(editor); },
          .substitute =
              [this](int16_t first, int16_t last, const std::string& text) {
                  substitute_lines(editor, first, last, text);
              },
          .displays_changed = command.text_mode_restore},
      graphic_session{ui,    buffer, settings, picture, reader,      graphic,    graphic_view,
                      modes, writer, dialogs,  colours, define_menu, editor_link},
      dialog_lines(writer_line_sink(graphic_session)),
      dialogs(dialog_session_of(graphic_session, dialog_lines)) {
    platform.document_name = &files.remembered_name;
    ui.action = {[this] { begin_action(writer); }, [this] { commit_action(writer); }};
}

Interpreter interpreter_of(App& app) {
    return interpreter_of(app.graphic_session);
}
