#pragma once
#include <array>
#include <cstdint>

// Unit coordinates: signed 16-bit fixed point, 8192 = 1.0, y upwards. Script
// numbers count steps of 1/256 unit, 32 units each.
constexpr int16_t unit_one = 8192;
constexpr int16_t steps_per_unit = 256;

// The standard text-to-integer rule (blanks, a sign, digits), kept to the low
// 16 bits; 0 without digits.
int16_t text_to_int16(const char* text);

// Fixed-point product, truncated toward zero; wraps to 16 bits. Inline, as
// the screen mapping runs it for every point drawn.
inline int16_t unit_mul(int16_t a, int16_t b) {
    auto magnitude = [](int16_t v) {
        return v < 0 ? static_cast<uint16_t>(-static_cast<int32_t>(v)) : static_cast<uint16_t>(v);
    };
    const auto low = static_cast<uint16_t>((uint32_t{magnitude(a)} * magnitude(b)) >> 13);
    return static_cast<int16_t>((a < 0) != (b < 0) ? static_cast<uint16_t>(0u - low) : low);
}

// Fixed-point quotient, truncated toward zero; wraps to 16 bits. b is non-zero.
int16_t unit_div(int16_t a, int16_t b);

// The number text at the cursor as a unit coordinate; the cursor moves past
// the characters used. Text without digits gives 0.
int16_t unit_from_text(const char*& cursor);

// The number text of a unit coordinate: at most 11 characters and the NUL.
using UnitText = std::array<char, 12>;

// Writes the number text of value into text; returns its characters.
const char* unit_to_text(UnitText& text, int16_t value);
