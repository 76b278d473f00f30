/*
 * Checks the conversion between NAPLPS byte streams and script lines in both directions, and the
 * parts beneath it: decoder, operand coding, notes, comment search and stream recognition. The
 * rule that ties the tests together is that importing a stream and exporting its lines gives the
 * same bytes. What a keyword cannot say is therefore kept, in a RAW line or in a bracketed note
 * such as * [SI]. Most tests run over tables of named cases and compare bytes as hexadecimal text,
 * so that a failure can be read.
 */
#include "naplps/decoder.hpp"
#include "naplps/naplps.hpp"
#include "naplps/notes.hpp"
#include "naplps/operands.hpp"
#include "naplps/script.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;
using Lines = std::vector<std::string>;

Lines import_lines(const Bytes& bytes) {
    return naplps::import_stream(bytes).lines;
}

naplps::ExportResult export_lines(const Lines& lines) {
    // The views point into the strings of `lines`, which stay alive until the export has returned.
    std::vector<std::string_view> views(lines.begin(), lines.end());
    return naplps::export_script(views);
}

std::string hex(const Bytes& bytes) {
    std::string out;
    // Two digits, a blank and the terminating zero.
    char b[4];
    for (uint8_t v : bytes) {
        std::snprintf(b, sizeof b, "%02X ", v);
        out += b;
    }
    return out;
}

// A stream and the script lines it imports as, written from the standard's
// codings; each also comes back byte for byte.
struct ImportCase {
    const char* name;
    // The opcode comes first, then its data bytes, whose low six bits count. In A4 C8 D7 C4 each
    // data byte holds three bits of x and three of y: 001 000, 010 111, 000 100. Joined, x is
    // 001010000 = 80 and y is 000111100 = 60, hence PSETA (80,60). Coordinates are two's
    // complement, so nine ones are -1.
    Bytes bytes;
    Lines lines;
};

void PrintTo(const ImportCase& c, std::ostream* os) {
    *os << c.name;
}

class Import : public testing::TestWithParam<ImportCase> {};

// The export starts from the expected lines, not from the imported ones, so a fault in one
// direction does not hide or cause a failure in the other.
TEST_P(Import, WritesTheKeywordOfEachCodeAndComesBackByteForByte) {
    const ImportCase& c = GetParam();
    EXPECT_EQ(import_lines(c.bytes), c.lines) << hex(c.bytes);
    naplps::ExportResult back = export_lines(c.lines);
    EXPECT_TRUE(back.errors.empty());
    EXPECT_EQ(hex(back.bytes), hex(c.bytes));
}

// 8-bit coding (PDIs in columns 10-15) unless the case says 7-bit. With the
// default DOMAIN a coordinate takes 3 bytes: 9 bits of x and of y,
// interleaved three bits at a time, in 1/256 steps.
const ImportCase import_cases[] = {
    {"reset_both_bytes", {0xA0, 0xFF, 0xFF}, {"RESET 7,3,1,1,1,1,1,1,1"}},
    {"reset_first_byte_only", {0xA0, 0xC4}, {"RESET 0,2,0"}},
    {"reset_without_operands", {0xA0}, {"RESET"}},
    {"domain_of_the_1_256_grid", {0xA1, 0xC8, 0xC0, 0xC0, 0xC0}, {"DOMAIN 0,2,0,(0,0)"}},
    // 0x4C: 4-byte multi-value operands; the pel size is read at that length.
    {"domain_pel_size_at_its_own_length",
     {0xA1, 0xCC, 0xC0, 0xC0, 0xC0, 0xC9},
     {"DOMAIN 0,3,0,(0.125,0.125)"}},
    {"text_fields_and_field_size",
     {0xA2, 0xD0, 0xC0, 0xC0, 0xC1, 0xF2},
     {"TEXT 1,0,0,0,0,0,(6,10)"}},
    {"texture_with_its_mask_size", {0xA3, 0xE1, 0xC0, 0xC1, 0xF2}, {"TEXTURE 4,0,1,(6,10)"}},
    {"point_set_absolute", {0xA4, 0xC8, 0xD7, 0xC4}, {"PSETA (80,60)"}},
    {"negative_displacement", {0xA5, 0xFF, 0xFF, 0xFF}, {"PSETR (-1,-1)"}},
    {"set_and_line_pairs",
     {0xAB, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC8, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC1},
     {"SLINER (0,0) (1,0) (0,0) (0,1)"}},
    // The language reads SET & ARC's points 3, 6, ... as absolute: the
    // standard's fourth displacement (1,0) from (2,1) is written as (3,1).
    {"set_arc_spline_points_absolute_in_the_language",
     {0xAE, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC9, 0xC0, 0xC0, 0xC8, 0xC0, 0xC0, 0xC8},
     {"SARCL (0,0) (1,1) (1,0) (3,1)"}},
    {"field_without_operands_is_the_unit_screen", {0xB8}, {"FIELD"}},
    {"rectangle_histogram", {0xB1, 0xC0, 0xC0, 0xC1, 0xC0, 0xC0, 0xC2}, {"RECTF (0,1) (0,2)"}},
    {"set_colour_repeated_into_the_next_entries",
     {0xBC, 0xFF, 0xFF, 0xFF, 0xC0, 0xC0, 0xC0},
     {"SETCOLOR 7.875,7.875,7.875 0,0,0"}},
    {"set_colour_without_operands_is_transparent", {0xBC}, {"SETCOLOR"}},
    {"select_colour_left_justified", {0xBE, 0xDC}, {"SELECTCOLOR 7"}},
    {"select_colour_at_the_stream_precision", {0xBE, 0xDD}, {"SELECTCOLOR 7.25"}},
    {"select_colour_mode_two", {0xBE, 0xDC, 0xC0}, {"SELECTCOLOR 7,0"}},
    {"blink_process", {0xBF, 0xE0, 0xCA, 0xCA, 0xC0}, {"BLINK 8,10,10,0"}},
    {"blink_without_delay", {0xBF, 0xE0, 0xC5, 0xC5}, {"BLINK 8,5,5"}},
    {"wait_in_tenths_of_a_second", {0xBD, 0xDC, 0xCA, 0xC4}, {"WAIT 10,4"}},
    {"incremental_point_colours_in_octal", {0xB9, 0xC6, 0xFF, 0xC0}, {"INCRPOINT 6 77 00"}},
    {"incremental_line_moves_in_base_4",
     {0xBA, 0xC0, 0xC0, 0xC9, 0xD5, 0xEA},
     {"INCRLINE (1,1) 111 222"}},
    {"short_operand_padded_with_zeros", {0xA4, 0xC8}, {"PSETA (64,0) * [1 byte]"}},
    {"controls_of_c0", {0x0D, 0x0A, 0x08, 0x0C, 0x07}, {"APR", "APD", "APB", "CS", "BEL"}},
    {"controls_of_c1",
     {0x8E, 0x9E, 0x89, 0x97},
     {"BLINKSTART", "BLINKSTOP", "NORMALVIDEO", "SCROLLON"}},
    {"nsr_placing_the_cursor", {0x1F, 0x40, 0x41}, {"NSR 0,1"}},
    {"nsr_followed_by_a_pdi", {0x1F, 0xA4, 0xC0, 0xC0, 0xC0}, {"NSR", "PSETA (0,0)"}},
    {"active_position_set", {0x1C, 0x21, 0x22}, {"APS 1,2"}},
    {"repeat_of_the_character_before", {0x20, 0x86, 0xC5}, {"TYPE \" ", "REPEAT 5"}},
    {"macro_definition_and_call",
     {0x80, 0x41, 0xA4, 0xC0, 0xC0, 0xC0, 0x85, 0x1B, 0x2A, 0x7A, 0x19, 0x41},
     {"DEFMACRO 0x41", "PSETA (0,0)", "END", "MACRO 0x41"}},
    {"texture_mask_definition",
     {0x84, 0x42, 0xB3, 0xC0, 0xC0, 0xC0, 0xC0, 0xC1, 0xC0, 0x85},
     {"DEFTEXTURE 0x42", "SRECTF (0,0) (0,8)", "END"}},
    {"mosaic_by_single_shift", {0x1D, 0x21, 0x1D, 0x7F}, {"MOSAIC 0x21,0x7f"}},
    {"supplementary_by_single_shift", {0x19, 0x41}, {"SUPPLEMENT 0x41"}},
    {"text_of_the_primary_set", {0x48, 0x69, 0x21}, {"TYPE \"Hi!"}},
    {"kanji_as_shift_jis",
     {0x1B, 0x24, 0x42, 0x30, 0x21, 0x1B, 0x28, 0x42, 0x41},
     {"TYPE \"\x88\x9F"
      "A"}},
    {"katakana_as_half_width_shift_jis",
     {0x1B, 0x28, 0x49, 0x31, 0x1B, 0x28, 0x42},
     {"TYPE \"\xB1", "* [ESC 2/8 4/2]"}},
    {"jis_roman_as_ascii_text", {0x1B, 0x28, 0x4A, 0x41, 0x5C}, {"* [ESC 2/8 4/10]", "TYPE \"A\\"}},
    {"nul_kept_in_a_note", {0xA4, 0x00, 0x00, 0x1F}, {"PSETA", "* [NUL NUL]", "NSR"}},
    {"shift_in_that_changes_nothing", {0x0F, 0x41}, {"* [SI]", "TYPE \"A"}},
    {"controls_that_draw_nothing", {0x9D, 0x1A}, {"* [CURSOR OFF]", "* [SDC]"}},
    {"numeric_data_without_an_opcode", {0xC0, 0xC1}, {"RAW C0 C1"}},
    {"z_of_three_dimensions_not_zero",
     {0xA1, 0xE8, 0xC0, 0xC0, 0xC0, 0xA4, 0xC0, 0xC0, 0xC1},
     {"DOMAIN 1,2,0,(0,0)", "RAW A4 C0 C0 C1"}},
    {"seven_bit_shifts_out_and_in",
     {0x0E, 0x3C, 0x49, 0x0F, 0x48, 0x1B, 0x4E},
     {"* [7-bit]", "SETCOLOR 0,0,6 * [1 byte]", "TYPE \"H", "BLINKSTART"}},
};

// How the DOMAIN cases read: the low six bits of C8 are 0 010 00, the fields 0,2,0, and CC is 0
// 011 00, the fields 0,3,0. The middle field is one less than the number of bytes in a coordinate
// operand, so 2 means three bytes and 3 means four. A short operand counts as padded with zeros,
// and the note [1 byte] remembers how much of it was there.
INSTANTIATE_TEST_SUITE_P(Codes, Import, testing::ValuesIn(import_cases),
                         [](const testing::TestParamInfo<ImportCase>& param) {
                             // GoogleTest wants these names unique and made of letters, digits and
                             // underscores.
                             return std::string(param.param.name);
                         });

// Script lines and the stream they export as: the absolute forms become the
// relative opcodes with the same points, and Shift-JIS a JIS X 0208 set.
struct ExportCase {
    // Becomes part of the test's name, so it has to be unique in its table.
    const char* name;
    Lines lines;
    Bytes bytes;
};

void PrintTo(const ExportCase& c, std::ostream* os) {
    *os << c.name;
}

class Export : public testing::TestWithParam<ExportCase> {};

// Absolute points are turned into steps from the point before, so the exporter has to track the
// current point. From (10,10), ARCLA (20,20) (30,10) codes the steps (10,10) and (10,-10); the
// last is C7 CE D6, where y is 111110110, or -10. Text moves the point too: with characters 8
// wide, AB leads from (0,0) to (16,0), and RECTLA (20,4) codes (4,4).
TEST_P(Export, CodesEveryKeyword) {
    const ExportCase& c = GetParam();
    // The cases hold no line that must be refused, so an error here fails the test before the
    // bytes are compared.
    naplps::ExportResult result = export_lines(c.lines);
    EXPECT_TRUE(result.errors.empty()) << (result.errors.empty() ? "" : result.errors[0].text);
    EXPECT_EQ(hex(result.bytes), hex(c.bytes));
}

// A rectangle moves the current point by its width alone: from (0,0), RECTLA (1,1) leaves (1,0),
// so the next corner (2,3) is coded as (1,3). In a colour each byte holds two bits of each of the
// three values. 7 is 111000, 3.5 is 011100 and 0 is 000000, so SETCOLOR 7,3.5,0 begins with the
// bits 10 01 ... taken across: 100 110 = E6, then 110 010 = F2, then C0.
const ExportCase export_cases[] = {
    {"arc_from_the_current_point",
     {"PSETA (10,10)", "ARCLA (20,20) (30,10)"},
     {0xA4, 0xC0, 0xC9, 0xD2, 0xAC, 0xC0, 0xC9, 0xD2, 0xC7, 0xCE, 0xD6}},
    {"set_arc_absolute",
     {"SARCLA (0,0) (1,1) (2,0)"},
     {0xAE, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC9, 0xC7, 0xC7, 0xCF}},
    {"rectangles_from_the_current_point",
     {"PSETA (0,0)", "RECTLA (1,1) (2,3)"},
     {0xA4, 0xC0, 0xC0, 0xC0, 0xB0, 0xC0, 0xC0, 0xC9, 0xC0, 0xC0, 0xCB}},
    {"set_rectangle_absolute_corner",
     {"SRECTFA (1,1) (3,4)"},
     {0xB3, 0xC0, 0xC0, 0xC9, 0xC0, 0xC0, 0xD3}},
    {"polygon_from_the_current_point",
     {"PSETA (1,1)", "POLYFA (2,1) (2,2)"},
     {0xA4, 0xC0, 0xC0, 0xC9, 0xB5, 0xC0, 0xC0, 0xC8, 0xC0, 0xC0, 0xC1}},
    {"set_polygon_absolute",
     {"SPOLYLA (1,1) (2,1) (2,2)"},
     {0xB6, 0xC0, 0xC0, 0xC9, 0xC0, 0xC0, 0xC8, 0xC0, 0xC0, 0xC1}},
    // The language's fourth SARC point is absolute; the standard wants it
    // relative to the third.
    {"set_arc_spline_point_made_relative",
     {"SARCL (0,0) (1,1) (1,0) (4,2)"},
     {0xAE, 0xC0, 0xC0, 0xC0, 0xC0, 0xC0, 0xC9, 0xC0, 0xC0, 0xC8, 0xC0, 0xC0, 0xD1}},
    {"rectangles_after_text",
     {"TEXT 0,0,0,0,0,0,(8,8)", "PSETA (0,0)", "TYPE \"AB", "RECTLA (20,4)"},
     {0xA2, 0xC0, 0xC0, 0xC0, 0xC9, 0xC0, 0xA4, 0xC0, 0xC0, 0xC0, 0x41, 0x42, 0xB0, 0xC0, 0xC0,
      0xE4}},
    {"shift_jis_text_as_jis_x_0208",
     {"TYPE \"\x88\x9F"
      "A"},
     {0x1B, 0x24, 0x42, 0x30, 0x21, 0x1B, 0x28, 0x42, 0x41}},
    {"half_width_katakana_as_jis_x_0201", {"TYPE \"\xB1"}, {0x1B, 0x28, 0x49, 0x31}},
    {"colours_in_half_steps", {"SETCOLOR 7,3.5,0"}, {0xBC, 0xE6, 0xF2, 0xC0}},
    {"seven_bit_coding",
     {"* [7-bit]", "SETCOLOR 0,0,0", "TYPE \"A", "END"},
     {0x0E, 0x3C, 0x40, 0x40, 0x40, 0x0F, 0x41, 0x1B, 0x45}},
    {"graphic_mode_header",
     {"CAN", "NSR", "RESET 7,3,1,1,1,1,1,1,1", "DOMAIN 0,2,0,(0,0)"},
     {0x18, 0x1F, 0xA0, 0xFF, 0xFF, 0xA1, 0xC8, 0xC0, 0xC0, 0xC0}},
    {"define_menu_lines",
     {"DEFMACRO 0x41", "END", "MACRO 0x41", "TEXTURE 0,0,0,(8,12)", "DEFTEXTURE 0x43",
      "BLINK 0,4,0,0"},
     {0x80, 0x41, 0x85, 0x1B, 0x2A, 0x7A, 0x19, 0x41, 0xA3, 0xC0,
      0xC0, 0xC9, 0xC4, 0x84, 0x43, 0xBF, 0xC0, 0xC4, 0xC0, 0xC0}},
    // Comments and aid lines are not picture: they are left out.
    {"wait_as_graphic_mode_writes_it", {"WAIT 5"}, {0xBD, 0xDC, 0xC5}},
    {"comments_and_aid_lines",
     {"* a note", "*) SLINEA (0,0) (1,1)", "APR * carriage return"},
     {0x0D}},
    {"a_nul_ends_an_nsr_before_letters", {"NSR", "TYPE \"AB"}, {0x1F, 0x00, 0x41, 0x42}},
};

// After * [7-bit] the exporter adds the shifts the script does not mention: 0E before drawing
// codes, 0F before text, and ESC with the code less 0x40 for a control such as END, 85 becoming 1B
// 45. In the last case a NUL follows the NSR, because bytes such as 41 42 straight after it would
// be read as a cursor position, as 1F 40 41 is in the import table.
INSTANTIATE_TEST_SUITE_P(Keywords, Export, testing::ValuesIn(export_cases),
                         [](const testing::TestParamInfo<ExportCase>& param) {
                             return std::string(param.param.name);
                         });

// Lines that cannot be coded: an error on their line, and no bytes at all.
struct RefusedCase {
    const char* name;
    Lines lines;
    // Counted from 1, like the `where` of an error.
    size_t line;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
    *os << c.name;
}

class Refused : public testing::TestWithParam<RefusedCase> {};

// Lines before the refused one may be codable, as in the first two cases, yet their bytes are not
// returned either: the caller gets the whole stream or nothing.
TEST_P(Refused, IsAnErrorOfItsLineAndWritesNothing) {
    const RefusedCase& c = GetParam();
    naplps::ExportResult result = export_lines(c.lines);
    ASSERT_FALSE(result.errors.empty());
    EXPECT_EQ(result.errors[0].where, c.line);
    EXPECT_TRUE(result.bytes.empty());
}

// With three-byte operands a coordinate or step lies between -256 and 255. So 300 is refused, and
// so is the step from 200 to -100: each point would fit, but the difference of -300 does not. The
// value 0.5 needs a fourth byte, and without a DOMAIN line there is none that could be widened.
const RefusedCase refused_cases[] = {
    {"point_outside_the_unit_screen_range", {"PSETA (0,0)", "PSETA (300,0)"}, 2},
    {"displacement_too_long", {"PSETA (200,0)", "ARCLA (-100,0)"}, 2},
    {"finer_than_a_default_domain", {"PSETA (0.5,0)"}, 1},
    {"colour_of_eight_or_more", {"SETCOLOR 8,0,0"}, 1},
    {"colour_map_address_above_15", {"SELECTCOLOR 16"}, 1},
    {"reset_field_out_of_range", {"RESET 9"}, 1},
    {"aps_without_its_column", {"APS 1"}, 1},
    {"text_without_a_naplps_character", {"TYPE \"a\tb"}, 1},
    {"raw_byte_not_hexadecimal", {"RAW 1B ZZ"}, 1},
    {"texture_mask_out_of_range", {"DEFTEXTURE 0x45"}, 1},
    {"incremental_moves_not_three_digits", {"INCRLINE (0,0) 111 55555555555555555555"}, 1},
};

INSTANTIATE_TEST_SUITE_P(Lines, Refused, testing::ValuesIn(refused_cases),
                         [](const testing::TestParamInfo<RefusedCase>& param) {
                             return std::string(param.param.name);
                         });

// One half lies below the step of three-byte operands. The fourth byte adds three bits, in
// eighths: E0 carries 100 for x, and 4/8 is 0.5. The DOMAIN line is therefore coded as 0,3,0, and
// its own pel size takes four bytes as well.
TEST(ExportLines, WidensADomainThatCannotCarryTheValuesAfterIt) {
    naplps::ExportResult result = export_lines({"DOMAIN 0,2,0,(0,0)", "PSETA (0.5,0)"});
    ASSERT_TRUE(result.errors.empty());
    EXPECT_EQ(hex(result.bytes),
              hex({0xA1, 0xCC, 0xC0, 0xC0, 0xC0, 0xC0, 0xA4, 0xC0, 0xC0, 0xC0, 0xE0}));
    // The change is reported as a warning on the DOMAIN line, not on the line that needed it, and
    // the stream is still written.
    ASSERT_EQ(result.warnings.size(), 1u);
    EXPECT_EQ(result.warnings[0].where, 1u);
    EXPECT_EQ(import_lines(result.bytes), (Lines{"DOMAIN 0,3,0,(0,0)", "PSETA (0.5,0)"}));
}

// A line that begins with a point and no keyword goes on with the figure above it, so both scripts
// must give one and the same instruction.
TEST(ExportLines, LongPointListsGoOnOverLines) {
    Lines lines{"SPOLYF (0,0) (1,0) (0,1)", "(1,1) (2,2)"};
    Lines one{"SPOLYF (0,0) (1,0) (0,1) (1,1) (2,2)"};
    EXPECT_EQ(hex(export_lines(lines).bytes), hex(export_lines(one).bytes));
}

// Twenty points are too many for one line, and so are 300 letters: TYPE, the blank and the quote
// take 6 of the 254 columns and leave 248. Two lines or more for the figure, one for the note of
// the shift and two for the text give the minimum of five.
TEST(ImportLines, SplitsLongFiguresAndTextOverLinesOfTheScriptsLength) {
    Bytes bytes{0xB7};
    for (int i = 0; i < 20; ++i) bytes.insert(bytes.end(), {0xC0, 0xC0, 0xC1});
    bytes.push_back(0x0F);
    for (int i = 0; i < 300; ++i) bytes.push_back('a');
    Lines lines = import_lines(bytes);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0].substr(0, 7), "SPOLYF ");
    EXPECT_EQ(lines[1].substr(0, 1), "(");
    for (const std::string& line : lines) EXPECT_LE(line.size(), 254u);
    EXPECT_EQ(hex(export_lines(lines).bytes), hex(bytes));
}

// Incomplete endings are kept rather than dropped. The single data byte C1 holds the top three
// bits of each coordinate, 000 and 001; with zeros below, y is 001000000 = 64. The escape sequence
// without its final byte becomes a note of the bytes that did arrive.
TEST(ImportLines, KeepsWhatATruncatedStreamHeld) {
    Bytes cut{0xA4, 0xC8, 0xD7, 0xC4, 0xA9, 0xC1, 0x1B, 0x28};
    EXPECT_EQ(import_lines(cut),
              (Lines{"PSETA (80,60)", "LINER (0,64) * [1 byte]", "* [ESC 2/8]"}));
}

// The BYTE sample (BYTE magazine, February 1983, the picture decoded in its
// NAPLPS article): 7-bit, with short SET COLOR and TEXT operands and two NUL
// bytes at its end.
const Bytes byte_1983 = {
    0x0e, 0x3c, 0x49, 0x20, 0x50, 0x3c, 0x64, 0x23, 0x40, 0x37, 0x49, 0x60, 0x40, 0x48, 0x60, 0x40,
    0x48, 0x42, 0x40, 0x46, 0x46, 0x40, 0x60, 0x40, 0x40, 0x40, 0x46, 0x47, 0x40, 0x6a, 0x60, 0x3c,
    0x52, 0x23, 0x44, 0x24, 0x48, 0x57, 0x44, 0x31, 0x40, 0x7c, 0x40, 0x25, 0x78, 0x44, 0x60, 0x3c,
    0x40, 0x35, 0x40, 0x61, 0x47, 0x47, 0x66, 0x41, 0x25, 0x47, 0x55, 0x64, 0x0f, 0x48, 0x6f, 0x75,
    0x73, 0x65, 0x0e, 0x3c, 0x6d, 0x24, 0x42, 0x68, 0x47, 0x0f, 0x42, 0x49, 0x52, 0x44, 0x53, 0x0e,
    0x2f, 0x41, 0x77, 0x50, 0x47, 0x47, 0x64, 0x47, 0x47, 0x54, 0x2d, 0x40, 0x40, 0x54, 0x40, 0x40,
    0x76, 0x23, 0x40, 0x25, 0x40, 0x49, 0x4a, 0x2d, 0x47, 0x47, 0x64, 0x47, 0x47, 0x54, 0x2d, 0x40,
    0x40, 0x54, 0x40, 0x40, 0x76, 0x24, 0x52, 0x70, 0x3c, 0x7f, 0x2d, 0x78, 0x78, 0x66, 0x40, 0x48,
    0x5b, 0x2d, 0x40, 0x48, 0x47, 0x47, 0x47, 0x75, 0x2d, 0x40, 0x51, 0x49, 0x47, 0x45, 0x44, 0x2d,
    0x7f, 0x6f, 0x5b, 0x78, 0x68, 0x7b, 0x35, 0x40, 0x41, 0x79, 0x40, 0x48, 0x74, 0x47, 0x56, 0x4d,
    0x25, 0x78, 0x62, 0x54, 0x0f, 0x43, 0x4c, 0x4f, 0x55, 0x44, 0x0e, 0x3c, 0x6d, 0x25, 0x47, 0x44,
    0x6a, 0x23, 0x42, 0x29, 0x7f, 0x75, 0x74, 0x25, 0x40, 0x52, 0x62, 0x23, 0x41, 0x29, 0x7f, 0x75,
    0x74, 0x23, 0x40, 0x25, 0x40, 0x52, 0x67, 0x29, 0x7f, 0x75, 0x74, 0x25, 0x40, 0x52, 0x60, 0x22,
    0x4c, 0x0f, 0x52, 0x41, 0x49, 0x4e, 0x0e, 0x22, 0x40, 0x3c, 0x40, 0x24, 0x40, 0x40, 0x40, 0x35,
    0x50, 0x46, 0x42, 0x40, 0x51, 0x66, 0x40, 0x50, 0x60, 0x7f, 0x6d, 0x76, 0x77, 0x62, 0x72, 0x24,
    0x50, 0x42, 0x44, 0x0f, 0x52, 0x4f, 0x41, 0x44, 0x0e, 0x22, 0x40, 0x40, 0x40, 0x4a, 0x64, 0x24,
    0x4a, 0x45, 0x47, 0x0f, 0x46, 0x69, 0x67, 0x75, 0x72, 0x65, 0x20, 0x31, 0x0e, 0x3c, 0x76, 0x24,
    0x42, 0x7e, 0x78, 0x0f, 0x46, 0x69, 0x67, 0x75, 0x72, 0x65, 0x20, 0x31, 0x00, 0x00};

TEST(Byte1983, ImportsAsKeywordsWithoutRawAndComesBack) {
    Lines lines = import_lines(byte_1983);
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0], "* [7-bit]");
    // The single operand byte 49 is 001 001: the third value gets the bits 1 and 1, so 110 = 6,
    // and the others stay 0. The shift before it needs no note, since the exporter puts it in by
    // itself.
    EXPECT_EQ(lines[1], "SETCOLOR 0,0,6 * [1 byte]");
    EXPECT_EQ(lines[2], "RESET 2,0,0");
    // The first operand is 49 60 40. Its low bits are 001 001, 100 000 and 000 000, which gives x
    // 001100000 = 96 and y 001000000 = 64.
    EXPECT_EQ(lines[5], "SPOLYF (96,64) (96,0) (64,16) (0,-80) (-256,0) (0,55) (44,16)");
    EXPECT_EQ(lines.back(), "* [NUL NUL]");
    // Everything in this picture has a keyword or a note of its own; a RAW line would mean that
    // the importer had given up on an instruction.
    for (const std::string& line : lines) EXPECT_NE(line.substr(0, 3), "RAW") << line;
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "TYPE \"House"), 1);
    EXPECT_EQ(hex(export_lines(lines).bytes), hex(byte_1983));
}

// Any bytes at all come back as they were, and their script imports as
// itself again.
TEST(RoundTrip, RandomStreamsComeBackByteForByte) {
    // The fixed seed makes the streams the same in each run, so a failure can be repeated. Lengths
    // go from 0 to 199 and include the empty stream.
    std::mt19937 random(1983);
    for (int n = 0; n < 300; ++n) {
        Bytes bytes(random() % 200);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
        Lines lines = import_lines(bytes);
        naplps::ExportResult back = export_lines(lines);
        // Checked before the bytes, because a refused script returns none and the comparison would
        // hide the reason. ASSERT stops at the first stream that fails.
        ASSERT_TRUE(back.errors.empty()) << hex(bytes);
        ASSERT_EQ(hex(back.bytes), hex(bytes));
    }
}

// The second argument asks for the 7-bit form, where a C1 control is ESC and the code less 0x40:
// CURSOR OFF, 9D, becomes 1B 5D. A keyword line gives no bytes, even with a comment after it,
// since an ordinary comment is not a note.
TEST(LineBytes, GivesTheBytesOfRawLinesAndNotes) {
    EXPECT_EQ(naplps::line_bytes("RAW 1B 28 42", false), (Bytes{0x1B, 0x28, 0x42}));
    EXPECT_EQ(naplps::line_bytes("* [SI NUL]", false), (Bytes{0x0F, 0x00}));
    EXPECT_EQ(naplps::line_bytes("* [CURSOR OFF]", true), (Bytes{0x1B, 0x5D}));
    EXPECT_EQ(naplps::line_bytes("LINER (1,1) * a comment", false), Bytes{});
}

// What a renderer draws for the instructions import keeps as RAW: the
// nearest keyword lines (the last instruction of each stream).
struct DrawingCase {
    const char* name;
    // The earlier instructions are there to set the state, such as the DOMAIN under which the last
    // one is decoded.
    Bytes stream;
    Lines lines;
};

void PrintTo(const DrawingCase& c, std::ostream* os) {
    *os << c.name;
}

class DrawingLines : public testing::TestWithParam<DrawingCase> {};

// Unlike an import, this may lose something: the result is for drawing and is not meant to come
// back as the same bytes.
TEST_P(DrawingLines, SayTheInstructionAsNearAsTheLanguageCan) {
    const DrawingCase& c = GetParam();
    const std::vector<naplps::Instruction> all = naplps::decode(c.stream);
    // all.back() needs at least one instruction, so an empty result has to end the test here.
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(naplps::drawing_lines(all.back()), c.lines) << hex(c.stream);
}

const DrawingCase drawing_cases[] = {
    // DOMAIN 0,4,0: 14 fraction bits, finer than the script's; x is 1/2 and
    // 1/16384.
    {"FinerThanTheGrid", {0xA1, 0xD0, 0xA4, 0xD0, 0xC0, 0xC0, 0xC0, 0xC8}, {"PSETA (128,0)"}},
    // 3-D: x 1/2, y 1/4 and a Z.
    {"ZDropped", {0xA1, 0xE8, 0xA4, 0xD0, 0xC8, 0xC1}, {"PSETA (128,64)"}},
    // FIELD with a byte after its two operands, reserved.
    {"ReservedBytesDropped",
     {0xB8, 0xC0, 0xC0, 0xC0, 0xD1, 0xC0, 0xC0, 0xC0},
     {"FIELD (0,0) (128,64)"}},
    {"ControlOfTheOtherCoding", {0x1B, 0x48}, {"REVERSEVIDEO"}},
    {"Character", {0x41}, {"TYPE \"A"}},
    {"MosaicAfterSingleShift", {0x1D, 0x21}, {"MOSAIC 0x21"}},
    {"DataAloneDrawsNothing", {0xC0}, {}},
};

// In the case with three dimensions a data byte holds two bits for each of x, y and z. D0 C8 C1 is
// 01 00 00, 00 10 00, 00 00 01, so x is 010000, y is 001000 and z is 000001. With five fraction
// bits x is 16/32 and y 8/32, which the script writes as 128 and 64 of 256. A data byte without an
// opcode gives no line at all.
INSTANTIATE_TEST_SUITE_P(Instructions, DrawingLines, testing::ValuesIn(drawing_cases),
                         [](const testing::TestParamInfo<DrawingCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(RawInstructions, DecodeEachRawLineInTheStreamsStateThere) {
    // raw_instructions does not take a list: it takes a function that passes it the lines one
    // after another. This wrapper makes one from a list.
    auto of = [](const Lines& lines) {
        return naplps::raw_instructions([&](const std::function<void(std::string_view)>& line) {
            for (const std::string& l : lines) line(l);
        });
    };
    // The DOMAIN line before sets 4-byte operands.
    auto domain = of({"DOMAIN 0,3,0", "LINER (1,1)", "RAW A4 C0 C0 C0 C1"});
    // Keyword lines change the state but give no entry of their own; the result holds what the RAW
    // lines decode to, with line numbers counted from 1.
    ASSERT_EQ(domain.size(), 1u);
    EXPECT_EQ(domain[0].line, 3);
    // The code is stored without the high bit: A4 in eight bits is 24.
    EXPECT_EQ(domain[0].in.code, 0x24);
    EXPECT_EQ(domain[0].in.domain.multi, 4);
    // After SO in 7 bits, column 2 holds the PDIs; after SI, text.
    auto shifted = of({"* [7-bit]", "* [SO]", "RAW 24 40 40 40", "* [SI]", "RAW 24"});
    ASSERT_EQ(shifted.size(), 2u);
    EXPECT_EQ(shifted[0].in.kind, naplps::Kind::pdi);
    EXPECT_EQ(shifted[1].line, 5);
    EXPECT_EQ(shifted[1].in.kind, naplps::Kind::character);
    // 1G is not hexadecimal; such a line is passed over without an entry.
    EXPECT_TRUE(of({"LINER (1,1)", "RAW 1G"}).empty());
}

// A script is known by its keyword and comment lines, and neither CR LF nor a closing 1A changes
// that. An empty text does not count as a stream, while plain words do, since they are not script
// lines but are valid NAPLPS text.
TEST(IsNaplps, TellsAStreamFromAScript) {
    auto of = [](std::string_view text) {
        return naplps::is_naplps({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
    };
    EXPECT_FALSE(of("CAN\r\nNSR\r\nLINER (1,1)\r\n\x1A"));
    EXPECT_FALSE(of("* a comment\nRAW 1B 28 42\n"));
    EXPECT_FALSE(of(""));
    EXPECT_TRUE(of("\x0e\x3c\x49"));
    EXPECT_TRUE(of("\xa1\xc8\xc0\xc0\xc9"));
    EXPECT_TRUE(of("Hello, world"));
}

struct CommentCase {
    const char* line;
    // Offset of the star that opens the comment, or npos when the line has none.
    size_t star;
};

// The star needs no blank before it: in LINER*x the comment starts at 5. After TYPE, a blank and a
// quote, a star is part of the text. Without the blank, TYPE"a*b is not read as a text line and
// its star at 6 does open a comment.
TEST(CommentStart, FollowsTheTokenizer) {
    const CommentCase cases[] = {
        {"LINER (1,1) * note", 12},
        {"TYPE \"a*b", std::string::npos},
        {"LINER*x", 5},
        {"-*x", 1},
        {"TYPE\"a*b", 6},
        {"*) SLINEA (0,0)", 0},
        {"SETCOLOR 1,2,3", std::string::npos},
    };
    for (const CommentCase& c : cases) EXPECT_EQ(naplps::comment_start(c.line), c.star) << c.line;
}

TEST(Notes, ReadOnlyWhatTheyWrite) {
    // The strings start with a blank because parse_note gets what follows the star.
    for (const char* text : {" [SI]", " [NUL NUL]", " [ESC 2/8 4/2]", " [WORD WRAP OFF]",
                             " [DEFT MACRO 0x41]", " [3 bytes]", " [7-bit]", " [LS2R]"}) {
        auto items = naplps::parse_note(text);
        ASSERT_TRUE(items) << text;
        std::string back = " [";
        // Items are joined by one blank, though an item such as WORD WRAP OFF has blanks inside,
        // so the parser cannot simply split at them. Writing the items back must give the very
        // text that was read.
        for (size_t i = 0; i < items->size(); ++i) {
            if (i) back += " ";
            naplps::append_note_item(back, (*items)[i]);
        }
        EXPECT_EQ(back + "]", text);
    }
    // What is refused here is an ordinary comment to the exporter and adds no bytes, so loose
    // matching would turn a user's remark into codes.
    for (const char* text :
         {" a comment", " [SI", " [SOME THING]", " [ESC 9/9]", " [WAIT 10]", "[DEFT MACRO 0x10]"})
        EXPECT_FALSE(naplps::parse_note(text)) << text;
}

TEST(Decoder, NsrResetsTheDesignationsAndTheDomain) {
    Bytes bytes{0x1B, 0x29, 0x7D, 0xA1, 0xCC, 0x1F, 0xA4};
    std::vector<naplps::Instruction> in = naplps::decode(bytes);
    // The designation takes three bytes and the other four bytes are one instruction each. Under
    // the default sets A1 CC would be a single DOMAIN, so the count alone shows that the mosaic
    // set took effect.
    ASSERT_EQ(in.size(), 5u);
    EXPECT_EQ(in[0].kind, naplps::Kind::designation);
    EXPECT_EQ(in[0].set, naplps::GSet::mosaic);
    // With G1 a mosaic set, A1 is a mosaic character and CC one more; after
    // NSR G1 is the PDI set again.
    EXPECT_EQ(in[1].kind, naplps::Kind::character);
    EXPECT_EQ(in[1].set, naplps::GSet::mosaic);
    EXPECT_EQ(in[3].kind, naplps::Kind::control);
    EXPECT_EQ(in[4].kind, naplps::Kind::pdi);
}

TEST(Decoder, AStoredMacroLeavesTheCodeTablesAsItFoundThem) {
    // A DEF MACRO's shift out is stored, not done: the text after END is text.
    Bytes bytes{0x1B, 0x40, 0x41, 0x0E, 0x1B, 0x45, 0x41};
    std::vector<naplps::Instruction> in = naplps::decode(bytes);
    // The four are DEF MACRO with its name, the stored shift, END and the letter. Had the shift
    // been carried out, the last 41 would not be a character of the primary set.
    ASSERT_EQ(in.size(), 4u);
    EXPECT_EQ(in[3].kind, naplps::Kind::character);
    EXPECT_EQ(in[3].set, naplps::GSet::primary);
}

TEST(Operands, DecodeAndEncodeEachKind) {
    naplps::Domain d;
    // Bare six-bit values, without the column bits they have in a stream. The second operand is
    // 000 000, 000 001, 111 000, so x is 000000111 = 7 and y is 000001000 = 8. The results are
    // whole numbers of 1/256 steps.
    Bytes data{0x3F, 0x3F, 0x3F, 0x00, 0x01, 0x38};
    std::vector<naplps::Operand> ops = naplps::operands_of(0x24, d, data);
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_EQ(ops[0].v[0], -1);
    EXPECT_EQ(ops[0].v[1], -1);
    EXPECT_EQ(ops[1].v[0], 0b000000111);
    EXPECT_EQ(ops[1].v[1], 0b000001000);
    Bytes back;
    // Encoding under the same domain must use three bytes for each operand again, or the data
    // would not match.
    for (const naplps::Operand& o : ops) naplps::encode_operand(o, d, back);
    EXPECT_EQ(back, data);
}

} // namespace
