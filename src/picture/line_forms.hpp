#pragma once
#include "buffer/text_store.hpp"

#include <cstdint>
#include <string_view>
#include <vector>

struct LineRecord;
struct TextBuffer;

// One token of a line as the script reader cuts it, worked out once: a word
// with its keyword, a number with the values its readers take from it, or a
// string. A number whose unit and colour values are not the ones its integer
// gives takes two more tokens (tag form_more) holding them; a string is
// followed by its bytes, four to a token.
struct FormToken {
    uint8_t tag = 0;     // the Token type, and form_* bits
    uint8_t keyword = 0; // a word's place in the keyword table; form_no_keyword
    int16_t value = 0;   // a number's integer, a string's length
};

constexpr uint8_t form_type = 3;     // the Token type in the tag
constexpr uint8_t form_aid = 4;      // the line's text is an aid line from here on
constexpr uint8_t form_moves_on = 8; // read up to the end of the line's text
constexpr uint8_t form_values = 16;  // unit and colour in the two tokens after it
constexpr uint8_t form_more = 32;    // a token that belongs to the one before
constexpr uint8_t form_no_keyword = 0xFF;

// The unit value (the text as a coordinate) and the colour level of a number.
int16_t form_unit(const FormToken* number);
int16_t form_colour(const FormToken* number);
// How many tokens a token takes with those that belong to it.
int form_size(const FormToken* token);

struct LineForm {
    const FormToken* tokens = nullptr;
    const FormToken* end = nullptr;
};

// The decoded lines of one buffer, by the record's place in its pool. A line
// is decoded when it is first read and again only when its text changed
// (its version moved on) or the aid line display was switched.
class LineForms {
  public:
    LineForms() = default;
    LineForms(const LineForms&) = delete;
    LineForms& operator=(const LineForms&) = delete;

    LineForm form(const TextBuffer& tb, const LineRecord& record, bool aid_line_display);

  private:
    struct Entry {
        FormToken* tokens = nullptr;
        uint16_t count = 0;
        uint16_t version = 0;
        uint16_t length = 0;
        bool made = false;
    };
    void forget_all();
    void decode(Entry& entry, const LineRecord& record);

    const TextBuffer* buffer_ = nullptr;
    bool aid_line_display_ = true;
    std::vector<Entry> entries_;
    std::vector<FormToken> scratch_;
    TextStore store_;
};

// The tokens of one line's text, as the script reader would read them from a
// range whose lines it is one of.
void decode_line(std::string_view text, bool aid_line_display, std::vector<FormToken>& out);
