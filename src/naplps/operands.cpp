/*
 * Cuts the data bytes of a command into typed operands and codes operands back into bytes.
 * layout_of tells which kinds an opcode takes, operand_domain picks the lengths that apply, and
 * operands_of walks the data with both, handing each slice to decode_one. encode_operand reverses
 * the decoders for one operand. Both sides put the highest bits in the first byte, so a change of
 * bit order has to be made in both.
 */
#include "naplps/operands.hpp"

#include <algorithm>
#include <array>

namespace naplps {

namespace {

// What an opcode takes: the head operands in order, repeated when the
// command repeats with more data, else followed by tail bytes.
struct Layout {
    std::array<OperandType, 4> head{};
    uint8_t count = 0;
    bool repeats = false;
    OperandType tail = OperandType::reserved;
};

Layout layout_of(uint8_t opcode) {
    using T = OperandType;
    switch (opcode) {
    case 0x20: return {{T::fixed, T::fixed}, 2, false, T::reserved};           // RESET
    case 0x21: return {{T::fixed, T::point}, 2, false, T::reserved};           // DOMAIN
    case 0x22: return {{T::fixed, T::fixed, T::point}, 3, false, T::reserved}; // TEXT
    case 0x23: return {{T::fixed, T::point}, 2, false, T::reserved};           // TEXTURE
    case 0x38: return {{T::point, T::point}, 2, false, T::reserved};           // FIELD
    case 0x39: return {{T::fixed}, 1, false, T::string};                       // INCR POINT
    case 0x3A:
    case 0x3B: return {{T::point}, 1, false, T::string};                    // INCR LINE, POLY
    case 0x3C: return {{T::colour}, 1, true};                               // SET COLOR
    case 0x3D: return {{T::fixed}, 1, false, T::string};                    // WAIT
    case 0x3E: return {{T::single, T::single}, 2, false, T::reserved};      // SELECT COLOR
    case 0x3F: return {{T::single, T::fixed, T::fixed, T::fixed}, 4, true}; // BLINK
    default: return {{T::point}, 1, true};                                  // the figures
    }
}

int32_t sign_extend(int32_t v, int bits) {
    // In three bits, 7 has the sign bit 4 set and becomes 7 - 8 = -1.
    return v & (int32_t{1} << (bits - 1)) ? v - (int32_t{1} << bits) : v;
}

void decode_point(Operand& o, std::span<const uint8_t> bytes, const Domain& d) {
    int32_t x = 0, y = 0, z = 0;
    for (int i = 0; i < o.full; ++i) {
        uint8_t b = i < static_cast<int>(bytes.size()) ? bytes[static_cast<size_t>(i)] : 0;
        if (d.three_d) {
            x = x << 2 | (b >> 4 & 3);
            y = y << 2 | (b >> 2 & 3);
            z = z << 2 | (b & 3);
        } else {
            // The byte 0x0A (001 010) appends 1 to x and 2 to y.
            x = x << 3 | (b >> 3 & 7);
            y = y << 3 | (b & 7);
        }
    }
    int bits = (d.three_d ? 2 : 3) * o.full;
    // The sign is the top bit of the first byte, so it can be applied only at the full width, once
    // all groups are in.
    o.v[0] = sign_extend(x, bits);
    o.v[1] = sign_extend(y, bits);
    o.v[2] = d.three_d ? sign_extend(z, bits) : 0;
}

void decode_colour(Operand& o, std::span<const uint8_t> bytes) {
    int32_t c[3] = {0, 0, 0};
    for (int i = 0; i < o.full; ++i) {
        uint8_t b = i < static_cast<int>(bytes.size()) ? bytes[static_cast<size_t>(i)] : 0;
        // A byte holds two bits of each component, the higher three first: 101 100 gives green 3,
        // red 0, blue 2.
        for (int shift : {5, 2})
            for (int k = 0; k < 3; ++k) c[k] = c[k] << 1 | (b >> (shift - k) & 1);
    }
    std::copy(c, c + 3, o.v);
}

void decode_single(Operand& o, std::span<const uint8_t> bytes) {
    // Unsigned, six bits a byte: the bytes 1 and 1 give 1 << 6 | 1 = 65.
    int32_t v = 0;
    for (int i = 0; i < o.full; ++i)
        v = v << 6 | (i < static_cast<int>(bytes.size()) ? bytes[static_cast<size_t>(i)] : 0);
    o.v[0] = v;
}

Operand decode_one(OperandType type, std::span<const uint8_t> bytes, const Domain& d) {
    Operand o{
        .type = type, .bytes = static_cast<uint8_t>(bytes.size()), .full = operand_size(type, d)};
    switch (type) {
    case OperandType::point: decode_point(o, bytes, d); break;
    case OperandType::colour: decode_colour(o, bytes); break;
    case OperandType::single: decode_single(o, bytes); break;
    default: o.v[0] = bytes.empty() ? 0 : bytes[0]; break;
    }
    return o;
}

} // namespace

uint8_t operand_size(OperandType type, const Domain& domain) {
    switch (type) {
    case OperandType::single: return domain.single;
    case OperandType::point:
    case OperandType::colour: return domain.multi;
    default: return 1;
    }
}

Domain operand_domain(uint8_t opcode, const Domain& domain, std::span<const uint8_t> data) {
    // DOMAIN's first byte already governs the size operand that follows it, so the lengths come
    // from that byte and not from the domain passed in.
    if (opcode == 0x21 && !data.empty()) return domain_of(data[0]);
    return domain;
}

std::vector<Operand> operands_of(uint8_t opcode, const Domain& domain,
                                 std::span<const uint8_t> data) {
    Layout layout = layout_of(opcode);
    Domain d = operand_domain(opcode, domain, data);
    std::vector<Operand> out;
    size_t i = 0;
    size_t k = 0;
    while (i < data.size()) {
        OperandType type = layout.tail;
        if (k < layout.count) {
            // Without repeats k stays at count and the rest falls to tail: three bytes after RESET
            // become fixed, fixed, reserved. With repeats k starts over, so BLINK goes single,
            // three times fixed, then single again, and tail is not reached.
            type = layout.head[k++];
            if (layout.repeats && k == layout.count) k = 0;
        }
        // The last operand may come up short. operand_size has to be at least 1 here, or the loop
        // would not move on.
        size_t take = std::min<size_t>(operand_size(type, d), data.size() - i);
        out.push_back(decode_one(type, data.subspan(i, take), d));
        i += take;
    }
    return out;
}

void encode_operand(const Operand& o, const Domain& d, std::vector<uint8_t>& out) {
    // The length comes from the domain; o.bytes and o.full play no part, so an operand that was
    // read short is written whole.
    int n = operand_size(o.type, d);
    for (int i = 0; i < n; ++i) {
        int from_end = n - 1 - i;
        uint8_t b = 0;
        switch (o.type) {
        case OperandType::point:
            if (d.three_d) {
                int s = 2 * from_end;
                b = static_cast<uint8_t>((o.v[0] >> s & 3) << 4 | (o.v[1] >> s & 3) << 2 |
                                         (o.v[2] >> s & 3));
            } else {
                // Shifting a negative value right copies its sign, so -1 gives 7 in each group and
                // decode_point reads -1 again.
                int s = 3 * from_end;
                b = static_cast<uint8_t>((o.v[0] >> s & 7) << 3 | (o.v[1] >> s & 7));
            }
            break;
        case OperandType::colour:
            for (int t = 0; t < 2; ++t) {
                // t = 0 takes the higher of the two bits this byte carries and t = 1 the lower,
                // the order decode_colour expects.
                int s = 2 * from_end + 1 - t;
                for (int k = 0; k < 3; ++k) b = static_cast<uint8_t>(b << 1 | (o.v[k] >> s & 1));
            }
            break;
        case OperandType::single: b = static_cast<uint8_t>(o.v[0] >> (6 * from_end) & 0x3F); break;
        default: b = static_cast<uint8_t>(o.v[0] & 0x3F); break;
        }
        out.push_back(b);
    }
}

} // namespace naplps
