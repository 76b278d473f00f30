#pragma once
#include "core/status.hpp"

#include <cstdint>

struct EditorSession;

// x and its letter; cursor after the "x".
Status extended_command(EditorSession& s, const char*& cursor, int in_global);

// An optional "+" (1) then an optional "-" (0), and "\n" after them: done
// with the value, none when no sign was typed, error for anything else.
Status parse_switch(const char*& cursor, int16_t& value);

// A decimal number at the cursor, stored in value only when it lies in
// 0..maximum; whether a number was there.
bool parse_small_number(const char*& cursor, int16_t& value, int16_t maximum);
