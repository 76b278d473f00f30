/*
 * Converts between numbers and their text without floating point, so that no digit is lost to
 * rounding. parse_decimal keeps a number as a whole mantissa and a count of decimals; exact_binary
 * and truncated_binary scale that pair by a power of two, the first giving nothing when a
 * remainder is left, the second dropping it.
 */
#include "naplps/number_text.hpp"

#include <charconv>

namespace naplps {

namespace {

__int128 power_of_ten(int n) {
    __int128 p = 1;
    for (int i = 0; i < n; ++i) p *= 10;
    return p;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

void append_binary_fraction(std::string& out, int64_t numerator, int bits) {
    if (numerator < 0) out += '-';
    // Negating as uint64_t also works for INT64_MIN, whose magnitude int64_t can't hold.
    uint64_t m =
        numerator < 0 ? 0 - static_cast<uint64_t>(numerator) : static_cast<uint64_t>(numerator);
    auto append_whole = [&](uint64_t whole) {
        char digits[24];
        out.append(digits, std::to_chars(digits, digits + sizeof digits, whole).ptr);
    };
    if (bits <= 0) {
        append_whole(m << -bits);
        return;
    }
    uint64_t mask = (uint64_t{1} << bits) - 1;
    append_whole(m >> bits);
    uint64_t fraction = m & mask;
    if (!fraction) return;
    out += '.';
    // Each pass lifts one decimal digit above the binary point: 1 with 3 bits goes through 10, 20
    // and 40 and gives 1, 2, 5. The factor 2 in ten shortens the fraction by a bit each time, so
    // the loop ends. The product fits for bits up to 60.
    while (fraction) {
        fraction *= 10;
        out += static_cast<char>('0' + (fraction >> bits));
        fraction &= mask;
    }
}

std::optional<Decimal> parse_decimal(const char* p) {
    bool negative = *p == '-';
    if (negative) ++p;
    Decimal d;
    int digits = 0;
    bool point = false;
    for (;; ++p) {
        if (*p == '.' && !point) {
            point = true;
            continue;
        }
        if (!is_digit(*p)) break;
        // Leading zeros count too. Thirty digits keep the mantissa below 10^30, well inside
        // __int128.
        if (++digits > 30) return std::nullopt;
        d.mantissa = d.mantissa * 10 + (*p - '0');
        if (point) ++d.decimals;
    }
    if (!digits) return std::nullopt;
    if (negative) d.mantissa = -d.mantissa;
    return d;
}

std::optional<int64_t> exact_binary(const Decimal& d, int bits) {
    // 0.375 with 3 bits: 375 * 8 = 3000, and 3000 / 1000 = 3. bits must not be negative.
    __int128 scaled = d.mantissa * (__int128{1} << bits);
    __int128 ten = power_of_ten(d.decimals);
    if (scaled % ten != 0) return std::nullopt;
    __int128 v = scaled / ten;
    if (v > INT64_MAX || v < INT64_MIN) return std::nullopt;
    return static_cast<int64_t>(v);
}

int64_t truncated_binary(const Decimal& d, int bits) {
    __int128 v = d.mantissa * (__int128{1} << bits) / power_of_ten(d.decimals);
    if (v > INT64_MAX) return INT64_MAX;
    if (v < INT64_MIN) return INT64_MIN;
    return static_cast<int64_t>(v);
}

int64_t token_value(const char* p) {
    bool negative = *p == '-';
    if (negative) ++p;
    int64_t v = 0;
    // The cap keeps v * 16 + 15 far from overflow, however many digits follow.
    auto capped = [](int64_t x) { return x > (int64_t{1} << 40) ? int64_t{1} << 40 : x; };
    if (p[0] == '0' && (p[1] == 'X' || p[1] == 'x')) {
        for (p += 2;; ++p) {
            int digit = is_digit(*p)               ? *p - '0'
                        : (*p >= 'A' && *p <= 'F') ? *p - 'A' + 10
                        : (*p >= 'a' && *p <= 'f') ? *p - 'a' + 10
                                                   : -1;
            if (digit < 0) break;
            v = capped(v * 16 + digit);
        }
    } else {
        for (; is_digit(*p); ++p) v = capped(v * 10 + (*p - '0'));
    }
    return negative ? -v : v;
}

} // namespace naplps
