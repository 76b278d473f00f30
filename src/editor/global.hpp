#pragma once
#include "core/status.hpp"

struct App;

// g and v: compiles the pattern and marks the lines to visit; none when the
// command is not a global command. The cursor ends at the command to repeat.
Status prepare_global(App& app, const char*& cursor);

// Runs the command text on every marked line; always done.
Status run_global(App& app, const char* command);
