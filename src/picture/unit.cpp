/*
 * Converts between script number text and fixed-point coordinates. The work runs on unsigned
 * magnitudes and the sign goes back on last, so quotients truncate toward zero. Reading takes up
 * to four decimals and writing cuts to eighths of a step, so only multiples of 4 units survive a
 * round trip.
 */
#include "picture/unit.hpp"

namespace {

// Widened before negating, so -32768 gives 32768.
uint16_t magnitude(int16_t v) {
    return v < 0 ? static_cast<uint16_t>(-static_cast<int32_t>(v)) : static_cast<uint16_t>(v);
}

int16_t with_sign(uint32_t m, bool negative) {
    uint16_t low = static_cast<uint16_t>(m);
    return static_cast<int16_t>(negative ? static_cast<uint16_t>(0u - low) : low);
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

int16_t text_to_int16(const char* p) {
    while (*p == ' ' || *p == '\t') ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    uint16_t value = 0;
    for (; is_digit(*p); ++p)
        value = static_cast<uint16_t>(value * 10u + static_cast<unsigned>(*p - '0'));
    return with_sign(value, negative);
}

int16_t unit_div(int16_t a, int16_t b) {
    // 32 bits hold the shifted dividend: at most 32768 << 13, or 2^28.
    uint32_t quotient = (static_cast<uint32_t>(magnitude(a)) << 13) / magnitude(b);
    return with_sign(quotient, (a < 0) != (b < 0));
}

int16_t unit_from_text(const char*& cursor) {
    const char* p = cursor;
    // The sign is held back so that the fraction adds to a magnitude: "-1.5" is 32 + 16, then -48.
    bool negative = *p == '-';
    if (negative) ++p;
    int16_t value = unit_div(text_to_int16(p), steps_per_unit);
    while (is_digit(*p)) ++p;
    if (*p == '.') {
        ++p;
        int16_t place = 10000;
        int16_t sum = 0;
        while (is_digit(*p)) {
            place = static_cast<int16_t>(place / 10);
            // A fifth decimal ends the loop unread, which keeps sum within 9999.
            if (place == 0) break;
            sum = static_cast<int16_t>(sum + (*p - '0') * place);
            ++p;
        }
        // For ".125" sum is 1250, the quotient 1024 and the product with 32 gives 4 units.
        int16_t fraction = unit_mul(unit_div(sum, 10000), unit_one / steps_per_unit);
        value =
            static_cast<int16_t>(static_cast<uint16_t>(value) + static_cast<uint16_t>(fraction));
    }
    cursor = p;
    return negative ? with_sign(static_cast<uint16_t>(value), true) : value;
}

const char* unit_to_text(UnitText& text, int16_t value) {
    static const char* const fractions[8] = {"",   ".125", ".25", ".375",
                                             ".5", ".625", ".75", ".875"};
    uint16_t m = magnitude(value);
    // The magnitude stays unsigned, so -32768 reads "-1024" and reads back.
    unsigned whole = (static_cast<uint32_t>(m) * steps_per_unit) >> 13;
    // The low 5 bits are the part below a step, 4 units to an eighth: 52 gives whole 1, index 5,
    // "1.625".
    unsigned index = (m & (0x1FFF / steps_per_unit)) / ((unit_one / steps_per_unit) / 8);
    // By hand: a block move writes every point of its figures.
    char* out = text.data();
    if (value < 0) *out++ = '-';
    // Four digits suffice, as whole is at most 1024.
    char digits[4];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    while (n > 0) *out++ = digits[--n];
    for (const char* f = fractions[index]; *f;) *out++ = *f++;
    *out = '\0';
    return text.data();
}
