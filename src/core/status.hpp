#pragma once
#include <cstdint>

// Result of an operation, as the command loop understands it. A playback
// search answers with the figure it found instead.
enum class Status : int16_t {
    nothing = 0, // a substitution that changed no line: done without output
    quit = -1,
    done = -2,
    error = -3,
    none = -4, // no address, not a global command, no such line
};
