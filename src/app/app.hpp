#pragma once
#include "buffer/text_buffer.hpp"
#include "core/settings.hpp"
#include "dialogs/colour_editor.hpp"
#include "dialogs/define_menu.hpp"
#include "dialogs/dialog_session.hpp"
#include "editor/command_state.hpp"
#include "editor/editor_session.hpp"
#include "editor/files.hpp"
#include "editor/function_keys.hpp"
#include "editor/macros.hpp"
#include "editor/regex.hpp"
#include "editor/shell.hpp"
#include "graphic/model/model.hpp"
#include "graphic/model/script_writer.hpp"
#include "graphic/modes/editing.hpp"
#include "graphic/session.hpp"
#include "graphic/view/view_state.hpp"
#include "picture/interpreter.hpp"
#include "picture/line_forms.hpp"
#include "picture/picture_state.hpp"
#include "picture/script_reader.hpp"
#include "platform/platform.hpp"
#include "ui/ui.hpp"

// Everything the program keeps for the whole run: the machine, and one of each
// area's state, and the sessions through which each part works on the
// states it needs. Only this folder knows the App; a test builds a fresh one.
struct App {
    Platform platform;
    TextBuffer buffer;
    Settings settings;
    CommandState command;
    Pattern pattern;
    FileState files;
    MacroTable macros;
    KeyTables keys;
    ShellState shell;
    PictureState picture;
    LineForms line_forms;
    ScriptReader reader{.forms = &line_forms};
    GraphicModel graphic;
    GraphicView graphic_view;
    Ui ui{platform, settings};
    ColourEditorState colours;
    DefineMenuMemory define_menu;
    ScriptWriter writer{buffer, graphic.hit, settings};
    EditorLink editor_link;
    GraphicSession graphic_session;
    LineSink dialog_lines;
    DialogSession dialogs;
    GraphicModes modes{graphic_session};
    EditorSession editor{.platform = platform,
                         .buffer = buffer,
                         .settings = settings,
                         .command = command,
                         .pattern = pattern,
                         .files = files,
                         .macros = macros,
                         .keys = keys,
                         .shell = shell,
                         .graphic = graphic_session,
                         .view = graphic.view,
                         .after_boundary = graphic.after_boundary,
                         .interpreter = [this] { return interpreter_of(graphic_session); }};

    App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;
};

// The picture interpreter over the app's script, state and view.
Interpreter interpreter_of(App& app);
