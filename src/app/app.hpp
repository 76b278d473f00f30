#pragma once
#include "buffer/text_buffer.hpp"
#include "core/settings.hpp"
#include "dialogs/colour_editor.hpp"
#include "dialogs/define_menu.hpp"
#include "dialogs/dialog_session.hpp"
#include "editor/command_state.hpp"
#include "editor/files.hpp"
#include "editor/function_keys.hpp"
#include "editor/macros.hpp"
#include "editor/regex.hpp"
#include "editor/shell.hpp"
#include "graphic/block.hpp"
#include "graphic/editor_state.hpp"
#include "graphic/list_window.hpp"
#include "graphic/pick.hpp"
#include "picture/interpreter.hpp"
#include "picture/picture_state.hpp"
#include "picture/script_reader.hpp"
#include "platform/platform.hpp"
#include "ui/ui.hpp"

// Everything the program keeps for the whole run: the machine, and one of each
// area's state. Code receives the App (or the one struct it needs); a test
// builds a fresh one.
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
    ScriptReader reader;
    EditorState graphic;
    Ui ui{platform, settings};
    PickMarker pick_marker;
    BlockState block;
    ColourEditorState colours;
    DefineMenuMemory define_menu;
    ListWindowState list_window;
    LineSink dialog_lines;
    DialogSession dialogs;

    App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;
};

// The picture interpreter over the app's script, state and view.
Interpreter interpreter_of(App& app);
