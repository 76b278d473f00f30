#pragma once
#include <array>
#include <cstdint>
#include <vector>

// A character shape: columns x rows elements, one byte each (non-zero on),
// the top row first, with the columns that hold ink (for proportional
// spacing).
struct Glyph {
    int32_t columns = 0, rows = 0;
    std::vector<uint8_t> on;
    int32_t ink_first = 0, ink_last = -1; // none: ink_last < ink_first
    bool underlined = true;               // takes the underline of underline mode
};

// The font's glyph of a single-byte code (8 x 16) or of a double-byte
// Shift-JIS code (16 x 16). Narrow glyphs are moved up one row, so that the
// baseline sits near a fifth of the field's height.
const Glyph& font_glyph(uint8_t code);
void kanji_glyph(Glyph& g, uint16_t sjis);

// A mosaic character (codes 0x20-0x7F) drawn at columns x rows pixels: the
// six elements of its 2 x 3 cell, in separated mode each cut back by
// cut_x and cut_y pixels on its right and top. Codes 0x40-0x5E are blank,
// 0x5F is solid.
void mosaic_glyph(Glyph& g, uint8_t code, int32_t columns, int32_t rows, int32_t cut_x,
                  int32_t cut_y);

// Works out the columns that hold ink.
void find_ink(Glyph& g);
