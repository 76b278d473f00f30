#pragma once
#include <string>
#include <string_view>

// UTF-8 typed at a terminal, decoded as it arrives (a character may come in
// pieces). What is not UTF-8 counts as refused characters: each byte that
// cannot start a character, and each sequence broken off or out of range
// (overlong, a surrogate, above U+10FFFF) as one.
class Utf8Decoder {
  public:
    void feed(std::string_view bytes, std::u32string& characters, int& refused);

  private:
    void start(char32_t bits, int continuations, char32_t least);

    char32_t code_ = 0;
    char32_t least_ = 0; // the smallest value the sequence may encode
    int needed_ = 0;     // continuation bytes still to come
};

// One character as UTF-8.
std::string utf8_encode(char32_t character);
