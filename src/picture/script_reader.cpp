#include "picture/script_reader.hpp"

#include "buffer/text_buffer.hpp"
#include "picture/attribute_lines.hpp"
#include "picture/interpreter.hpp"
#include "picture/line_forms.hpp"
#include "picture/picture_state.hpp"
#include "picture/unit.hpp"

#include <algorithm>
#include <cstring>

namespace {

constexpr bool is_letter(int16_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
constexpr bool is_digit(int16_t c) {
    return c >= '0' && c <= '9';
}

// Letters, digits and "." for every byte: words are read a character at a
// time, so by table.
constexpr auto word_chars = [] {
    std::array<bool, 256> table{};
    for (int16_t c = 0; c < 256; ++c)
        table[static_cast<size_t>(c)] = is_letter(c) || is_digit(c) || c == '.';
    return table;
}();

bool is_word_char(int16_t c) {
    return c >= 0 && word_chars[static_cast<size_t>(c)];
}

// The bytes read_token passes over without a second look: neither a word
// character, a string's quote or a minus, nor the end of the line or a "*".
constexpr auto plain_separators = [] {
    std::array<bool, 256> table{};
    for (int16_t c = 1; c < 256; ++c)
        table[static_cast<size_t>(c)] =
            !word_chars[static_cast<size_t>(c)] && c != '"' && c != '-' && c != '*';
    return table;
}();

void load_text(ScriptReader& r, const char* text, size_t length) {
    length = std::min(length, r.text.size() - 1);
    std::memcpy(r.text.data(), text, length);
    r.text[length] = '\0';
    r.cursor = 0;
}

// Leaves an empty line loaded, so that every later read meets its end again.
int16_t stay_at_end(ScriptReader& r) {
    r.text[0] = '\0';
    r.cursor = 0;
    return -1;
}

// The next byte of the loaded line text; 0 at its end. "*)" is the aid marker
// when aid lines are displayed; any other "*" ends the text.
uint8_t next_text_byte(ScriptReader& r) {
    uint8_t c = static_cast<uint8_t>(r.text[r.cursor]);
    if (c == 0) return 0;
    ++r.cursor;
    if (c != '*') return c;
    if (!r.aid_line_display) return 0;
    uint8_t after = static_cast<uint8_t>(r.text[r.cursor]);
    if (after != ')') return 0;
    ++r.cursor;
    r.colour_class = class_aid;
    c = static_cast<uint8_t>(r.text[r.cursor]);
    if (c) ++r.cursor;
    return c;
}

// Moves to the next line of the range; false at its end.
bool move_to_next_line(ScriptReader& r) {
    do {
        if (r.line == r.last) return false; // always so for a single text
        if (r.backward) {
            r.line = prev_line(*r.buffer, r.line);
            r.record = previous(*r.buffer, r.record);
        } else {
            r.line = next_line(*r.buffer, r.line);
            r.record = r.record->next;
        }
        if (r.line == 1) reset_picture_state(*r.picture);
    } while (r.attribute_only && !is_attribute_line(*r.record));
    return true;
}

// The rest of a string token: the raw bytes up to the end of the line text.
void read_string(ScriptReader& r) {
    size_t stored = 0;
    while (r.text[r.cursor] != '\0' && r.text[r.cursor] != '\n') {
        if (stored < r.token.size() - 1) r.token[stored++] = r.text[r.cursor];
        ++r.cursor;
    }
    r.token[stored] = '\0';
}

// The next character when it is a plain byte of the loaded line (neither its
// end nor a "*"), as read_char would give it; else read_char's answer.
int16_t next_char(ScriptReader& r) {
    if (r.cursor >= 0) {
        auto c = static_cast<uint8_t>(r.text[r.cursor]);
        if (c != 0 && c != '*') {
            ++r.cursor;
            return c;
        }
    }
    return read_char(r);
}

// A word or number starting with c, uppercased; the character that ends it
// is consumed.
Token read_word(ScriptReader& r, int16_t c, size_t stored) {
    auto put = [&](int16_t word_char) {
        auto ch = static_cast<char>(word_char);
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
        if (stored < r.token.size() - 1) r.token[stored++] = ch;
    };
    for (;;) {
        put(c);
        // The rest of it in the loaded line at once: word characters are
        // plain bytes, never its end or a "*".
        if (r.cursor >= 0) {
            int16_t at = r.cursor;
            while (is_word_char(static_cast<uint8_t>(r.text[at]))) put(r.text[at++]);
            r.cursor = at;
        }
        // What ends the word here may be an aid marker that the word goes on after.
        c = next_char(r);
        if (!is_word_char(c)) break;
    }
    r.token[stored] = '\0';
    return is_letter(static_cast<uint8_t>(r.token[0])) ? Token::word : Token::number;
}

// The next token of a decoded line; a string's bytes go to the token buffer.
// A token read up to the end of the line's text takes the reader on to the
// next line with it, as reading its characters does.
Token take_form_token(ScriptReader& r) {
    const FormToken* t = r.form_next;
    r.form_token = t;
    r.form_next += form_size(t);
    if (t->tag & form_aid) r.colour_class = class_aid;
    const auto type = static_cast<Token>(t->tag & form_type);
    if (type == Token::string) {
        const auto length = static_cast<size_t>(t->value);
        std::memcpy(r.token.data(), t + 1, length);
        r.token[length] = '\0';
    }
    if (t->tag & form_moves_on) {
        if (move_to_next_line(r)) {
            r.colour_class = r.line > r.after_boundary ? class_after : class_normal;
            r.cursor = -1;
        } else {
            r.cursor = 0;
        }
    }
    return type;
}

// read_token over decoded lines; r.cursor is -1 before a line is loaded.
Token read_form_token(ScriptReader& r) {
    for (;;) {
        if (r.cursor < 0 && !(r.record->flags & line_flag_hidden)) {
            const LineForm form = r.forms->form(*r.buffer, *r.record, r.aid_line_display);
            r.form_next = form.tokens;
            r.form_end = form.end;
            r.cursor = 0;
        }
        if (r.cursor >= 0 && r.form_next < r.form_end) return take_form_token(r);
        r.form_next = r.form_end;
        if (!move_to_next_line(r)) {
            r.cursor = 0;
            return Token::end;
        }
        r.colour_class = r.line > r.after_boundary ? class_after : class_normal;
        r.cursor = -1;
    }
}

} // namespace

void reader_start_lines(const Interpreter& in, int16_t first, int16_t last, ReadDirection direction,
                        ReadLines lines, int16_t after_boundary) {
    reader_start_buffer(in.reader, in.buffer, in.picture, first, last, direction, lines,
                        after_boundary, in.settings.aid_line_display);
}

void reader_start_buffer(ScriptReader& r, TextBuffer& tb, PictureState& picture, int16_t first,
                         int16_t last, ReadDirection direction, ReadLines lines,
                         int16_t after_boundary, bool aid_line_display) {
    r.buffer = &tb;
    r.picture = &picture;
    r.aid_line_display = aid_line_display;
    r.after_boundary = after_boundary;
    r.line = first;
    r.record = line_record(tb, first);
    r.last = last;
    r.cursor = -1;
    r.backward = direction == ReadDirection::backward;
    r.attribute_only = lines == ReadLines::attribute_lines;
    r.colour_class = first > r.after_boundary ? class_after : class_normal;
    r.decoded = r.forms != nullptr;
    r.form_next = r.form_end = nullptr;
    if (first == 1) reset_picture_state(picture);
}

void reader_start_text(ScriptReader& r, std::string_view text, bool aid_line_display) {
    r.buffer = nullptr;
    r.record = nullptr;
    r.aid_line_display = aid_line_display;
    r.line = 0;
    r.last = 0;
    r.backward = false;
    r.attribute_only = false;
    r.colour_class = class_normal;
    r.decoded = false;
    load_text(r, text.data(), text.size());
}

int16_t read_char(ScriptReader& r) {
    if (r.cursor < 0 && !(r.record->flags & line_flag_hidden))
        load_text(r, r.record->text, r.record->length);
    if (r.cursor >= 0) {
        uint8_t c = next_text_byte(r);
        if (c) return c;
    }
    if (!move_to_next_line(r)) return stay_at_end(r);
    r.colour_class = r.line > r.after_boundary ? class_after : class_normal;
    r.cursor = -1;
    return '\n';
}

Token read_token(ScriptReader& r) {
    if (r.decoded) return read_form_token(r);
    for (;;) {
        if (r.cursor >= 0)
            while (plain_separators[static_cast<uint8_t>(r.text[r.cursor])]) ++r.cursor;
        int16_t c = next_char(r);
        if (c == -1) return Token::end;
        if (c == '"') {
            read_string(r);
            return Token::string;
        }
        if (c == '-') {
            c = next_char(r);
            if (!is_digit(c)) continue;
            r.token[0] = '-';
            return read_word(r, c, 1);
        }
        if (is_word_char(c)) return read_word(r, c, 0);
    }
}

Token read_point(ScriptReader& r, int16_t& x, int16_t& y) {
    // Most points: two plain numbers of the decoded line, read at once.
    constexpr auto plain = static_cast<uint8_t>(Token::number);
    if (r.decoded && r.cursor >= 0 && r.form_end - r.form_next >= 2 &&
        r.form_next[0].tag == plain && r.form_next[1].tag == plain) {
        x = form_unit(r.form_next);
        y = form_unit(r.form_next + 1);
        r.form_token = r.form_next + 1;
        r.form_next += 2;
        return Token::number;
    }
    Token t = read_token(r);
    if (t != Token::number) return t;
    int16_t first = token_unit(r);
    t = read_token(r);
    if (t != Token::number) return t;
    x = first;
    y = token_unit(r);
    return Token::number;
}

std::optional<size_t> leading_command_end(std::string_view line) {
    auto at = [&](size_t i) -> uint8_t {
        return i < line.size() ? static_cast<uint8_t>(line[i]) : 0;
    };
    auto line_end = [](uint8_t c) { return c == 0 || c == '\n'; };
    if (!is_letter(at(0))) return std::nullopt;
    size_t i = 0;
    for (;;) {
        while (is_word_char(at(i))) ++i;
        // The character that ends a token goes with it.
        if (line_end(at(i))) return i;
        if (!plain_separators[at(i)]) return std::nullopt;
        ++i;
        while (!line_end(at(i)) && plain_separators[at(i)]) ++i;
        const uint8_t c = at(i);
        if (line_end(c) || c == '"' || c == '*' || is_letter(c)) return i;
        if (c == '-') {
            // A minus before anything but a digit is dropped with what follows it.
            if (!is_digit(at(i + 1))) return std::nullopt;
            ++i;
        }
    }
}

int16_t token_integer(const ScriptReader& r) {
    return r.decoded ? r.form_token->value : text_to_int16(r.token.data());
}

int16_t token_unit(const ScriptReader& r) {
    if (r.decoded) return form_unit(r.form_token);
    const char* p = r.token.data();
    return unit_from_text(p);
}
