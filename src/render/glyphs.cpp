/*
 * Builds character shapes with one byte per element, from the font's packed rows or from
 * six-element mosaic codes. Both paths size and clear the element array, fill it from the top row,
 * and finish with find_ink, which reads the filled array and so has to come last. Font glyphs take
 * the underline, mosaics do not.
 */
#include "render/glyphs.hpp"

#include "platform/font.hpp"

#include <algorithm>

namespace {

void unpack_rows(Glyph& g, const uint8_t* rows, int32_t bytes_a_row, int32_t first_row) {
    g.columns = bytes_a_row * 8;
    g.rows = glyph_rows;
    g.on.assign(size_t(g.columns) * size_t(g.rows), 0);
    // Rows skipped at the top shift the rest up and leave as many blank at the bottom. The
    // leftmost element is the high bit: column 10 is bit 5 of a row's second byte.
    for (int32_t r = first_row; r < glyph_rows; ++r)
        for (int32_t c = 0; c < g.columns; ++c) {
            const uint8_t byte = rows[r * bytes_a_row + c / 8];
            g.on[size_t(r - first_row) * size_t(g.columns) + size_t(c)] = (byte >> (7 - c % 8)) & 1;
        }
    g.underlined = true;
    find_ink(g);
}

} // namespace

void find_ink(Glyph& g) {
    // These starting values leave ink_last below ink_first when no element is on.
    g.ink_first = g.columns;
    g.ink_last = -1;
    for (int32_t r = 0; r < g.rows; ++r)
        for (int32_t c = 0; c < g.columns; ++c)
            if (g.on[size_t(r) * size_t(g.columns) + size_t(c)]) {
                g.ink_first = std::min(g.ink_first, c);
                g.ink_last = std::max(g.ink_last, c);
            }
}

const Glyph& font_glyph(uint8_t code) {
    static const auto glyphs = [] {
        std::array<Glyph, 256> all;
        for (int c = 0; c < 256; ++c)
            unpack_rows(all[size_t(c)], font_narrow_glyph(uint8_t(c)), 1, 1);
        return all;
    }();
    return glyphs[code];
}

void kanji_glyph(Glyph& g, uint16_t sjis) {
    unpack_rows(g, font_wide_glyph(sjis), 2, 0);
}

void mosaic_glyph(Glyph& g, uint8_t code, int32_t columns, int32_t rows, int32_t cut_x,
                  int32_t cut_y) {
    g.columns = std::max(columns, 1);
    g.rows = std::max(rows, 1);
    g.on.assign(size_t(g.columns) * size_t(g.rows), 0);
    g.underlined = false;
    uint8_t elements = 0; // bit k: element k, left to right and top to bottom
    // Code 0x75, for example, gives 0x35: elements 0, 2, 4 and 5, the left column and the bottom
    // right.
    if (code == 0x5F)
        elements = 0x3F;
    else if (code >= 0x20 && code < 0x40)
        elements = code & 0x1F;
    else if (code >= 0x60 && code < 0x80)
        elements = static_cast<uint8_t>((code & 0x1F) | 0x20);
    // Element edges split the cell as evenly as whole pixels allow.
    const int32_t xs[3] = {0, g.columns / 2, g.columns};
    // Ten rows split at 3 and 6, into heights of 3, 3 and 4.
    const int32_t ys[4] = {0, g.rows / 3, g.rows * 2 / 3, g.rows};
    for (int e = 0; e < 6; ++e) {
        if (!(elements & (1 << e))) continue;
        const int col = e % 2, row = e / 2;
        // The limits here and on y0 leave an element empty when the cut is larger than it.
        const int32_t x1 = std::max(xs[col], xs[col + 1] - cut_x);
        // Separated elements keep their bottom: the cut comes off the top.
        const int32_t y0 = std::min(ys[row] + cut_y, ys[row + 1]);
        for (int32_t y = y0; y < ys[row + 1]; ++y)
            for (int32_t x = xs[col]; x < x1; ++x)
                g.on[size_t(y) * size_t(g.columns) + size_t(x)] = 1;
    }
    find_ink(g);
}
