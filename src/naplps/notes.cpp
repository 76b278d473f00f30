/*
 * Turns the bracketed text of a coding note into a list of NoteItem values, and such items back
 * into text. parse_note cuts the text between the brackets into words and lets item_at read one
 * item at a position; item_at reports how many words it took, so the next item starts right after
 * them. A word that fits no item makes the whole comment an ordinary one. append_note_item writes
 * the forms that item_at reads, and both directions share code_names and shift_names, so a name
 * changed there changes reading and writing together.
 */
#include "naplps/notes.hpp"

#include "naplps/number_text.hpp"

#include <array>
#include <cstdio>

namespace naplps {

namespace {

struct Name {
    std::string_view name;
    uint8_t code;
};

constexpr Name code_names[] = {
    {"NUL", 0x00},          {"SOH", 0x01},
    {"STX", 0x02},          {"ETX", 0x03},
    {"EOT", 0x04},          {"ENQ", 0x05},
    {"ACK", 0x06},          {"DLE", 0x10},
    {"DC1", 0x11},          {"DC2", 0x12},
    {"DC3", 0x13},          {"DC4", 0x14},
    {"NAK", 0x15},          {"SYN", 0x16},
    {"ETB", 0x17},          {"SO", 0x0E},
    {"SI", 0x0F},           {"SS2", 0x19},
    {"SDC", 0x1A},          {"SS3", 0x1D},
    {"DEL", 0x7F},          {"PROTECT", 0x90},
    {"EDC1", 0x91},         {"EDC2", 0x92},
    {"EDC3", 0x93},         {"EDC4", 0x94},
    {"WORD WRAP ON", 0x95}, {"WORD WRAP OFF", 0x96},
    {"FLASH CURSOR", 0x9B}, {"STEADY CURSOR", 0x9C},
    {"CURSOR OFF", 0x9D},   {"UNPROTECT", 0x9F},
};

// The locking shifts by the final byte of their escape sequence.
constexpr Name shift_names[] = {
    {"LS2", 0x6E}, {"LS3", 0x6F}, {"LS1R", 0x7E}, {"LS2R", 0x7D}, {"LS3R", 0x7C},
};

// Splits text into words at blanks.
std::vector<std::string_view> words_of(std::string_view text) {
    // The words are views into text and live only as long as its characters do.
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        size_t start = i;
        while (i < text.size() && text[i] != ' ') ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// Whether the words from at spell name (which may have several words).
bool spells(const std::vector<std::string_view>& words, size_t at, std::string_view name,
            size_t& used) {
    size_t k = at;
    while (k < words.size()) {
        std::string_view w = words[k++];
        // A word has to cover a whole word of the name. SO passes this test against SOH, but the H
        // left over is no blank, so the match fails below.
        if (!name.starts_with(w)) return false;
        name.remove_prefix(w.size());
        if (name.empty()) {
            // Set on a full match only: 3 for WORD WRAP ON.
            used = k - at;
            return true;
        }
        if (name[0] != ' ') return false;
        name.remove_prefix(1);
    }
    return false;
}

// "c/r" as a byte of column c and row r.
std::optional<uint8_t> column_row(std::string_view w) {
    size_t slash = w.find('/');
    // One or two digits on either side: 6/14 goes on, while /5, 4/ and 123/4 stop here.
    if (slash == std::string_view::npos || slash == 0 || slash + 1 >= w.size() || slash > 2 ||
        w.size() - slash - 1 > 2)
        return std::nullopt;
    int column = 0, row = 0;
    for (char c : w.substr(0, slash)) {
        if (c < '0' || c > '9') return std::nullopt;
        column = column * 10 + (c - '0');
    }
    for (char c : w.substr(slash + 1)) {
        if (c < '0' || c > '9') return std::nullopt;
        row = row * 10 + (c - '0');
    }
    if (column > 15 || row > 15) return std::nullopt;
    // 6/14 gives 6 << 4 | 14 = 0x6E.
    return static_cast<uint8_t>(column << 4 | row);
}

// One item at words[at]; the words it used in used.
std::optional<NoteItem> item_at(const std::vector<std::string_view>& words, size_t at,
                                size_t& used) {
    using K = NoteItem::Kind;
    std::string_view w = words[at];
    if (w == "7-bit") return used = 1, NoteItem{.kind = K::seven_bit};
    if (w == "ESC") {
        NoteItem item{.kind = K::escape};
        used = 1;
        while (at + used < words.size()) {
            std::optional<uint8_t> b = column_row(words[at + used]);
            // The first word that is no column/row pair ends the sequence and is left to be read
            // as the next item.
            if (!b) break;
            item.bytes.push_back(*b);
            ++used;
        }
        // Bytes outside 2/0 to 7/14 fail the whole item. ESC with no bytes after it passes, with
        // bytes empty.
        for (uint8_t b : item.bytes)
            if (b < 0x20 || b > 0x7E) return std::nullopt;
        return item;
    }
    size_t n = 0;
    if (spells(words, at, "DEFT MACRO", n) && at + n < words.size()) {
        int64_t code = token_value(std::string(words[at + n]).c_str());
        // token_value also reads plain decimals, so without the prefix test 65 would pass as 0x41.
        if (code < 0x20 || code > 0x7F || !words[at + n].starts_with("0x")) return std::nullopt;
        used = n + 1;
        return NoteItem{.kind = K::deft_macro, .bytes = {static_cast<uint8_t>(code)}};
    }
    if (at + 1 < words.size() && (words[at + 1] == "bytes" || words[at + 1] == "byte")) {
        std::optional<Decimal> d = parse_decimal(std::string(w).c_str());
        // parse_decimal ignores what follows the number; comparing with the value printed again
        // refuses 3x and 03. The upper bound keeps the count within an int.
        if (!d || d->decimals || d->mantissa < 0 || d->mantissa > 1000000 ||
            std::to_string(static_cast<int64_t>(d->mantissa)) != w)
            return std::nullopt;
        used = 2;
        return NoteItem{.kind = K::bytes, .count = static_cast<int>(d->mantissa)};
    }
    for (const Name& s : shift_names)
        if (w == s.name) return used = 1, NoteItem{.kind = K::escape, .bytes = {s.code}};
    // The longest name first: WORD WRAP OFF before nothing shorter matches.
    for (const Name& c : code_names)
        if (spells(words, at, c.name, n))
            return used = n, NoteItem{.kind = K::code, .code = c.code};
    return std::nullopt;
}

} // namespace

std::optional<std::vector<NoteItem>> parse_note(std::string_view comment) {
    size_t open = comment.find_first_not_of(' ');
    size_t close = comment.find_last_not_of(" \r");
    // The order matters: a blank comment stops at npos before open is used as an index. A lone [
    // fails the last test, so close lies after open from here on.
    if (open == std::string_view::npos || comment[open] != '[' || comment[close] != ']')
        return std::nullopt;
    std::vector<std::string_view> words = words_of(comment.substr(open + 1, close - open - 1));
    if (words.empty()) return std::nullopt;
    std::vector<NoteItem> items;
    for (size_t at = 0; at < words.size();) {
        size_t used = 0;
        std::optional<NoteItem> item = item_at(words, at, used);
        if (!item) return std::nullopt;
        items.push_back(std::move(*item));
        // item_at sets used to at least 1 whenever it returns an item, so the loop moves on.
        at += used;
    }
    return items;
}

// The view is of a string literal and stays valid for the whole run.
std::string_view code_name(uint8_t code) {
    for (const Name& c : code_names)
        if (c.code == code) return c.name;
    return {};
}

void append_note_item(std::string& out, const NoteItem& item) {
    using K = NoteItem::Kind;
    switch (item.kind) {
    case K::code: out += code_name(item.code); return;
    case K::seven_bit: out += "7-bit"; return;
    case K::bytes:
        out += std::to_string(item.count) + (item.count == 1 ? " byte" : " bytes");
        return;
    case K::deft_macro: {
        char hex[8];
        // A deft_macro item must carry its code in bytes[0].
        std::snprintf(hex, sizeof hex, "0x%02x", item.bytes[0]);
        out += std::string("DEFT MACRO ") + hex;
        return;
    }
    case K::escape:
        // A single byte that is a locking shift goes out by its name, so a note with ESC 6/14
        // comes back as LS2; both read as the same item.
        if (item.bytes.size() == 1)
            for (const Name& s : shift_names)
                if (s.code == item.bytes[0]) {
                    out += s.name;
                    return;
                }
        out += "ESC";
        for (uint8_t b : item.bytes)
            out += " " + std::to_string(b >> 4) + "/" + std::to_string(b & 15);
        return;
    }
}

} // namespace naplps
