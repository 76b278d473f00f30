#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include <iconv.h>

// True for the first byte of a Shift-JIS double-byte character.
constexpr bool sjis_lead_byte(uint8_t byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
constexpr bool sjis_trail_byte(uint8_t byte) {
    return byte >= 0x40 && byte <= 0xFC && byte != 0x7F;
}

// Converts text between encodings with iconv; the program's Shift-JIS is
// iconv's CP932, which keeps 0x5C a backslash and 0x7E a tilde.
class Transcoder {
  public:
    Transcoder(const char* to, const char* from);
    ~Transcoder();
    Transcoder(const Transcoder&) = delete;
    Transcoder& operator=(const Transcoder&) = delete;

    // Appends the converted text to out; each byte that cannot be converted
    // becomes replacement. Without the conversion the text stays as it is.
    // False when something could not be converted.
    bool convert(std::string_view in, std::string& out, std::string_view replacement);

  private:
    iconv_t cd_;
};

// The whole text converted, dropping what cannot be.
std::string transcode(const char* to, const char* from, std::string_view text);
