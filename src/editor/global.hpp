#pragma once
#include "core/status.hpp"

struct EditorSession;

// g and v: compiles the pattern and marks the lines to visit; none when the
// command is not a global command. The cursor ends at the command to repeat.
Status prepare_global(EditorSession& s, const char*& cursor);

// Runs the command text on every marked line; always done.
Status run_global(EditorSession& s, const char* command);
