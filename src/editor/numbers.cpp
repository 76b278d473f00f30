/*
 * Parses decimal digits, clamping after each one so intermediates never exceed 1000009.
 */
#include "editor/numbers.hpp"

#include <algorithm>

int read_number(const char*& cursor) {
    int value = 0;
    for (; *cursor >= '0' && *cursor <= '9'; ++cursor)
        value = std::min(value * 10 + (*cursor - '0'), 100000);
    return value;
}
