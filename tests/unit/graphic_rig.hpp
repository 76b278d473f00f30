#pragma once
// Graphic mode over bare parts, with no line editor: a text buffer holding
// the script (the last line current), the headless screen taking scripted
// events and acting as a two-button mouse, the model, the writer, the view,
// the modes and the dialogs' session. The line editor's part is played by
// stubs that record what graphic mode asked of it. Console output is kept in
// output unless the window is the console (window_console()).
#include "buffer/text_buffer.hpp"
#include "core/settings.hpp"
#include "dialogs/colour_editor.hpp"
#include "dialogs/define_menu.hpp"
#include "dialogs/dialog_session.hpp"
#include "graphic/graphic_mode.hpp"
#include "graphic/model/model.hpp"
#include "graphic/model/script_writer.hpp"
#include "graphic/modes/editing.hpp"
#include "graphic/modes/tracking.hpp"
#include "graphic/session.hpp"
#include "graphic/view/drawing.hpp"
#include "graphic/view/view_state.hpp"
#include "picture/interpreter.hpp"
#include "picture/line_forms.hpp"
#include "picture/picture_state.hpp"
#include "picture/playback.hpp"
#include "picture/script_reader.hpp"
#include "platform/headless_window.hpp"
#include "platform/memory_console.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "platform/text_layer.hpp"
#include "platform/window_console.hpp"
#include "ui/ui.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct GraphicRig {
    std::string output;
    Platform platform;
    Settings settings;
    TextBuffer buffer;
    PictureState picture;
    LineForms line_forms;
    ScriptReader reader{.forms = &line_forms};
    GraphicModel model;
    GraphicView view;
    Ui ui{platform, settings};
    ColourEditorState colours;
    DefineMenuMemory define_menu;
    ScriptWriter writer{buffer, model.hit, settings};
    bool displays_changed = true;
    std::vector<std::string> macros_started;
    std::vector<std::string> substituted; // the commands, with their range
    EditorLink editor{
        .start_macro =
            [this](std::string_view name) {
                macros_started.emplace_back(name);
                return Status::done;
            },
        .file_name = [] { return std::string("MOVRA.NPC"); },
        .line_numbers = [] { return false; },
        .editor_keys = [] {},
        .help_lines = [](size_t) { return std::optional<std::vector<std::string>>{}; },
        .console_keys = [] {},
        .substitute =
            [this](int16_t first, int16_t last, const std::string& command) {
                substituted.push_back(std::to_string(first) + "," + std::to_string(last) + command);
            },
        .displays_changed = displays_changed};
    GraphicSession s{ui,    buffer, settings, picture, reader,      model, view,
                     modes, writer, dialogs,  colours, define_menu, editor};
    LineSink sink = writer_line_sink(s);
    DialogSession dialogs = dialog_session_of(s, sink);
    GraphicModes modes{s};

    explicit GraphicRig(std::string_view script = "", std::string_view events = "") {
        platform.console.backend = std::make_unique<MemoryConsole>("", &output);
        if (!script.empty()) insert_lines(buffer, script);
        buffer.current_line = buffer.last_line;
        buffer.modified = false;
        forget_history(buffer); // the script as loaded
        events_are(events);
        ui.action = {[this] { begin_action(writer); }, [this] { commit_action(writer); }};
    }
    GraphicRig(const GraphicRig&) = delete;
    GraphicRig& operator=(const GraphicRig&) = delete;

    // The window takes these events from now on.
    void events_are(std::string_view events) {
        std::vector<std::string> errors;
        platform.window = make_headless_window(platform, parse_events(events, errors));
        pointer_init(platform, 1);
    }

    // Graphic mode entered on the events, until they leave it.
    void run() { graphic_mode(s); }

    // One event handled as the editing mode running handles it, with that
    // mode on the ui's stack.
    void dispatch(int key, Pixel at = {}) {
        Running running(ui, *modes.editing);
        graphic_dispatch(s, {key, at});
    }

    // A mode on the ui's stack while alive, as run_modal puts it there.
    struct Running {
        Ui& ui;
        Running(Ui& u, Mode& mode) : ui(u) { ui.modes.push_back(&mode); }
        ~Running() { ui.modes.pop_back(); }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    };
    // The editing mode graphic mode is in, now running.
    Running editing(Mode& mode) {
        modes.editing = &mode;
        return {ui, mode};
    }

    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (LineRecord* r = buffer.head->next; r != buffer.head; r = r->next)
            out.emplace_back(r->view());
        return out;
    }
    std::string text() {
        std::string out;
        for (const std::string& line : lines()) out += line;
        return out;
    }
    std::string row(int r) { return text_row_bytes(platform.screen, r); }
    // Everything the console was given so far, then forgotten.
    std::string take_output() {
        out_flush(platform.console);
        std::string text;
        text.swap(output);
        return text;
    }
    int bells() {
        int n = 0;
        for (char c : take_output()) n += c == 7;
        return n;
    }
    // The picture state at the current line, as graphic mode keeps it.
    void catch_up() { catch_up_state(interpreter_of(s), model.after_boundary); }
};
