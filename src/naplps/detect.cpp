#include "naplps/forms.hpp"
#include "naplps/naplps.hpp"
#include "platform/shift_jis.hpp"

#include <algorithm>

namespace naplps {

namespace {

constexpr size_t looked_at = 65536;

// Whether the bytes read as the text of a script: printable characters,
// Shift-JIS, tabs and line ends, up to an MS-DOS end-of-file mark.
bool reads_as_text(std::span<const uint8_t> bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) {
        uint8_t b = bytes[i];
        if (b == 0x1A) return true;
        if (b == '\t' || b == '\n' || b == '\r' || (b >= 0x20 && b < 0x7F)) continue;
        if (b >= 0xA1 && b <= 0xDF) continue;
        if (sjis_lead_byte(b) && i + 1 < bytes.size() && sjis_trail_byte(bytes[i + 1])) {
            ++i;
            continue;
        }
        return false;
    }
    return true;
}

bool is_letter(uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Whether a word of the picture language, or RAW, stands in the text.
bool has_keyword(std::span<const uint8_t> bytes) {
    std::string word;
    for (size_t i = 0; i <= bytes.size(); ++i) {
        uint8_t c = i < bytes.size() ? bytes[i] : ' ';
        bool word_char = is_letter(c) || (c >= '0' && c <= '9') || c == '.';
        if (word_char) {
            word += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
            continue;
        }
        if (!word.empty() && (word == "RAW" || keyword_form(word))) return true;
        word.clear();
    }
    return false;
}

} // namespace

bool is_naplps(std::span<const uint8_t> bytes) {
    std::span<const uint8_t> start = bytes.first(std::min(bytes.size(), looked_at));
    if (start.empty()) return false;
    return !reads_as_text(start) || !has_keyword(start);
}

} // namespace naplps
