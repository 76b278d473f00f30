#pragma once
#include <cstdint>

// Unit coordinates: signed 16-bit fixed point, 8192 = 1.0, y upwards. Script
// numbers count steps of 1/256 unit, 32 units each.
constexpr int16_t unit_one = 8192;
constexpr int16_t steps_per_unit = 256;

// The standard text-to-integer rule (blanks, a sign, digits), kept to the low
// 16 bits; 0 without digits.
int16_t text_to_int16(const char* text);

// Fixed-point product, truncated toward zero; wraps to 16 bits.
int16_t unit_mul(int16_t a, int16_t b);

// Fixed-point quotient, truncated toward zero; wraps to 16 bits. b is non-zero.
int16_t unit_div(int16_t a, int16_t b);

// The number text at the cursor as a unit coordinate; the cursor moves past
// the characters used. Text without digits gives 0.
int16_t unit_from_text(const char*& cursor);

// The number text of a unit coordinate (at most 12 bytes with the NUL);
// returns buffer.
char* unit_to_text(char* buffer, int16_t value);
