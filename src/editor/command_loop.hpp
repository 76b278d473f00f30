#pragma once
#include "status.hpp"

#include <string>
#include <string_view>

struct App;

// One line from the running macro, else the command script, else the console;
// the line keeps its "\n". False at end of console input.
bool read_input_line(App& app, std::string& line, std::string_view prompt);

// One command, joining lines that end in a backslash. False when nothing was
// read; too_long is set when the joined command exceeds 255 characters.
bool read_command(App& app, std::string& command, std::string_view prompt, bool& too_long);

// Ends the running macro and closes the command script.
void stop_scripts(App& app);

// Runs one command line as typed at the prompt; the status of the command.
Status run_command_line(App& app, const std::string& command);

// The command loop: until an accepted quit or the end of console input.
void run_command_loop(App& app);
