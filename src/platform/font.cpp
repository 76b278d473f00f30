/*
 * Finds glyphs by table index: a single-byte code directly, a double-byte one by lead row and
 * trail column, with one shared blank for codes outside the ranges.
 */
#include "platform/font.hpp"

#include <array>

// Generated at build time from Unifont by tools/font_gen.cpp.
extern const uint8_t font_narrow_table[256][16];
extern const uint8_t font_wide_table[60 * 189][32];

namespace {

constexpr std::array<uint8_t, 32> blank{};

int lead_index(int lead) {
    if (lead >= 0x81 && lead <= 0x9F) return lead - 0x81;
    if (lead >= 0xE0 && lead <= 0xFC) return lead - 0xE0 + 31;
    return -1;
}

} // namespace

const uint8_t* font_narrow_glyph(uint8_t code) {
    return font_narrow_table[code];
}

const uint8_t* font_wide_glyph(uint16_t sjis) {
    const int lead = lead_index(sjis >> 8), trail = sjis & 0xFF;
    if (lead < 0 || trail < 0x40 || trail > 0xFC) return blank.data();
    // Each lead has 189 trails, so 0xE040 is glyph 31 * 189 = 5859.
    return font_wide_table[lead * 189 + trail - 0x40];
}
