#pragma once
#include <array>
#include <cstdint>

// The code tables of a NAPLPS stream: which set each of the four G slots
// holds, which slots are invoked, and the operand lengths DOMAIN sets.
namespace naplps {

// The sets a G slot can hold.
enum class GSet : uint8_t {
    primary,       // ASCII (final 4/2)
    supplementary, // accents and symbols (7/12)
    pdi,           // picture description instructions (5/7)
    mosaic,        // 2 x 3 block mosaics (7/13)
    macro,         // macro calls (7/10)
    drcs,          // dynamically redefinable characters (7/11)
    kanji,         // JIS X 0208, two bytes a character (ESC $ 4/0 or 4/2)
    katakana,      // JIS X 0201 katakana (4/9)
    roman,         // JIS X 0201 Roman (4/10): ASCII, as Shift-JIS reads its bytes
    other,         // any other set: its characters draw nothing here
};

struct Designation {
    GSet set = GSet::primary;
    uint8_t final = 0x42;  // the final byte that designated it
    bool wide = false;     // an other set of 96 characters
    bool two_byte = false; // an other set of two-byte characters
    bool operator==(const Designation&) const = default;
};

// Whether positions 2/0 and 7/15 of the set are SPACE and DELETE.
bool has_94_characters(const Designation& d);
bool is_two_byte(const Designation& d);

// Operand lengths and dimensionality, as DOMAIN sets them.
struct Domain {
    uint8_t multi = 3;  // bytes of a multi-value operand, 1-8
    uint8_t single = 1; // bytes of a single-value operand, 1-4
    bool three_d = false;
    bool operator==(const Domain&) const = default;
};

// The DOMAIN of the fixed-format byte value (6 bits).
Domain domain_of(uint8_t fixed);

// Fraction bits of a coordinate, bits of a colour primary, bits of a
// single value, for the domain.
int coordinate_bits(const Domain& d);
int colour_bits(const Domain& d);
int single_bits(const Domain& d);

// Designations and invocations: what a macro definition, stored but not
// run, leaves as it found.
struct Sets {
    std::array<Designation, 4> g{Designation{GSet::primary, 0x42}, Designation{GSet::pdi, 0x57},
                                 Designation{GSet::supplementary, 0x7C},
                                 Designation{GSet::mosaic, 0x7D}};
    uint8_t gl = 0; // the slot invoked into columns 2-7
    uint8_t gr = 1; // the slot invoked into columns 10-15
    Domain domain;
    bool operator==(const Sets&) const = default;
};

} // namespace naplps
