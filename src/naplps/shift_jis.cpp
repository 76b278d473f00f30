/*
 * Converts between JIS X 0208 pairs and Shift-JIS bytes by arithmetic: two JIS rows share one lead
 * byte, and the trail byte tells them apart.
 */
#include "naplps/shift_jis.hpp"

#include "platform/shift_jis.hpp"

namespace naplps {

std::array<uint8_t, 2> shift_jis_of(JisPair jis) {
    int j1 = jis.first, j2 = jis.second;
    int lead = ((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0);
    // Odd rows step over trail 0x7F, hence 0x20 from 0x60 on. 0x30 0x21 gives 0x88 0x9F.
    int trail = j2 + ((j1 & 1) ? (j2 >= 0x60 ? 0x20 : 0x1F) : 0x7E);
    return {static_cast<uint8_t>(lead), static_cast<uint8_t>(trail)};
}

std::optional<JisPair> jis_of(uint8_t lead, uint8_t trail) {
    bool lead_ok = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xEF);
    if (!lead_ok || !sjis_trail_byte(trail)) return std::nullopt;
    // A trail below 0x9F means the odd row: 0x88 0x9E gives 0x2F 0x7E.
    int j1 = (lead - (lead >= 0xE0 ? 0xB0 : 0x70)) * 2 - (trail < 0x9F ? 1 : 0);
    int j2 = trail < 0x9F ? trail - (trail >= 0x80 ? 0x20 : 0x1F) : trail - 0x7E;
    if (j1 < 0x21 || j1 > 0x7E || j2 < 0x21 || j2 > 0x7E) return std::nullopt;
    return JisPair{static_cast<uint8_t>(j1), static_cast<uint8_t>(j2)};
}

bool is_half_width_katakana(uint8_t b) {
    return b >= 0xA1 && b <= 0xDF;
}

} // namespace naplps
