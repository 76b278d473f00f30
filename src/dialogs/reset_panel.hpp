#pragma once
#include <array>
#include <cstdint>

struct DialogSession;

// Operands 1-9 of the RESET line the reset panel builds; the caller keeps
// them from one use of the panel to the next.
using ResetValues = std::array<int16_t, 9>;

// The reset panel of the Define menu: each row steps one operand through its
// choices, and confirming writes the RESET line.
void reset_panel(DialogSession& s, ResetValues& values);
