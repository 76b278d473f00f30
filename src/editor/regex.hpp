#pragma once
#include "status.hpp"

#include <array>
#include <cstdint>
#include <string_view>

struct App;

// The last compiled pattern, shared by searches, g, v and s: an empty
// pattern repeats it. Byte 0 of code is the anchor flag, then the items.
struct Pattern {
    std::array<uint8_t, 1024> code{};
    bool compiled = false; // false before the first compilation and after a failed one
    int16_t groups = 0;    // groups the pattern opened
    const char* match_start = nullptr;
    const char* match_end = nullptr;
    std::array<const char*, 9> group_start{};
    std::array<const char*, 9> group_end{};
    const char* previous_end = nullptr; // repeated matching within one line (g flag)
};

// Compiles the pattern whose delimiter is at cursor; cursor ends after the
// closing delimiter.
Status compile_pattern(Pattern& pattern, const char*& cursor);

// 1 when text (NUL-terminated) matches; continuing 1 searches on from the end
// of the previous match.
int match_pattern(Pattern& pattern, const char* text, int continuing);

// The "s" command with the cursor after the "s": parses pattern, replacement,
// g flag and print suffix, then substitutes over the address pair.
Status substitute_command(App& app, const char*& cursor);
