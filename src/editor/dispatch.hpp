#pragma once
#include "core/status.hpp"

struct CommandState;
struct EditorSession;

// Runs one command whose addresses are parsed; in_global is 1 for a line of
// a global command.
Status execute_command(EditorSession& s, const char*& cursor, int in_global);

// An optional "p" or "#" (which also turns numbering on), then the end of
// the line.
Status parse_print_suffix(CommandState& command, const char*& cursor, bool& print);
