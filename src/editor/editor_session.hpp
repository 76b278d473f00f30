#pragma once
#include "buffer/text_buffer.hpp"
#include "core/settings.hpp"
#include "editor/command_state.hpp"
#include "editor/files.hpp"
#include "editor/function_keys.hpp"
#include "editor/macros.hpp"
#include "editor/regex.hpp"
#include "editor/shell.hpp"
#include "picture/interpreter.hpp"
#include "picture/view.hpp"
#include "platform/platform.hpp"

#include <cstdint>
#include <functional>

struct GraphicSession;

// What the line editor works with: the machine, the script, the settings and
// its own states, and what it reads of graphic mode, which xa and xi enter.
// The app builds it; the editor never sees the app.
struct EditorSession {
    Platform& platform;
    TextBuffer& buffer;
    Settings& settings;
    CommandState& command;
    Pattern& pattern;
    FileState& files;
    MacroTable& macros;
    KeyTables& keys;
    ShellState& shell;
    GraphicSession& graphic;
    // Graphic mode's view, read by xc's mesh and the expansions %x, %y, %z.
    const View& view;
    // Lines after this one are drawn in the after colour; xp sets it.
    int16_t& after_boundary;
    // The picture interpreter over the script, graphic mode's state and view.
    std::function<Interpreter()> interpreter;
};
