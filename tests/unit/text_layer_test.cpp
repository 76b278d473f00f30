/*
 * Checks the text layer: bytes go in through text_write, and the tests read back cell codes,
 * attributes and the cursor from Screen. Escape sequences count rows and columns from 1, while the
 * cells and the cursor count from 0. An unfinished sequence or double-byte pair is kept in the
 * Screen between writes, so a test can feed its input in pieces. The table tests cover placement
 * and attributes, the others cell codes, scrolling, the key line and arbitrary input.
 */
#include "case_names.hpp"
#include "platform/text_layer.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Row r of the text layer without its trailing blanks.
std::string row_text(const Screen& s, int r) {
    std::string text = text_row_bytes(s, r);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

struct RowCase {
    // Becomes part of the test name, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::string input;
    int row;
    std::string expected;
    // The column may be 80, one past the last cell: the cursor waits there after a full row, and
    // only the next character wraps.
    int cursor_row, cursor_column;
};

// What the test list shows of a case.
void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class TextRows : public ::testing::TestWithParam<RowCase> {};

// In the case cursor_placement, "\x1b[3;5H" goes to row 2, column 4, and the two letters then move
// the cursor to column 6. Only the one row named by the case is compared.
TEST_P(TextRows, ShowTheTextWhereTheSequencesPutIt) {
    const RowCase& c = GetParam();
    Screen s;
    text_write(s, c.input);
    EXPECT_EQ(row_text(s, c.row), c.expected);
    EXPECT_EQ(s.text.cursor_row, c.cursor_row);
    EXPECT_EQ(s.text.cursor_column, c.cursor_column);
}

// Some inputs are split into adjacent literals because a hex escape takes in every hex digit that
// follows: "\x1b" joined directly to "0a" would be read as one oversized character.
INSTANTIATE_TEST_SUITE_P(
    Text, TextRows,
    ::testing::Values(
        RowCase{"plain", "abc", 0, "abc", 0, 3},
        RowCase{"cursor_placement", "\x1b[3;5Hxy", 2, "    xy", 2, 6},
        RowCase{"placement_defaults", "\x1b[3;5H\x1b[;Hz", 0, "z", 0, 1},
        RowCase{"placement_clamped", "\x1b[99;99H", 24, "", 24, 79},
        RowCase{"home", "abc\x1b[H", 0, "abc", 0, 0},
        RowCase{"up_then_erase_line", "abcdef\r\n\x1b[A\x1b[K", 0, "", 0, 0},
        RowCase{"erase_from_cursor", "abcdef\x1b[1;3H\x1b[K", 0, "ab", 0, 2},
        RowCase{"up_stops_at_top", "\x1b[A\x1b[A", 0, "", 0, 0},
        RowCase{"clear_screen_homes", "abc\x1b[5;5Hdef\x1b[2J", 0, "", 0, 0},
        RowCase{"carriage_return", "abc\rX", 0, "Xbc", 0, 1},
        RowCase{"line_feed_starts_the_next_row", "ab\ncd", 1, "cd", 1, 2},
        RowCase{"backspace", "abc\bX", 0, "abX", 0, 3},
        RowCase{"backspace_at_left_edge", "\bX", 0, "X", 0, 1},
        RowCase{"bell_ignored", "a\ab", 0, "ab", 0, 2},
        RowCase{"wraps_at_column_80", std::string(81, 'x'), 1, "x", 1, 1},
        RowCase{"stays_at_column_80_until_the_next_character", std::string(80, 'y'), 0,
                std::string(80, 'y'), 0, 80},
        RowCase{"erase_at_the_waiting_column", std::string(80, 'y') + "\x1b[K", 0,
                std::string(80, 'y'), 0, 80},
        RowCase{"double_byte_over_two_cells", "\x82\xa0z", 0, "\x82\xa0z", 0, 3},
        RowCase{"double_byte_wraps_whole", std::string(79, '.') + "\x88\x9f", 1, "\x88\x9f", 1, 2},
        RowCase{"half_width_katakana", "\xb1\xdf", 0, "\xb1\xdf", 0, 2},
        RowCase{"broken_pair_shows_the_lead_byte", "\x82\r\nq", 1, "q", 1, 1},
        RowCase{"graphic_characters_are_single", "\x1b)3\x81\x81\x1b)0", 0, "\x81\x81", 0, 2},
        RowCase{"entry_and_exit_marks_show_nothing",
                "\x1b"
                "0a\x1b"
                "1b",
                0, "ab", 0, 2},
        RowCase{"unknown_sequences_show_nothing", "\x1b[?25l\x1b[=1hok", 0, "ok", 0, 2},
        RowCase{"save_and_restore_cursor", "ab\x1b[s\x1b[9;9H\x1b[uc", 0, "abc", 0, 3}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(TextLayer, DoubleByteCellsHoldTheJisCodeInBothHalves) {
    Screen s;
    text_write(s, "\x81\x81"); // JIS 0x2161
    // The JIS bytes are swapped: 0x61 stands in the high byte, and 0x21 less 0x20 gives the low
    // byte 0x01. The right half adds 0x80 to that low byte, giving 0x6181.
    EXPECT_EQ(s.text_codes[0], 0x6101);
    EXPECT_EQ(s.text_codes[1], 0x6181);
    EXPECT_EQ(cell_code_to_sjis(s.text_codes[0]), 0x8181);
    EXPECT_EQ(cell_code_to_sjis(s.text_codes[1]), 0x8181);
}

TEST(TextLayer, ShiftJisAndCellCodesRoundTrip) {
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        // Skips the bytes between the two lead ranges, which are half-width katakana and take one
        // cell each.
        if (!sjis_lead_byte(static_cast<uint8_t>(lead))) continue;
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (!sjis_trail_byte(static_cast<uint8_t>(trail))) continue;
            const auto sjis = static_cast<uint16_t>(lead << 8 | trail);
            const uint16_t code = sjis_to_cell_code(sjis);
            ASSERT_TRUE(cell_is_double(code));
            ASSERT_FALSE(cell_is_right_half(code));
            ASSERT_EQ(cell_code_to_sjis(code), sjis);
            // Setting 0x80 turns the code into that of the right half, which must lead back to the
            // same character.
            ASSERT_EQ(cell_code_to_sjis(static_cast<uint16_t>(code | 0x80)), sjis);
        }
    }
}

// One byte per write cuts both escape sequences and the double-byte pair at every possible place,
// and the cells must still match those of a single write.
TEST(TextLayer, SplitWritesAreCompletedByTheNextWrite) {
    Screen whole, split;
    const std::string input = "\x1b[5;3H\x82\xa0\x1b[7mR";
    text_write(whole, input);
    for (char c : input) text_write(split, std::string(1, c));
    EXPECT_EQ(split.text_codes, whole.text_codes);
    EXPECT_EQ(split.text_attributes, whole.text_attributes);
    EXPECT_EQ(row_text(split, 4), "  \x82\xa0R");
}

struct AttributeCase {
    const char* input;
    uint16_t attribute;
};

// PrintToString shows the escape byte in readable form, so the test list does not send live
// sequences to the terminal.
void PrintTo(const AttributeCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.input);
}

class TextAttributes : public ::testing::TestWithParam<AttributeCase> {};

// The colour sits in the top three bits, 0x04 is reverse and 0x08 is set by 4m, while 8m clears
// 0x01. A background colour is stored as that colour in reverse: 41m gives 0x41 + 0x04 = 0x45.
// Setting a colour keeps reverse, so 7m and then 36m give 0xA5. An ESC inside a sequence starts a
// new one.
TEST_P(TextAttributes, GiveTheCellTheirAttribute) {
    Screen s;
    text_write(s, std::string(GetParam().input) + "A");
    EXPECT_EQ(s.text_attributes[0], GetParam().attribute) << GetParam().input;
    EXPECT_EQ(s.text_codes[0], 'A');
}

INSTANTIATE_TEST_SUITE_P(
    Text, TextAttributes,
    ::testing::Values(AttributeCase{"", 0xE1}, AttributeCase{"\x1b[7m", 0xE5},
                      AttributeCase{"\x1b[4m", 0xE9}, AttributeCase{"\x1b[7m\x1b[m", 0xE1},
                      AttributeCase{"\x1b[7m\x1b[0m", 0xE1}, AttributeCase{"\x1b[31m", 0x41},
                      AttributeCase{"\x1b[32m", 0x81}, AttributeCase{"\x1b[33m", 0xC1},
                      AttributeCase{"\x1b[34m", 0x21}, AttributeCase{"\x1b[35m", 0x61},
                      AttributeCase{"\x1b[36m", 0xA1}, AttributeCase{"\x1b[37m", 0xE1},
                      AttributeCase{"\x1b[41m", 0x45}, AttributeCase{"\x1b[42m", 0x85},
                      AttributeCase{"\x1b[43m", 0xC5}, AttributeCase{"\x1b[44m", 0x25},
                      AttributeCase{"\x1b[45m", 0x65}, AttributeCase{"\x1b[46m", 0xA5},
                      AttributeCase{"\x1b[46;4m", 0xAD}, AttributeCase{"\x1b[37;4m", 0xE9},
                      AttributeCase{"\x1b[7m\x1b[36m", 0xA5}, AttributeCase{"\x1b[8m", 0xE0},
                      AttributeCase{"\x1b\x1b[7m", 0xE5}),
    PrintedName());

TEST(TextLayer, ErasingLeavesNormalBlanks) {
    Screen s;
    // Colours three cells, then erases from column 1 on, so cell 0 keeps 0xA5 as the contrast to
    // the erased cells.
    text_write(s, "\x1b[46mabc\x1b[1;2H\x1b[K");
    EXPECT_EQ(s.text_attributes[0], 0xA5);
    EXPECT_EQ(s.text_codes[1], blank_code);
    EXPECT_EQ(s.text_attributes[1], blank_attribute);
    text_write(s, "\x1b[2J");
    EXPECT_EQ(s.text_attributes[0], blank_attribute);
    EXPECT_EQ(s.text.attribute, 0xA5); // the attribute in force stays
}

// For these switches l shows and h hides, both for the key line (1) and for the cursor (5). The
// key line starts hidden.
TEST(TextLayer, SwitchesForTheKeyLineAndTheCursor) {
    Screen s;
    EXPECT_FALSE(s.text.function_key_line);
    text_write(s, "\x1b[>1l");
    EXPECT_TRUE(s.text.function_key_line);
    EXPECT_TRUE(s.text.cursor_visible);
    text_write(s, "\x1b[>1h\x1b[>5h");
    EXPECT_FALSE(s.text.function_key_line);
    EXPECT_FALSE(s.text.cursor_visible);
    text_write(s, "\x1b[>1l\x1b[>5l");
    EXPECT_TRUE(s.text.function_key_line);
    EXPECT_TRUE(s.text.cursor_visible);
    // The graphic-mode entry and exit strings.
    text_write(s, "\x1b"
                  "0\x1b[>1h\x1b[2J\x1b[>5h");
    EXPECT_FALSE(s.text.function_key_line);
    EXPECT_FALSE(s.text.cursor_visible);
    text_write(s, "\x1b[>1l\x1b[2J\x1b[>5l\x1b[H\x1b"
                  "1");
    EXPECT_TRUE(s.text.function_key_line);
    EXPECT_TRUE(s.text.cursor_visible);
}

TEST(TextLayer, ScrollsAboveTheKeyLineWhileItIsShown) {
    Screen shown, hidden;
    text_write(shown, "\x1b[>1l");
    // From the top row, one line feed more than the rows text scrolls over.
    for (auto [s, feeds] : {std::pair{&shown, 24}, std::pair{&hidden, 25}}) {
        // Row 24 can be written by placement even while the key line is shown; only scrolling
        // leaves it out.
        text_write(*s, "\x1b[25;1Hbottom\x1b[1;1Htop");
        // With the key line shown, 23 feeds bring the cursor from row 0 to row 23 and the 24th
        // scrolls. When it is hidden, 24 feeds reach row 24 and the 25th scrolls.
        for (int i = 0; i < feeds; ++i) text_write(*s, "\n");
    }
    // Key line shown: rows 0-23 scrolled once, row 24 untouched.
    EXPECT_EQ(row_text(shown, 24), "bottom");
    EXPECT_EQ(row_text(shown, 22), "");
    EXPECT_EQ(shown.text.cursor_row, 23);
    // Hidden: the whole screen scrolled once, "bottom" moved up a row.
    EXPECT_EQ(row_text(hidden, 23), "bottom");
    EXPECT_EQ(row_text(hidden, 0), "");
    EXPECT_EQ(hidden.text.cursor_row, 24);
}

TEST(TextLayer, OverlongSequenceIsDropped) {
    Screen s;
    // The digits make the sequence longer than the 33 bytes that may be held, so it is given up
    // and the m no longer sets an attribute.
    text_write(s, "\x1b[" + std::string(40, '1') + "mA");
    EXPECT_EQ(s.text.attribute, blank_attribute);
    EXPECT_TRUE(s.text.sequence.empty());
}

TEST(TextLayer, CountsChanges) {
    Screen s;
    const uint32_t before = s.changes;
    text_write(s, "x");
    EXPECT_GT(s.changes, before);
}

// The seed is fixed, so a failure repeats with the same bytes. The Screen is kept over all rounds,
// which lets sequences run on from one chunk into the next.
TEST(TextLayer, ArbitraryBytesKeepTheCursorOnTheScreen) {
    Screen s;
    uint32_t v = 99;
    std::string chunk;
    for (int round = 0; round < 2000; ++round) {
        chunk.clear();
        for (int i = 0; i < 17; ++i) {
            // Unsigned arithmetic wraps by definition, so the series is the same on every
            // platform.
            v = v * 1103515245u + 12345u;
            const auto byte = static_cast<char>(v >> 24);
            // Favour the bytes that start and shape sequences.
            const char pick[] = {'\x1b', '[', ';', '>', ')', '3', '\n', '\x82', 'H', 'm'};
            chunk += (v >> 8) % 3 == 0 ? pick[(v >> 12) % sizeof pick] : byte;
        }
        text_write(s, chunk);
        ASSERT_GE(s.text.cursor_row, 0);
        ASSERT_LT(s.text.cursor_row, text_rows);
        ASSERT_GE(s.text.cursor_column, 0);
        // Equal to text_columns is allowed: that is the waiting column after a full row.
        ASSERT_LE(s.text.cursor_column, text_columns);
        ASSERT_LE(s.text.sequence.size(), 33u);
    }
}

} // namespace

TEST(TextLayer, KeyLineShowsTheLabelsInTwoGroupsOnTheBottomRow) {
    Screen s;
    text_write(s, "\x1b[>1l");
    std::array<std::string, 10> labels;
    labels[0] = "\\eOP";
    labels[4] = "longer than six";
    labels[5] = "\x93\xfa\x96\x7b"; // two double-byte characters
    set_key_labels(s, labels);
    const auto& codes = s.text.key_line_codes;
    // A label takes six cells and a gap of one follows, so label 0 fills cells 4 to 9 and label 4
    // starts at 4 + 4 * 7 = 32. The second group starts at 42, after a wider gap.
    EXPECT_EQ(codes[4], '\\');
    EXPECT_EQ(codes[7], 'P');
    EXPECT_EQ(codes[8], blank_code);
    // A short label is padded with blanks that are still reversed, so all six cells show as one
    // block.
    EXPECT_EQ(s.text.key_line_attributes[9], blank_attribute | attribute_reverse);
    EXPECT_EQ(s.text.key_line_attributes[10], blank_attribute); // the gap
    EXPECT_EQ(codes[32 + 5], 'r');                              // only the first six bytes
    EXPECT_EQ(codes[38], blank_code);
    EXPECT_TRUE(cell_is_double(codes[42]));
    EXPECT_TRUE(cell_is_right_half(codes[43]));
    EXPECT_EQ(cell_code_to_sjis(codes[44]), 0x967b);

    // Shown over the bottom row while the key line is on, and only then.
    std::vector<uint8_t> with_line, without_line;
    compose_rgb(s, ComposeView::content, with_line);
    text_write(s, "\x1b[>1h");
    compose_rgb(s, ComposeView::content, without_line);
    auto lit = [](const std::vector<uint8_t>& rgb, int x, int y) {
        // Three bytes per pixel; the first of them is enough to tell lit from dark here.
        return rgb[(static_cast<size_t>(y) * screen_width + x) * 3] != 0;
    };
    // With cells 8 pixels wide and 16 high, this is a pixel in column 8 of row 24, a padding blank
    // of label 0.
    EXPECT_TRUE(lit(with_line, 8 * 8 + 3, 24 * 16 + 8)); // a reversed blank is lit
    EXPECT_FALSE(lit(without_line, 8 * 8 + 3, 24 * 16 + 8));
}
