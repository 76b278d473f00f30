// The console's escape interpreter over the text layer.
#include "platform/text_layer.hpp"

#include <algorithm>
#include <charconv>
#include <vector>

namespace {

constexpr uint8_t esc = 0x1B;
constexpr size_t longest_sequence = 32; // longer ones are dropped as garbage

size_t cell_index(int row, int column) {
    return static_cast<size_t>(row * text_columns + column);
}

// Both ends are included and cut to the row, so a from one past the last column blanks nothing.
// row is not checked and must be on the screen.
void blank_cells(Screen& s, int row, int from, int to) {
    for (int column = std::max(from, 0); column <= std::min(to, text_columns - 1); ++column) {
        s.text_codes[cell_index(row, column)] = blank_code;
        s.text_attributes[cell_index(row, column)] = blank_attribute;
    }
}

// The last row text scrolls into: the function-key line keeps the bottom row.
int bottom_row(const Screen& s) {
    const int bottom = s.text.function_key_line ? text_rows - 2 : text_rows - 1;
    // Control sequences can put the cursor on the function-key row. That row then counts as the
    // bottom, so a line feed there scrolls instead of moving past it.
    return std::max<int>(bottom, s.text.cursor_row);
}

// Also returns to column 0. On the bottom row the cursor stays and the rows move up by one, losing
// row 0.
void line_feed(Screen& s) {
    TextState& t = s.text;
    t.cursor_column = 0;
    const int bottom = bottom_row(s);
    if (t.cursor_row < bottom) {
        ++t.cursor_row;
        return;
    }
    auto shift = [&](auto& cells) {
        // Rows 1 to bottom land on rows 0 to bottom - 1. The ranges overlap, which a forward copy
        // allows because the destination starts first.
        std::copy(cells.begin() + text_columns, cells.begin() + (bottom + 1) * text_columns,
                  cells.begin());
    };
    shift(s.text_codes);
    shift(s.text_attributes);
    blank_cells(s, bottom, 0, text_columns - 1);
}

// Puts one character of `width` cells at the cursor, wrapping first when it
// does not fit in the row.
void put_character(Screen& s, uint16_t code, int width) {
    TextState& t = s.text;
    if (t.cursor_column + width > text_columns) line_feed(s);
    for (int i = 0; i < width; ++i) {
        const size_t at = cell_index(t.cursor_row, t.cursor_column + i);
        // The second cell repeats the code with 0x80 set: 0x2204 is followed by 0x2284.
        s.text_codes[at] = static_cast<uint16_t>(code | (i ? 0x80 : 0));
        s.text_attributes[at] = t.attribute;
    }
    // This may end one past the last column. The wrap waits for the next character, so filling the
    // bottom row does not scroll it yet.
    t.cursor_column = static_cast<int16_t>(t.cursor_column + width);
}

// The numbers of a control sequence's parameters; missing ones are 0.
std::vector<int> parameters(std::string_view text) {
    std::vector<int> values;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(';', start);
        std::string_view part =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        int value = 0;
        // value stays 0 when part has no number or one too big for an int. Empty text still yields
        // one 0, so callers can read the first element unchecked.
        std::from_chars(part.data(), part.data() + part.size(), value);
        values.push_back(std::min(value, 9999));
        if (end == std::string_view::npos) return values;
        start = end + 1;
    }
}

void set_attributes(TextState& t, const std::vector<int>& values) {
    // Colour numbers count red 1, green 2, blue 4; the attribute keeps them as
    // green, red, blue in bits 7, 6, 5.
    auto colour_bits = [](int n) {
        // Yellow, 33, arrives as 3, red 1 plus green 2, and gives 0x40 | 0x80 = 0xC0.
        return static_cast<uint16_t>(((n & 1) ? 0x40 : 0) | ((n & 2) ? 0x80 : 0) |
                                     ((n & 4) ? 0x20 : 0));
    };
    auto set_colour = [&](int n) {
        t.attribute =
            static_cast<uint16_t>((t.attribute & ~attribute_colour_mask) | colour_bits(n));
    };
    // Values apply in order: "0;31" resets and then sets red, while "31;0" ends with the blank
    // attribute. "\e[m" resets too, as its missing parameter reads as 0.
    for (int v : values) {
        switch (v) {
        case 0: t.attribute = blank_attribute; break;
        case 4: t.attribute |= attribute_underline; break;
        case 5: t.attribute |= attribute_blink; break;
        case 7: t.attribute |= attribute_reverse; break;
        case 8: t.attribute &= static_cast<uint16_t>(~attribute_shown); break;
        default:
            if (v >= 30 && v <= 37) set_colour(v - 30);
            if (v >= 40 && v <= 47) { // a block: the colour in reverse
                set_colour(v - 40);
                t.attribute |= attribute_reverse;
            }
        }
    }
}

// Takes positions counted from 0 and clamps them, so callers may pass sums that leave the screen.
// This also brings back a cursor standing one past the last column.
void move_cursor(TextState& t, int row, int column) {
    t.cursor_row = static_cast<int16_t>(std::clamp(row, 0, text_rows - 1));
    t.cursor_column = static_cast<int16_t>(std::clamp(column, 0, text_columns - 1));
}

// Mode 0 erases from the cursor to the end, 1 from the start through the cursor, and 2 everything,
// with the cursor sent home. Other modes do nothing.
void erase_display(Screen& s, int mode) {
    TextState& t = s.text;
    const int row = t.cursor_row, column = t.cursor_column;
    for (int r = 0; r < text_rows; ++r) {
        if ((mode == 0 && r > row) || (mode == 1 && r < row) || mode == 2)
            blank_cells(s, r, 0, text_columns - 1);
    }
    if (mode == 0) blank_cells(s, row, column, text_columns - 1);
    if (mode == 1) blank_cells(s, row, 0, column);
    if (mode == 2) move_cursor(t, 0, 0);
}

// A complete "\e[...X": private ones start with '>' ("\e[>1h").
void control_sequence(Screen& s, std::string_view body, char command) {
    TextState& t = s.text;
    if (!body.empty() && body.front() == '>') {
        const bool set = command == 'h';
        if (command != 'h' && command != 'l') return;
        for (int v : parameters(body.substr(1))) {
            // The sense is inverted: h hides the function-key line or the cursor, l shows it.
            if (v == 1) t.function_key_line = !set;
            if (v == 5) t.cursor_visible = !set;
        }
        return;
    }
    // Other private forms ("\e[?25l", "\e[=1h") are another console's.
    if (!body.empty() && (body.front() < '0' || body.front() > ';')) return;
    const std::vector<int> p = parameters(body);
    // A missing or zero count moves by 1. J, K and m use p[0] itself, because 0 is a meaning of
    // its own there.
    const int n = std::max(p[0], 1);
    switch (command) {
    case 'H':
    case 'f':
        // Positions in the sequence count from 1: "\e[5;10H" goes to row 4, column 9, and "\e[H"
        // to the top left.
        move_cursor(t, std::max(p[0], 1) - 1, p.size() > 1 ? std::max(p[1], 1) - 1 : 0);
        break;
    case 'A': move_cursor(t, t.cursor_row - n, t.cursor_column); break;
    case 'B': move_cursor(t, t.cursor_row + n, t.cursor_column); break;
    case 'C': move_cursor(t, t.cursor_row, t.cursor_column + n); break;
    case 'D': move_cursor(t, t.cursor_row, t.cursor_column - n); break;
    case 'J': erase_display(s, p[0]); break;
    case 'K':
        // Mode 0 clears from the cursor on, 1 up to and including it, and any other value the
        // whole row.
        blank_cells(s, t.cursor_row, p[0] == 0 ? t.cursor_column : 0,
                    p[0] == 1 ? t.cursor_column : text_columns - 1);
        break;
    case 'm': set_attributes(t, p); break;
    case 's': t.saved_row = t.cursor_row, t.saved_column = t.cursor_column; break;
    case 'u': move_cursor(t, t.saved_row, t.saved_column); break;
    default: break;
    }
}

// Takes one byte of an escape sequence; runs the sequence once it is whole.
void sequence_byte(Screen& s, uint8_t byte) {
    // seq holds everything from the escape byte on. While it is not empty, text_byte sends each
    // byte here, so every way of finishing a sequence must clear it.
    std::string& seq = s.text.sequence;
    if (byte == esc) seq.clear(); // a new sequence starts over the broken one
    seq.push_back(static_cast<char>(byte));
    if (seq.size() == 2 && byte != '[' && byte != ')' && byte != '(') {
        seq.clear(); // "\e0", "\e1" and the like: nothing to show
    } else if (seq.size() == 3 && (seq[1] == ')' || seq[1] == '(')) {
        // Only "\e)3" turns graph characters on; any other "\e)" turns them off. "\e(" forms are
        // swallowed without effect.
        if (seq[1] == ')') s.text.graph_characters = byte == '3';
        seq.clear();
    } else if (seq.size() > 2 && seq[1] == '[' && byte >= 0x40 && byte <= 0x7E) {
        // Drops the escape, the '[' and the command: "\e[2J" leaves "2". The copy is taken before
        // seq is cleared.
        const std::string body = seq.substr(2, seq.size() - 3);
        seq.clear();
        control_sequence(s, body, static_cast<char>(byte));
    } else if (seq.size() > longest_sequence) {
        // What is left of an overlong sequence is then handled as ordinary text.
        seq.clear();
    }
}

void control_byte(Screen& s, uint8_t byte) {
    TextState& t = s.text;
    switch (byte) {
    case '\r': t.cursor_column = 0; break;
    case '\n': line_feed(s); break;
    case '\b':
        if (t.cursor_column > 0) --t.cursor_column;
        break;
    // Goes to the next multiple of 8, so column 3 moves to 8; the clamp holds it at the last
    // column.
    case '\t': move_cursor(t, t.cursor_row, (t.cursor_column / 8 + 1) * 8); break;
    default: break; // the bell and the rest show nothing
    }
}

void text_byte(Screen& s, uint8_t byte) {
    TextState& t = s.text;
    // The open sequence and the lead byte live in the screen's state, so either may be split
    // between two text_write calls.
    if (!t.sequence.empty()) return sequence_byte(s, byte);
    if (t.lead_byte) {
        const uint8_t lead = t.lead_byte;
        t.lead_byte = 0;
        if (sjis_trail_byte(byte)) {
            put_character(s, sjis_to_cell_code(static_cast<uint16_t>(lead << 8 | byte)), 2);
            return;
        }
        // The current byte is not used up: it goes on below and may itself start a sequence or
        // another pair.
        put_character(s, lead, 1); // a broken pair: the lead byte alone
    }
    if (byte == esc) {
        t.sequence.push_back(static_cast<char>(byte));
    } else if (byte < 0x20) {
        control_byte(s, byte);
    } else if (!t.graph_characters && sjis_lead_byte(byte)) {
        // Nothing is drawn until the next byte shows whether this is a pair. With graph characters
        // on, such bytes take one cell each instead.
        t.lead_byte = byte;
    } else {
        put_character(s, byte, 1);
    }
}

} // namespace

// Each lead byte covers two JIS rows, and the trail byte picks one: below 0x9F the odd row,
// otherwise the even one. The result has the JIS column in the high byte and the row less 0x20 in
// the low. 0x82A0 has row 0x24 and column 0x22, giving 0x2204.
uint16_t sjis_to_cell_code(uint16_t sjis) {
    const int s1 = sjis >> 8, s2 = sjis & 0xFF;
    int j1 = (s1 < 0xA0 ? s1 - 0x70 : s1 - 0xB0) * 2;
    int j2;
    if (s2 < 0x9F) {
        j1 -= 1;
        // 0x7F is no trail byte, so those from 0x80 on move down by one: 0x7E gives 0x5F and 0x80
        // gives 0x60.
        j2 = s2 - 0x1F - (s2 >= 0x80 ? 1 : 0);
    } else {
        j2 = s2 - 0x7E;
    }
    return static_cast<uint16_t>(j2 << 8 | (j1 - 0x20));
}

// Reverses sjis_to_cell_code. The 0x7F mask drops the right-half bit, so 0x2204 and 0x2284 both
// give 0x82A0.
uint16_t cell_code_to_sjis(uint16_t code) {
    const int j1 = (code & 0x7F) + 0x20, j2 = code >> 8;
    const int s1 = (j1 + 1) / 2 + (j1 <= 0x5E ? 0x70 : 0xB0);
    int s2;
    if (j1 & 1)
        s2 = j2 + 0x1F + (j2 >= 0x60 ? 1 : 0);
    else
        s2 = j2 + 0x7E;
    return static_cast<uint16_t>(s1 << 8 | s2);
}

Rgb attribute_rgb(uint16_t attribute) {
    auto level = [&](uint16_t bit) { return static_cast<uint8_t>((attribute & bit) ? 255 : 0); };
    return {level(0x40), level(0x80), level(0x20)};
}

void set_key_labels(Screen& screen, const std::array<std::string, 10>& labels) {
    constexpr int label_width = 6;
    TextState& t = screen.text;
    t.key_line_codes.fill(blank_code);
    t.key_line_attributes.fill(blank_attribute);
    for (size_t key = 0; key < labels.size(); ++key) {
        // Two groups of five labels, one cell apart within a group: the first starts at columns 4
        // to 32, the second at 42 to 70.
        const size_t start = (key < 5 ? 4 : 42) + (key % 5) * (label_width + 1);
        std::string_view label = labels[key];
        // cell counts screen cells and i label bytes. Longer labels are cut at six cells; shorter
        // ones keep the reverse attribute across all six.
        for (size_t cell = 0, i = 0; cell < label_width; ++cell) {
            t.key_line_attributes[start + cell] = blank_attribute | attribute_reverse;
            if (i >= label.size()) continue;
            const auto lead = static_cast<uint8_t>(label[i]);
            if (sjis_lead_byte(lead) && i + 1 < label.size() && cell + 1 < label_width) {
                const uint16_t code = sjis_to_cell_code(
                    static_cast<uint16_t>(lead << 8 | static_cast<uint8_t>(label[i + 1])));
                t.key_line_codes[start + cell] = code;
                t.key_line_codes[start + cell + 1] = static_cast<uint16_t>(code | 0x80);
                t.key_line_attributes[start + cell + 1] = blank_attribute | attribute_reverse;
                ++cell;
                i += 2;
            } else {
                // A lead byte gets here when its label ends or only one cell remains; it shows as
                // a blank, not as half a character.
                t.key_line_codes[start + cell] = sjis_lead_byte(lead) ? blank_code : lead;
                ++i;
            }
        }
    }
    ++screen.changes;
}

void text_write(Screen& screen, std::string_view bytes) {
    if (bytes.empty()) return;
    for (char c : bytes) text_byte(screen, static_cast<uint8_t>(c));
    ++screen.changes;
}

std::string text_row_bytes(const Screen& screen, int row) {
    std::string out;
    for (int column = 0; column < text_columns; ++column) {
        const uint16_t code = screen.text_codes[cell_index(row, column)];
        if (!cell_is_double(code)) {
            out += code == 0 ? ' ' : static_cast<char>(code);
            continue;
        }
        // The right half after its own left half adds nothing.
        if (cell_is_right_half(code) && column > 0 &&
            screen.text_codes[cell_index(row, column - 1)] == (code & ~0x80))
            continue;
        // Either half alone, its partner overwritten, still yields the whole character, so a row
        // can give more than text_columns bytes.
        const uint16_t sjis = cell_code_to_sjis(code);
        out += static_cast<char>(sjis >> 8);
        out += static_cast<char>(sjis & 0xFF);
    }
    return out;
}
