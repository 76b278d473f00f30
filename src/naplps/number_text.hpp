#pragma once
#include <cstdint>
#include <optional>
#include <string>

// Numbers of the script written and read exactly: the fractions NAPLPS
// codes in binary are written as the decimals they are.
namespace naplps {

// numerator / 2^bits as a decimal, a 0 before the point and no trailing
// zeros: "-0.125", "7.5", "256". bits may be negative (a multiple of 2^-bits).
void append_binary_fraction(std::string& out, int64_t numerator, int bits);

// A decimal number as written: [-]digits[.digits], the value
// mantissa / 10^decimals.
struct Decimal {
    __int128 mantissa = 0;
    int decimals = 0;
};

// The leading number of text (what follows it is ignored); none without
// digits or with more than 30 of them.
std::optional<Decimal> parse_decimal(const char* text);

// The value times 2^bits when that is a whole number.
std::optional<int64_t> exact_binary(const Decimal& d, int bits);
// The value times 2^bits, truncated toward zero.
int64_t truncated_binary(const Decimal& d, int bits);

// A number token as an integer: "0x" and hexadecimal digits, else the
// leading decimal integer (the script's rule for integer operands).
int64_t token_value(const char* text);

} // namespace naplps
