/*
 * Converts between UTF-8 bytes and code points. A lead byte sets the pending value, its
 * continuation count and its lower bound; each later byte shifts in six bits, and the finished
 * value is checked before it is appended. That state lives in the object, so a sequence may end in
 * a later call.
 */
#include "platform/utf8_decoder.hpp"

void Utf8Decoder::start(char32_t bits, int continuations, char32_t least) {
    code_ = bits;
    needed_ = continuations;
    least_ = least;
}

void Utf8Decoder::feed(std::string_view bytes, std::u32string& characters, int& refused) {
    for (size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (needed_ > 0) {
            if ((byte & 0xc0) != 0x80) {
                needed_ = 0; // broken off: this byte starts afresh
                ++refused;
                continue;
            }
            ++i;
            code_ = code_ << 6 | (byte & 0x3f);
            if (--needed_ > 0) continue;
            // The lead byte does not settle validity: 0xe0 0x80 0x80 gives 0, below the least
            // 0x800, and 0xf4 0x90 0x80 0x80 gives 0x110000.
            bool valid = code_ >= least_ && code_ <= 0x10ffff && (code_ < 0xd800 || code_ > 0xdfff);
            if (valid)
                characters += code_;
            else
                ++refused;
            continue;
        }
        ++i;
        if (byte < 0x80)
            characters += byte;
        else if (byte >= 0xc2 && byte <= 0xdf)
            start(byte & 0x1f, 1, 0x80);
        else if (byte >= 0xe0 && byte <= 0xef)
            start(byte & 0x0f, 2, 0x800);
        else if (byte >= 0xf0 && byte <= 0xf4)
            start(byte & 0x07, 3, 0x10000);
        else
            ++refused;
    }
}

std::string utf8_encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        // For example, 0x3042 becomes 0xe3 0x81 0x82.
        out += static_cast<char>(0xe0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3f));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
    return out;
}
