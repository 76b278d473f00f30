#include "platform/font.hpp"

#include <array>

namespace {

// Until the generated font is built in, every non-blank character is a block.
constexpr std::array<uint8_t, 32> solid = [] {
    std::array<uint8_t, 32> rows{};
    rows.fill(0xFF);
    return rows;
}();
constexpr std::array<uint8_t, 32> blank{};

} // namespace

const uint8_t* font_narrow_glyph(uint8_t code) {
    return code == 0x20 || code == 0 ? blank.data() : solid.data();
}

const uint8_t* font_wide_glyph(uint16_t sjis) {
    return sjis == 0x8140 ? blank.data() : solid.data();
}
