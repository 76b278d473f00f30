#pragma once
#include "core/status.hpp"

#include <cstdint>

struct AddressPair;
struct EditorSession;

// One address at the cursor: done, none (no address there, value 0) or error.
Status parse_address(EditorSession& s, const char*& cursor, int16_t& value);

// The address list at the start of a command, into the address pair.
Status parse_addresses(EditorSession& s, const char*& cursor);

// Fills the pair with a to b when no address was typed; error when the range
// is empty or starts at line 0.
Status default_range(AddressPair& addr, int16_t a, int16_t b);

inline bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
inline void skip_blanks(const char*& cursor) {
    while (is_blank(*cursor)) ++cursor;
}
