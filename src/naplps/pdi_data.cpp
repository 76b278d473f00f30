/*
 * Turns the written operands of one command into the data bytes of its opcode. pdi_data picks the
 * routine by the command's Form; the routines parse the tokens, check them and append to data,
 * with encode_operand coding points, colours and single values. An empty result means success,
 * while a Refusal carries a message and, where a longer operand would hold the value exactly, the
 * length needed. Milder oddities go to the list of warnings. A refusal can come after some bytes
 * were appended, so data is complete only on success.
 */
#include "naplps/pdi_data.hpp"

#include "naplps/number_text.hpp"
#include "naplps/operands.hpp"
#include "picture/unit.hpp"

#include <array>
#include <bit>

namespace naplps {

namespace {

using Out = std::vector<uint8_t>;

std::string ordinal(size_t i) {
    return std::to_string(i + 1) + (i == 0 ? "st" : i == 1 ? "nd" : i == 2 ? "rd" : "th");
}

// The value times 2^bits when exact; bits may be negative.
std::optional<int64_t> scaled(const Decimal& d, int bits) {
    if (bits >= 0) return exact_binary(d, bits);
    std::optional<int64_t> whole = exact_binary(d, 0);
    // Negative bits ask for a multiple of 2^-bits: with -1, 6 gives 3, while 5 and 6.5 give
    // nothing.
    int64_t unit = int64_t{1} << -bits;
    if (!whole || *whole % unit) return std::nullopt;
    return *whole / unit;
}

int64_t truncated(const Decimal& d, int bits) {
    return bits >= 0 ? truncated_binary(d, bits) : truncated_binary(d, 0) / (int64_t{1} << -bits);
}

// The operand length (1..limit) that carries value * 2^bits_of(length) exactly.
template <typename Bits>
uint8_t length_needed(const Decimal& d, int shift, uint8_t limit, Bits bits_of) {
    // For a colour of 0.5 with shift 3, one byte leaves 2 - 3 = -1 bits and fails; two bytes leave
    // 4 - 3 = 1 and give 1, so the answer is 2. A result of 0 means that no length up to limit is
    // exact, as for 0.1.
    for (uint8_t n = 1; n <= limit; ++n)
        if (scaled(d, bits_of(n) - shift)) return n;
    return 0;
}

// A fraction of the token's value in 2^-(bits - shift) units, 0 <= it < 2^bits.
struct Fraction {
    int64_t value = 0;
    std::optional<Refusal> refusal;
};

Fraction unsigned_fraction(const std::string& token, int bits, int shift, const char* what,
                           uint8_t length_needed_if_finer, bool single,
                           std::vector<std::string>& warnings) {
    std::optional<Decimal> d = parse_decimal(token.c_str());
    if (!d) return {0, Refusal{std::string(what) + " " + token + " is not a number"}};
    std::optional<int64_t> v = scaled(*d, bits - shift);
    // Too fine is a refusal only when a longer operand would be exact. A value like 0.1 has no
    // such length and goes on to be truncated with a warning.
    if (!v && length_needed_if_finer) {
        Refusal r{std::string(what) + " " + token + " is finer than the domain carries"};
        (single ? r.single_needed : r.multi_needed) = length_needed_if_finer;
        return {0, r};
    }
    int64_t value = v ? *v : truncated(*d, bits - shift);
    // With 6 bits and shift 3 a step is 1/8: 7.875 becomes 63, the largest value, while 8 becomes
    // 64 and is refused.
    if (value < 0 || value >= (int64_t{1} << bits))
        return {0, Refusal{std::string(what) + " " + token + " is out of range"}};
    if (!v) warnings.push_back(std::string(what) + " " + token + " coded to the nearest below");
    return {value, std::nullopt};
}

Fraction colour_primary(const std::string& token, const Domain& d, std::vector<std::string>& w) {
    std::optional<Decimal> dec = parse_decimal(token.c_str());
    // Two bits a byte for each component, as encode_operand writes them; shift 3 makes the written
    // range 0 up to 8.
    uint8_t needed = dec ? length_needed(*dec, 3, 8, [](uint8_t n) { return 2 * n; }) : 0;
    if (needed && needed <= d.multi) needed = 0;
    return unsigned_fraction(token, colour_bits(d), 3, "colour", needed, false, w);
}

Fraction colour_index(const std::string& token, const Domain& d, std::vector<std::string>& w) {
    std::optional<Decimal> dec = parse_decimal(token.c_str());
    // Six bits a byte; shift 4 makes the written range 0 up to 16, so 3.25 in six bits is 3.25 * 4
    // = 13.
    uint8_t needed = dec ? length_needed(*dec, 4, 4, [](uint8_t n) { return 6 * n; }) : 0;
    if (needed && needed <= d.single) needed = 0;
    return unsigned_fraction(token, single_bits(d), 4, "colour-map address", needed, true, w);
}

// The shortest multi-value length whose coordinates carry units exactly.
uint8_t length_for(int32_t units, const Domain& d) {
    // Units count in 2^-13, so a trailing zero bit saves a fraction bit: 32 has five of them and
    // needs 13 - 5 = 8. A negative number has the same trailing zeros as its magnitude.
    int bits = units == 0 ? 0 : 13 - std::countr_zero(static_cast<uint32_t>(units));
    // One bit goes to the sign. Those 8 bits take three bytes in two dimensions (3 * 3 - 1 = 8)
    // and five in three (2 * 5 - 1 = 9).
    for (uint8_t n = 1; n <= 8; ++n)
        if ((d.three_d ? 2 : 3) * n - 1 >= bits) return n;
    return 8;
}

std::optional<Refusal> point_operand(int32_t x, int32_t y, const Domain& d, Out& data) {
    int bits = coordinate_bits(d);
    std::optional<int32_t> fx = coordinate_fraction(x, bits), fy = coordinate_fraction(y, bits);
    if (fx && fy) {
        Operand o{.type = OperandType::point, .v = {*fx, *fy, 0}};
        encode_operand(o, d, data);
        return std::nullopt;
    }
    // The coordinates may exceed the int16_t that unit_to_text takes; a cast would print a
    // different number, so a question mark stands there.
    auto text = [](int32_t v) {
        UnitText t;
        return std::string(v >= -32768 && v <= 32767 ? unit_to_text(t, static_cast<int16_t>(v))
                                                     : "?");
    };
    std::string where = "(" + text(x) + "," + text(y) + ")";
    auto outside = [](int32_t v) { return v < -unit_one || v >= unit_one; };
    // Tested first, because no operand length helps a value out of range. What remains can only be
    // off the grid.
    if (outside(x) || outside(y))
        return Refusal{where + " is outside what NAPLPS codes (-256 to 256)"};
    Refusal r{where + " is finer than the domain's grid"};
    // Both coordinates share one length, so the more demanding one decides.
    r.multi_needed = std::max(length_for(x, d), length_for(y, d));
    return r;
}

// The points of the numbers from index first: pairs, read as the
// interpreter reads coordinates.
std::vector<UnitPoint> points_of(const Command& c, size_t first, std::vector<std::string>& w) {
    std::vector<UnitPoint> points;
    size_t n = c.operands.size();
    for (size_t i = first; i + 1 < n; i += 2) {
        const char* x = c.operands[i].c_str();
        const char* y = c.operands[i + 1].c_str();
        points.push_back({unit_from_text(x), unit_from_text(y)});
    }
    if (n > first && (n - first) % 2) w.push_back("a lone coordinate at the end left out");
    return points;
}

std::optional<Refusal> figure(const Command& c, const Domain& d, Pen& pen, Out& data,
                              std::vector<std::string>& w) {
    std::vector<UnitPoint> points = points_of(c, 0, w);
    for (WidePoint p : opcode_points(*c.form, points, pen.at()))
        if (auto refusal = point_operand(p.x, p.y, d, data)) return refusal;
    // The pen moves only after all points are coded, since opcode_points needs its old position; a
    // refused figure leaves it where it was.
    move_pen(pen, *c.form, points);
    return std::nullopt;
}

// Fixed-format bytes of fields of the widths given, highest bits first; the
// numbers fill them in order and a byte is written when one of its fields is.
using ByteFields = std::array<uint8_t, 6>; // widths, 0 ends
std::optional<Refusal> fixed_fields(const Command& c, std::span<const ByteFields> bytes,
                                    size_t& used, Out& data) {
    for (const ByteFields& fields : bytes) {
        if (used >= c.operands.size()) break;
        uint8_t byte = 0;
        int shift = 6;
        for (uint8_t width : fields) {
            if (!width) break;
            shift -= width;
            // A field without a token reads as 0, which fits any width, so the message below names
            // only tokens that exist.
            int64_t v = used < c.operands.size() ? token_value(c.operands[used].c_str()) : 0;
            if (v < 0 || v >= (1 << width))
                return Refusal{std::string(c.form->name) + "'s " + ordinal(used) + " operand " +
                               c.operands[used] + " is out of range 0-" +
                               std::to_string((1 << width) - 1)};
            if (used < c.operands.size()) ++used;
            // DOMAIN's widths 1, 3, 2 put the numbers 1, 2, 3 at shifts 5, 2, 0: 32 + 8 + 3 = 43.
            byte = static_cast<uint8_t>(byte | v << shift);
        }
        data.push_back(byte);
    }
    return std::nullopt;
}

// Fields, then an optional point (DOMAIN's in the length it sets itself).
std::optional<Refusal> fields_and_point(const Command& c, std::span<const ByteFields> bytes,
                                        size_t point_at, const Domain& domain, Out& data,
                                        std::vector<std::string>& w) {
    size_t used = 0;
    if (auto refusal = fixed_fields(c, bytes, used, data)) return refusal;
    size_t n = c.operands.size();
    if (n <= point_at) return std::nullopt;
    // data[0] has to be the byte fixed_fields just wrote, so data must come in empty for DOMAIN.
    // The byte exists because there are more than point_at operands.
    Domain d = c.form->code == 0x21 ? domain_of(data[0]) : domain;
    std::vector<UnitPoint> size = points_of(c, point_at, w);
    if (size.empty()) return std::nullopt;
    if (size.size() > 1) w.push_back("numbers after the size left out");
    return point_operand(size[0].x, size[0].y, d, data);
}

std::optional<Refusal> set_colour(const Command& c, const Domain& d, Out& data,
                                  std::vector<std::string>& w) {
    for (size_t i = 0; i < c.operands.size(); i += 3) {
        Operand o{.type = OperandType::colour};
        for (size_t k = 0; k < 3; ++k) {
            if (i + k >= c.operands.size()) break; // missing components are 0
            Fraction f = colour_primary(c.operands[i + k], d, w);
            if (f.refusal) return f.refusal;
            o.v[k] = static_cast<int32_t>(f.value);
        }
        encode_operand(o, d, data);
    }
    return std::nullopt;
}

std::optional<Refusal> single(const std::string& token, const Domain& d, Out& data,
                              std::vector<std::string>& w) {
    Fraction f = colour_index(token, d, w);
    if (f.refusal) return f.refusal;
    encode_operand({.type = OperandType::single, .v = {static_cast<int32_t>(f.value)}}, d, data);
    return std::nullopt;
}

std::optional<Refusal> small_number(const Command& c, size_t i, int64_t limit, Out& data) {
    int64_t v = token_value(c.operands[i].c_str());
    if (v < 0 || v > limit)
        return Refusal{std::string(c.form->name) + "'s " + ordinal(i) + " operand " +
                       c.operands[i] + " is out of range 0-" + std::to_string(limit)};
    data.push_back(static_cast<uint8_t>(v));
    return std::nullopt;
}

std::optional<Refusal> select_colour(const Command& c, const Domain& d, Out& data,
                                     std::vector<std::string>& w) {
    if (c.operands.size() > 2) w.push_back("SELECTCOLOR takes two addresses at most");
    for (size_t i = 0; i < c.operands.size() && i < 2; ++i)
        if (auto r = single(c.operands[i], d, data, w)) return r;
    return std::nullopt;
}

std::optional<Refusal> blink(const Command& c, const Domain& d, Out& data,
                             std::vector<std::string>& w) {
    for (size_t i = 0; i < c.operands.size(); ++i) {
        // The first token of each group of four is a colour-map address in the domain's single
        // length and the other three take a byte each, the cycle layout_of gives for opcode 0x3F.
        auto r = i % 4 == 0 ? single(c.operands[i], d, data, w) : small_number(c, i, 63, data);
        if (r) return r;
    }
    return std::nullopt;
}

// String bytes written as digits of a base, digits_per_byte of them each.
std::optional<Refusal> string_bytes(const Command& c, size_t first, int base, size_t digits,
                                    Out& data) {
    for (size_t i = first; i < c.operands.size(); ++i) {
        const std::string& t = c.operands[i];
        int v = 0;
        // The length must match exactly: 17 in base 8 gives 8 + 7 = 15, 123 in base 4 gives 16 + 8
        // + 3 = 27, and a 7 alone is refused.
        bool ok = t.size() == digits;
        for (size_t k = 0; ok && k < digits; ++k) {
            ok = t[k] >= '0' && t[k] < '0' + base;
            v = v * base + (t[k] - '0');
        }
        if (!ok)
            return Refusal{std::string(c.form->name) + "'s data " + t + " is not " +
                           std::to_string(digits) + " digits of base " + std::to_string(base)};
        data.push_back(static_cast<uint8_t>(v & 0x3F));
    }
    return std::nullopt;
}

std::optional<Refusal> incremental(const Command& c, const Domain& d, Out& data,
                                   std::vector<std::string>& w) {
    if (c.operands.empty()) return std::nullopt;
    // A number and then two octal digits a byte here, a point and then three base-4 digits a byte
    // below. Both digit forms end at 63 (77 and 333), the most six bits hold.
    if (c.form->form == Form::incr_point) {
        if (auto r = small_number(c, 0, 63, data)) return r;
        return string_bytes(c, 1, 8, 2, data);
    }
    if (c.operands.size() < 2) {
        w.push_back("a lone coordinate at the end left out");
        return std::nullopt;
    }
    const char* x = c.operands[0].c_str();
    const char* y = c.operands[1].c_str();
    if (auto r = point_operand(unit_from_text(x), unit_from_text(y), d, data)) return r;
    return string_bytes(c, 2, 4, 3, data);
}

// Each row is one byte and its widths add up to six. A size starts right after the fields, so the
// point_at arguments in pdi_data (3 for DOMAIN, 6 for TEXT, 3 for TEXTURE) have to follow a change
// here.
constexpr ByteFields reset_fields[] = {{3, 2, 1}, {1, 1, 1, 1, 1, 1}};
constexpr ByteFields domain_fields[] = {{1, 3, 2}};
constexpr ByteFields text_fields[] = {{2, 2, 2}, {2, 2, 2}};
constexpr ByteFields texture_fields[] = {{3, 1, 2}};

} // namespace

std::optional<int32_t> coordinate_fraction(int32_t units, int bits) {
    // The range is half open, as a two's complement fraction reaches -1 but not 1.
    if (units < -unit_one || units >= unit_one) return std::nullopt;
    int64_t v;
    if (bits >= 13) {
        v = int64_t{units} << (bits - 13);
    } else {
        // With 8 bits a step is 32 units: 64 gives 2, -64 gives -2, and 33 lies between grid
        // points and gives nothing.
        int32_t step = int32_t{1} << (13 - bits);
        if (units % step) return std::nullopt;
        v = units / step;
    }
    return static_cast<int32_t>(v);
}

std::optional<Refusal> pdi_data(const Command& c, const Domain& d, Pen& pen, Out& data,
                                std::vector<std::string>& w) {
    switch (c.form->form) {
    case Form::points: return figure(c, d, pen, data, w);
    case Form::reset: {
        size_t used = 0;
        // Nine is the number of fields in reset_fields; fixed_fields stops after them, so later
        // tokens are left out.
        if (c.operands.size() > 9) w.push_back("RESET takes nine operands at most");
        return fixed_fields(c, reset_fields, used, data);
    }
    case Form::domain: return fields_and_point(c, domain_fields, 3, d, data, w);
    case Form::text: return fields_and_point(c, text_fields, 6, d, data, w);
    case Form::texture: return fields_and_point(c, texture_fields, 3, d, data, w);
    case Form::set_colour: return set_colour(c, d, data, w);
    case Form::select_colour: return select_colour(c, d, data, w);
    case Form::blink: return blink(c, d, data, w);
    case Form::incr_point:
    case Form::incr_line: return incremental(c, d, data, w);
    case Form::wait: {
        // The fixed byte the standard gives WAIT, then one interval a byte.
        data.push_back(0x1C);
        for (size_t i = 0; i < c.operands.size(); ++i)
            if (auto r = small_number(c, i, 63, data)) return r;
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

} // namespace naplps
