/*
 * Cuts script lines into arrays of four-byte tokens and keeps each array so that a line need not
 * be read again. LineForms::form looks up the entry by the record's place in the buffer's pool,
 * and decode refills it through decode_line when the version or length differs. The kept arrays
 * live in store_, and the entries only point into it, so the two are cleared together. Whoever
 * walks an array must step with form_size, because strings and some numbers span several tokens.
 */
#include "picture/line_forms.hpp"

#include "buffer/text_buffer.hpp"
#include "picture/attribute_commands.hpp"
#include "picture/keywords.hpp"
#include "picture/script_reader.hpp"
#include "picture/unit.hpp"

#include <algorithm>
#include <cstring>

namespace {

// What most numbers give, whole numbers of steps: worked out from the integer
// when read instead of kept.
int16_t unit_of_integer(int16_t integer) {
    // Both factors are unsigned, so a large integer wraps to 16 bits instead of overflowing.
    constexpr unsigned per_step = unit_one / steps_per_unit;
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(integer) * per_step));
}
int16_t colour_of_integer(int16_t integer) {
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(integer) * 2u));
}

// The reader met the end of the text while reading the last token: from a
// buffer it would have gone on to the next line with it.
bool read_to_end(const ScriptReader& r) {
    return r.cursor == 0 && r.text[0] == '\0';
}

// Digits after an optional minus, few enough for colour_level's double to
// hold them exactly: their unit and colour values are the integer's.
bool plain_integer(const char* text) {
    // Adding the comparison steps over one minus. "-" alone then has no digits and fails, and
    // "12.5" fails because the scan stops at the dot.
    const char* p = text + (*text == '-');
    int digits = 0;
    for (; *p >= '0' && *p <= '9'; ++p) ++digits;
    return *p == '\0' && digits >= 1 && digits <= 9;
}

void put_number(const char* text, uint8_t tag, std::vector<FormToken>& out) {
    const int16_t integer = text_to_int16(text);
    if (plain_integer(text)) {
        out.push_back({.tag = tag, .keyword = form_no_keyword, .value = integer});
        return;
    }
    // A separate pointer, so that colour_level below still starts at the first character.
    const char* p = text;
    const int16_t unit = unit_from_text(p);
    const int16_t colour = colour_level(text);
    // Text that is not a plain integer but yields the same two values still fits in one token.
    if (unit == unit_of_integer(integer) && colour == colour_of_integer(integer)) {
        out.push_back({.tag = tag, .keyword = form_no_keyword, .value = integer});
        return;
    }
    // The unit must come before the colour: form_unit reads number[1] and form_colour number[2].
    out.push_back({.tag = static_cast<uint8_t>(tag | form_values),
                   .keyword = form_no_keyword,
                   .value = integer});
    out.push_back({.tag = form_more, .keyword = 0, .value = unit});
    out.push_back({.tag = form_more, .keyword = 0, .value = colour});
}

void put_string(const char* text, uint8_t tag, std::vector<FormToken>& out) {
    const size_t length = std::strlen(text);
    out.push_back({.tag = tag, .keyword = 0, .value = static_cast<int16_t>(length)});
    for (size_t i = 0; i < length; i += sizeof(FormToken)) {
        FormToken bytes{.tag = form_more};
        // The copy overwrites the form_more tag, so these tokens are raw text and their tags mean
        // nothing. Five characters take two of them, the second holding one character and zeros;
        // four characters fill one exactly and leave no terminator, so readers must go by the
        // length.
        std::memcpy(&bytes, text + i, std::min(sizeof bytes, length - i));
        out.push_back(bytes);
    }
}

} // namespace

int16_t form_unit(const FormToken* number) {
    return number->tag & form_values ? number[1].value : unit_of_integer(number->value);
}

int16_t form_colour(const FormToken* number) {
    return number->tag & form_values ? number[2].value : colour_of_integer(number->value);
}

int form_size(const FormToken* token) {
    switch (static_cast<Token>(token->tag & form_type)) {
    case Token::number: return token->tag & form_values ? 3 : 1;
    case Token::string:
        // Rounds up to whole tokens: length 5 gives 1 + 8 / 4 = 3, and an empty string gives 1 + 3
        // / 4 = 1.
        return 1 + (token->value + static_cast<int>(sizeof(FormToken)) - 1) /
                       static_cast<int>(sizeof(FormToken));
    default: return 1;
    }
}

void decode_line(std::string_view text, bool aid_line_display, std::vector<FormToken>& out) {
    out.clear();
    ScriptReader r;
    reader_start_text(r, text, aid_line_display);
    for (Token t = read_token(r); t != Token::end; t = read_token(r)) {
        auto tag = static_cast<uint8_t>(t);
        if (r.colour_class == class_aid) tag |= form_aid;
        if (read_to_end(r)) tag |= form_moves_on;
        const char* token = r.token.data();
        if (t == Token::word) {
            const Keyword* k = find_keyword(token);
            // The place is stored in one byte and 0xFF means no keyword, so the table can hold at
            // most 255 entries.
            out.push_back(
                {.tag = tag,
                 .keyword = k ? static_cast<uint8_t>(k - keyword_table().data()) : form_no_keyword,
                 .value = 0});
        } else if (t == Token::number) {
            put_number(token, tag, out);
        } else {
            put_string(token, tag, out);
        }
    }
}

LineForm LineForms::form(const TextBuffer& tb, const LineRecord& record, bool aid_line_display) {
    if (buffer_ != &tb || aid_line_display_ != aid_line_display) {
        forget_all();
        buffer_ = &tb;
        aid_line_display_ = aid_line_display;
    }
    // The record must be an element of this buffer's pool, as its place is a pointer difference.
    const auto place = static_cast<size_t>(&record - tb.records.get());
    if (place >= entries_.size()) {
        // Room for the records the buffer has taken, growing to its pool at most.
        const size_t pool = size_t{max_lines} + 1;
        // With room for 100 entries and 101 records taken this reserves 200, so adding lines one
        // by one does not move the entries every time.
        entries_.reserve(
            std::min(pool, std::max<size_t>(tb.records_taken, 2 * entries_.capacity())));
        entries_.resize(tb.records_taken);
    }
    Entry& entry = entries_[place];
    if (!entry.made || entry.version != record.version || entry.length != record.length) {
        decode(entry, record);
        // No room to keep it: read from the scratch copy, good until the next line.
        if (!entry.made) return {scratch_.data(), scratch_.data() + scratch_.size()};
    }
    // An empty line is kept too, with null pointers and a count of 0, so it is not decoded again
    // on each call.
    return {entry.tokens, entry.tokens + entry.count};
}

void LineForms::forget_all() {
    entries_.clear();
    store_.clear();
}

void LineForms::decode(Entry& entry, const LineRecord& record) {
    // The old room goes back before new room is taken, and its size comes from the old count, so
    // this must precede the reset of the entry.
    if (entry.count)
        store_.give_back(reinterpret_cast<char*>(entry.tokens), entry.count * sizeof(FormToken));
    // Until the copy succeeds the entry stays unmade and without a pointer. If the store has no
    // room, the next call decodes again and nothing is given back twice.
    entry = Entry{};
    decode_line(record.view(), aid_line_display_, scratch_);
    const size_t bytes = scratch_.size() * sizeof(FormToken);
    char* room = bytes ? store_.take(bytes) : nullptr;
    if (bytes && !room) return;
    if (bytes) std::memcpy(room, scratch_.data(), bytes);
    entry = {.tokens = reinterpret_cast<FormToken*>(room),
             .count = static_cast<uint16_t>(scratch_.size()),
             .version = record.version,
             .length = record.length,
             .made = true};
}
