#pragma once
#include <cstdint>

// Glyphs of the text layer: rows top to bottom, leftmost pixel in bit 7.
constexpr int glyph_rows = 16;

// 16 rows of one byte for a single-byte code (ASCII, half-width katakana,
// and the block characters of the console's graphic character set).
const uint8_t* font_narrow_glyph(uint8_t code);

// 16 rows of two bytes (left half, right half) for a double-byte Shift-JIS
// code; a blank glyph where the font has none.
const uint8_t* font_wide_glyph(uint16_t sjis);
