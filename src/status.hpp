#pragma once
#include <cstdint>

// Result of an operation, as the command loop and playback understand it.
// "found" (playback search) and "none" (no address, not a global command)
// share the value of "quit" because their callers never mix them.
enum class Status : int16_t {
    nothing = 0, // a substitution that changed no line: done without output
    quit = -1,
    found = -1,
    none = -1,
    done = -2,
    error = -3,
};
