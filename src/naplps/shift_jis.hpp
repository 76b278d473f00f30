#pragma once
#include <array>
#include <cstdint>
#include <optional>

// Shift-JIS, the script's text coding, and the JIS X 0208 and JIS X 0201
// sets a NAPLPS stream designates for it.
namespace naplps {

struct JisPair {
    uint8_t first = 0, second = 0; // each 0x21-0x7E
};

// The Shift-JIS bytes of a JIS X 0208 character.
std::array<uint8_t, 2> shift_jis_of(JisPair jis);

// The JIS X 0208 character of a Shift-JIS pair; none when it has none.
std::optional<JisPair> jis_of(uint8_t lead, uint8_t trail);

// Whether b is a half-width katakana (JIS X 0201 0x21-0x5F plus 0x80).
bool is_half_width_katakana(uint8_t b);

} // namespace naplps
