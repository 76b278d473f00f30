#pragma once
#include <string>
#include <string_view>
#include <vector>

struct EditorSession;

// The first line start-up writes; --version prints it too.
constexpr std::string_view banner = "Movra Ver 1.46.9 ( Feb 21 1993  12:11:08 )\n";

// Reads the options, loads the file to edit and opens the start-up script.
// Returns the exit code when the program ends here (help, bad option), else -1.
int start_up(EditorSession& s, const std::vector<std::string>& args);

// The end of the program after the command loop: exit code 0.
int shut_down(EditorSession& s);
