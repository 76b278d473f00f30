#pragma once
#include <string>
#include <vector>

struct App;

// Reads the options, loads the file to edit and opens the start-up script.
// Returns the exit code when the program ends here (help, bad option), else -1.
int start_up(App& app, const std::vector<std::string>& args);

// The end of the program after the command loop: exit code 0.
int shut_down(App& app);
