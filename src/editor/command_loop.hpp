#pragma once
#include "core/status.hpp"

#include <string>
#include <string_view>

struct EditorSession;

// What a read of an input line or a command brought.
enum class InputLine {
    line,
    cut,           // typed too long (a command too long once joined): not to be run
    macro_stopped, // the running macro failed on its next line and was stopped
    end_typed,     // Ctrl-D at a terminal: ends this read, not the session
    ended,         // end of console input
};

// One line from the running macro, else the command script, else the console;
// the line keeps its "\n".
InputLine read_input_line(EditorSession& s, std::string& line, std::string_view prompt);

// One command, joining lines that end in a backslash; never macro_stopped (a
// command the failing macro was giving is dropped and the next one read).
InputLine read_command(EditorSession& s, std::string& command, std::string_view prompt);

// Ends the running macro and closes the command script.
void stop_scripts(EditorSession& s);

// Runs one command line as typed at the prompt; the status of the command.
Status run_command_line(EditorSession& s, const std::string& command);

// The command loop: until an accepted quit or the end of console input.
void run_command_loop(EditorSession& s);
