/*
 * Classifies designated character sets and turns the DOMAIN byte into operand lengths, from which
 * the bit counts follow.
 */
#include "naplps/sets.hpp"

namespace naplps {

bool has_94_characters(const Designation& d) {
    switch (d.set) {
    case GSet::primary:
    case GSet::supplementary:
    case GSet::kanji:
    case GSet::katakana:
    case GSet::roman: return true;
    case GSet::other: return !d.wide;
    default: return false;
    }
}

bool is_two_byte(const Designation& d) {
    return d.set == GSet::kanji || (d.set == GSet::other && d.two_byte);
}

// Lengths are stored less one: 0x09 gives multi 3, single 2, two dimensions.
Domain domain_of(uint8_t fixed) {
    return Domain{.multi = static_cast<uint8_t>(((fixed >> 2) & 7) + 1),
                  .single = static_cast<uint8_t>((fixed & 3) + 1),
                  .three_d = (fixed & 0x20) != 0};
}

// The axes share the 6 bits of each byte and one bit is the sign: multi 3 gives 8 in 2D, 5 in 3D.
int coordinate_bits(const Domain& d) {
    return (d.three_d ? 2 : 3) * d.multi - 1;
}

int colour_bits(const Domain& d) {
    return 2 * d.multi;
}

int single_bits(const Domain& d) {
    return 6 * d.single;
}

} // namespace naplps
