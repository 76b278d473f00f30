/*
 * Checks how picture scripts are cut into words, numbers and strings, and what is looked up from
 * them: points, keywords, lines that set attributes and the start of a figure. The reader can go
 * through a line's characters or through its decoded form, and many tests read the same lines both
 * ways and demand equal results. A reading starts by giving the reader a range of lines, after
 * which tokens or characters are taken until the end is reported. The line flags and the setting
 * for showing aid lines decide which text is seen.
 */
#include "case_names.hpp"
#include "picture/attribute_commands.hpp"
#include "picture/attribute_lines.hpp"
#include "picture/keywords.hpp"
#include "picture/line_forms.hpp"
#include "picture/script_reader.hpp"
#include "picture/unit.hpp"
#include "test_console.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The tokens of the buffer's lines 1 to last, one "type:text" each, as the
// characters read (the token buffer holds every token's text then).
std::vector<std::string> tokens_of(TestApp& t) {
    t.app.reader.forms = nullptr;
    reader_start_lines(t.in(), 1, t.app.buffer.last_line, ReadDirection::forward, ReadLines::all,
                       0);
    std::vector<std::string> out;
    for (Token k; (k = read_token(t.app.reader)) != Token::end;)
        out.push_back(std::to_string(static_cast<int>(k)) + ":" + t.app.reader.token.data());
    return out;
}

std::vector<std::string> tokens_of(const std::string& script, int16_t aid_display = 1) {
    TestApp t(Lines{script});
    t.app.settings.aid_line_display = aid_display;
    return tokens_of(t);
}

// What the handlers take of each token of lines 1 to last, and where the
// reader stands after it, read through the line forms or, without them, the
// characters.
std::vector<std::string> readings_of(TestApp& t, bool decoded, int16_t after_boundary = 0) {
    // Records the reader's line and colour class as well as the value, so the two ways of reading
    // must also leave the reader in the same place after every token.
    ScriptReader& r = t.app.reader;
    r.forms = decoded ? &t.app.line_forms : nullptr;
    reader_start_lines(t.in(), 1, t.app.buffer.last_line, ReadDirection::forward, ReadLines::all,
                       after_boundary);
    std::vector<std::string> out;
    for (Token k; (k = read_token(r)) != Token::end;) {
        std::string s = std::to_string(static_cast<int>(k)) + " line " + std::to_string(r.line) +
                        " class " + std::to_string(r.colour_class) + ": ";
        // An unknown word becomes "?", since this reading compares keywords and not spelling.
        if (k == Token::word) s += token_keyword(r) ? token_keyword(r)->name : "?";
        // A number is taken in the three ways offered here, as an integer, as a coordinate in
        // units and as a colour level, because each has its own conversion.
        if (k == Token::number)
            s += std::to_string(token_integer(r)) + " " + std::to_string(token_unit(r)) + " " +
                 std::to_string(token_colour_level(r));
        if (k == Token::string) s += r.token.data();
        out.push_back(s);
    }
    return out;
}

using Tokens = std::vector<std::string>;

struct TokenCase {
    const char* script;
    int16_t aid_display;
    Tokens tokens; // 0 word, 1 number, 2 string
};

// What the test list shows of a case.
void PrintTo(const TokenCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.script);
}

class Tokenizer : public testing::TestWithParam<TokenCase> {};

TEST_P(Tokenizer, CutsTextIntoTokens) {
    const TokenCase& c = GetParam();
    EXPECT_EQ(tokens_of(c.script, c.aid_display), c.tokens) << c.script;
}

// A minus counts only right before a digit at the start of a number: 0.5-0.25 gives 0.5 and 0.25,
// and -.5 gives 5. A string runs to the end of its line, closing quote included, but a quote
// directly after a word only ends that word. The marker *) is skipped even inside a word when aid
// lines show, and otherwise hides the rest of the line. A * alone starts a note.
INSTANTIATE_TEST_SUITE_P(
    Cases, Tokenizer,
    testing::Values(
        TokenCase{"pseta (.5,.25)\n", 1, {"0:PSETA", "1:.5", "1:.25"}},
        TokenCase{"LINER (0.5,-0.25)\n", 1, {"0:LINER", "1:0.5", "1:-0.25"}},
        TokenCase{"LINER (0.5-0.25)\n", 1, {"0:LINER", "1:0.5", "1:0.25"}},
        TokenCase{"-.5\n", 1, {"1:5"}}, TokenCase{"--3\n", 1, {"1:3"}},
        TokenCase{"TYPE \"AB\"\n", 1, {"0:TYPE", "2:AB\""}},
        TokenCase{"TYPE\"AB C\n", 1, {"0:TYPE", "0:AB", "0:C"}},
        TokenCase{"TYPE \"a*b\" x\n", 1, {"0:TYPE", "2:a*b\" x"}},
        TokenCase{"*) LINER (1,1)\n", 0, {}},
        TokenCase{"*) LINER (1,1)\n", 1, {"0:LINER", "1:1", "1:1"}},
        TokenCase{"LI*)NER 12*)34\n", 1, {"0:LINER", "1:1234"}},
        TokenCase{"LI*)NER 12\n", 0, {"0:LI"}},
        TokenCase{"LINER (1,1) * this is a note\n", 1, {"0:LINER", "1:1", "1:1"}},
        TokenCase{"LINER (1,1) *x) 2\n", 1, {"0:LINER", "1:1", "1:1"}},
        TokenCase{"XYZ 1,2 LINER (1,1)\n", 1, {"0:XYZ", "1:1", "1:2", "0:LINER", "1:1", "1:1"}},
        TokenCase{"PSETA1 0x41 1.5.2\n", 1, {"0:PSETA1", "1:0X41", "1:1.5.2"}},
        TokenCase{"a\x82\xa0"
                  "b \"\x82\xa0\"\n",
                  1,
                  {"0:A", "0:B", "2:\x82\xa0\""}},
        TokenCase{"1-2\n", 1, {"1:1", "1:2"}}, TokenCase{"A\nB\nC\n", 1, {"0:A", "0:B", "0:C"}},
        TokenCase{"TYPE \"x\nLINEA 1\n", 1, {"0:TYPE", "2:x", "0:LINEA", "1:1"}},
        TokenCase{"- \n-", 1, {}}),
    PrintedName());

// Runs the same cases through both ways of reading, so a script added to the list above is covered
// here too.
TEST_P(Tokenizer, DecodedLinesReadAsTheirCharacters) {
    const TokenCase& c = GetParam();
    TestApp t(Lines{c.script});
    t.app.settings.aid_line_display = c.aid_display;
    EXPECT_EQ(readings_of(t, true, 1), readings_of(t, false, 1)) << c.script;
}

// What only a range shows: the line a token is read on, the class of the next
// line taken with a word read to the end of its text (a piece of a long line,
// a note right after it), hidden lines, numbers that no integer gives.
TEST(DecodedLines, ReadAsTheirCharactersAcrossLines) {
    const char* const scripts[] = {
        "SLINEA (1,1) (2,2)* note\nLINER (3,3)\n",
        "LINEA*\nLINER (1,1)\n*) LINEA (2,2)\n",
        "SETCOLOR 1,3.5,7 -4.25,99999,1e3\nRECTF (1.125,-.5) (0x7,-)\n",
        "TYPE \"a \"*) b\" \nFIELD (1,1) (2,2)\n",
    };
    // Both settings are tried, because the text after *) is there to read in one and not in the
    // other.
    for (const char* script : scripts)
        for (int16_t aid = 0; aid <= 1; ++aid) {
            TestApp t(Lines{script});
            t.app.settings.aid_line_display = aid;
            EXPECT_EQ(readings_of(t, true, 1), readings_of(t, false, 1)) << script;
        }
    // The loop stops at 6 + 37 * 8 = 302 characters, and LINER follows without a space, so the
    // word begins far beyond the 255 characters a token can hold.
    std::string long_line = "SLINEA";
    while (long_line.size() < 300) long_line += " (12,34)";
    TestApp t(Lines{"LINEA (1,1)\n" + long_line + "LINER\nPOLYL (5,5)\n"});
    line_record(t.app.buffer, 1)->flags |= line_flag_hidden;
    EXPECT_EQ(readings_of(t, true, 2), readings_of(t, false, 2));
}

// A number's values from its decoded form are those its text gives: every
// whole number of up to five digits either side of zero, and longer ones.
TEST(DecodedLines, NumbersKeepTheValuesOfTheirText) {
    // Values too large for 16 bits, one just past 32 bits, fractions, and digits followed by
    // letters.
    std::vector<std::string> numbers = {"123456", "-987654321", "4294967296", "1.5", ".75", "12AB"};
    // Going on past 32767 makes the values that overflow 16 bits agree as well, on both sides of
    // zero.
    for (int n = 0; n <= 99999; ++n) {
        numbers.push_back(std::to_string(n));
        numbers.push_back("-" + std::to_string(n));
    }
    std::vector<FormToken> form;
    for (const std::string& number : numbers) {
        // The same vector serves every number, so form[0] is right only if decoding starts the
        // list afresh.
        decode_line(number + "\n", true, form);
        ASSERT_FALSE(form.empty()) << number;
        const char* p = number.c_str();
        ASSERT_EQ(form[0].value, text_to_int16(number.c_str())) << number;
        ASSERT_EQ(form_unit(form.data()), unit_from_text(p)) << number;
        ASSERT_EQ(form_colour(form.data()), colour_level(number.c_str())) << number;
    }
}

// A line is decoded again whenever its text changes, however it changes and
// whatever record it then lives in.
TEST(DecodedLines, FollowEveryChangeOfTheText) {
    TestApp t(Lines{"LINEA (1,1)\nLINEA (2,2)\n"});
    TextBuffer& tb = t.app.buffer;
    // This first reading has the lines decoded before they change. Without it there would be no
    // older form that could wrongly be used later.
    EXPECT_EQ(readings_of(t, true), readings_of(t, false));
    tb.current_line = 2;
    // With the length unchanged, only the text itself tells that the line is a different one.
    replace_current_line(tb, "LINER (3,3)\n"); // the same length
    EXPECT_EQ(readings_of(t, true), readings_of(t, false));
    delete_lines(tb, 1, 2);
    insert_lines(tb, "POLYL (4,4)\nRECTL (5,5)\n"); // in the records given back
    EXPECT_EQ(readings_of(t, true), readings_of(t, false));
    // The setting changes together with the text: with aid lines off, a line that begins with *)
    // must give no tokens in either reading.
    t.app.settings.aid_line_display = 0;
    replace_current_line(tb, "*) LINEA (6,6)\n");
    EXPECT_EQ(readings_of(t, true), readings_of(t, false));
}

TEST(ReadChar, GivesNewlineBetweenLinesAndEndAfterTheLast) {
    TestApp t(Lines{"a\nb\nc\n"});
    reader_start_lines(t.in(), 1, 3, ReadDirection::forward, ReadLines::all, 0);
    std::string seen;
    for (int16_t c; (c = read_char(t.app.reader)) != -1;) seen += static_cast<char>(c);
    // Each line's own "\n" and then the "\n" of moving on.
    EXPECT_EQ(seen, "a\n\nb\n\nc\n");
    EXPECT_EQ(read_char(t.app.reader), -1); // stays at the end
}

TEST(ReadChar, HiddenLineGivesOnlyTheNewline) {
    TestApp t(Lines{"a\nb\nc\n"});
    line_record(t.app.buffer, 2)->flags |= line_flag_hidden;
    reader_start_lines(t.in(), 1, 3, ReadDirection::forward, ReadLines::all, 0);
    std::string seen;
    for (int16_t c; (c = read_char(t.app.reader)) != -1;) seen += static_cast<char>(c);
    EXPECT_EQ(seen, "a\n\n\nc\n");
}

TEST(ReadChar, ColourClassFollowsTheAfterBoundaryAndTheAidMarker) {
    TestApp t(Lines{"A\nB *) C\nD\n"});
    ScriptReader& r = t.app.reader;
    reader_start_lines(t.in(), 1, 3, ReadDirection::forward, ReadLines::all, 2);
    std::vector<int> classes;
    while (read_token(r) != Token::end) classes.push_back(r.colour_class);
    // The word ends at the character after it, read under the next line's class.
    EXPECT_EQ(classes, (std::vector<int>{0, 0, 2, 1}));
}

TEST(ReadChar, ArrivingAtLineOneResetsThePictureState) {
    TestApp t(Lines{"A\nB\n"});
    t.app.picture.current_index = 3;
    t.app.picture.current_x = 99;
    reader_start_lines(t.in(), 1, 2, ReadDirection::forward, ReadLines::all, 0);
    EXPECT_EQ(t.app.picture.current_index, 7);
    EXPECT_EQ(t.app.picture.current_x, 99); // the current point is kept
    // Changed again so that the second reset can be seen.
    t.app.picture.current_index = 3;
    reader_start_lines(t.in(), 2, 1, ReadDirection::backward, ReadLines::all,
                       0); // backward onto line 1
    while (read_char(t.app.reader) != -1) {
    }
    EXPECT_EQ(t.app.picture.current_index, 7);
}

TEST(ReadPoint, NeedsTwoNumbers) {
    TestApp t(Lines{"1,2 3 LINEA 4\n"});
    ScriptReader& r = t.app.reader;
    reader_start_lines(t.in(), 1, 1, ReadDirection::forward, ReadLines::all, 0);
    int16_t x = -1, y = -1;
    EXPECT_EQ(read_point(r, x, y), Token::number);
    // Coordinates are held in 32nds of a unit: 1 becomes 32 and 2 becomes 64.
    EXPECT_EQ(x, 32);
    EXPECT_EQ(y, 64);
    // The 3 is followed by a word, so no point comes about: x and y keep their values, and the
    // word stays the current token for the caller to handle.
    EXPECT_EQ(read_point(r, x, y), Token::word);
    EXPECT_EQ(x, 32); // the lone 3 is dropped
    EXPECT_STREQ(token_keyword(r)->name, "LINEA");
    // The 4 has no partner before the text ends, so the end is reported instead of a number.
    EXPECT_EQ(read_point(r, x, y), Token::end);
}

TEST(Tokenizer, LongWordsAndStringsStayInTheTokenBuffer) {
    std::string word(400, 'A');
    std::string string(400, 'b');
    TestApp t(Lines{word + "\n\"" + string + "\n"});
    ScriptReader& r = t.app.reader;
    r.forms = nullptr; // the words' text too
    reader_start_lines(t.in(), 1, 2, ReadDirection::forward, ReadLines::all, 0);
    EXPECT_EQ(read_token(r), Token::word);
    // The token keeps its first 255 characters. The other 145 are read and dropped, as the next
    // token is the string and not the rest of the word.
    EXPECT_EQ(std::strlen(r.token.data()), 255u);
    EXPECT_EQ(read_token(r), Token::string);
    EXPECT_EQ(std::strlen(r.token.data()), 255u);
    EXPECT_EQ(read_token(r), Token::end);
}

TEST(KeywordTable, IsSortedAndComplete) {
    auto table = keyword_table();
    // A new keyword needs this count raised and a place in strcmp order. The comparison below is
    // strict, so a name entered twice fails too.
    ASSERT_EQ(table.size(), 79u);
    for (size_t i = 1; i < table.size(); ++i)
        EXPECT_LT(std::strcmp(table[i - 1].name, table[i].name), 0) << table[i].name;
    for (const Keyword& k : table) EXPECT_EQ(find_keyword(k.name), &k) << k.name;
}

struct KeywordCase {
    const char* name;
    bool found;
    int kind;
    int flags;
};

// Near misses must fail: a name cut short, one with something added, and lower case. Words from a
// script still match, because the reader turns them into capitals first.
TEST(KeywordTable, FindsOnlyExactNames) {
    const KeywordCase cases[] = {
        {"ARCF", true, 3, 1},
        {"ARCFA", true, 3, 0},
        {"ARCL", true, 2, 1},
        {"PSETA", true, 0, 4},
        {"SARCF", true, 3, 5},
        {"FIELD", true, 10, 5},
        {"TYPE", true, 8, 0},
        {"RESET", true, 0, 2},
        {"UNDERLINESTOP", true, 0, 2},
        {"APB", true, 0, 2},
        {"POINTR", true, 9, 1},
        {"SRECTFA", true, 5, 4},
        {"PSET", false, 0, 0},
        {"PSETA1", false, 0, 0},
        {"pseta", false, 0, 0},
        {"", false, 0, 0},
        {"ZZZ", false, 0, 0},
        {"\xff", false, 0, 0},
        {"UNDERLINESTARTS", false, 0, 0},
        {"UNDERLINESTOPSTOP", false, 0, 0},
    };
    for (const KeywordCase& c : cases) {
        const Keyword* k = find_keyword(c.name);
        ASSERT_EQ(k != nullptr, c.found) << c.name;
        // Names that should not be found have no kind or flags to compare.
        if (!k) continue;
        EXPECT_EQ(k->kind, c.kind) << c.name;
        EXPECT_EQ(k->flags, c.flags) << c.name;
    }
}

// The keyword may stand anywhere on the line and in either case, but not in a string, in a note or
// as part of a longer word such as RESET7.
TEST(AttributeLines, FlagsLinesWithStateKeywords) {
    const std::pair<const char*, bool> cases[] = {
        {"RESET 7,3,1,1,1,1,1,1,1\n", true},
        {"LINEA (1,1) texture 1\n", true},
        {"LINEA (1,1)\n", false},
        {"CAN\n", true},
        {"TYPE \"RESET\"\n", false},
        {"* RESET\n", false},
        {"RESET7\n", false},
        {"*) NSR\n", true},
        {"", false},
    };
    for (const auto& [line, flagged] : cases)
        EXPECT_EQ(line_has_attribute_command(line, true), flagged) << line;
    // With false, the text behind *) does not count, so the line that was flagged above no longer
    // is.
    EXPECT_FALSE(line_has_attribute_command("*) NSR\n", false));
}

TEST(AttributeLines, StoredLinesAreFlaggedByTheirText) {
    TestApp t(Lines{"NSR\nLINEA 1,1\n"});
    // These calls come before the check of the flags, which looks at what they leave in the
    // record.
    EXPECT_TRUE(is_attribute_line(*line_record(t.app.buffer, 1)));
    EXPECT_FALSE(is_attribute_line(*line_record(t.app.buffer, 2)));
    EXPECT_EQ(line_record(t.app.buffer, 1)->flags, line_flag_attribute); // worked out once
}

TEST(FigureStart, FindsTheNearestAnchorAbove) {
    TestApp t(Lines{"PSETA (1,1)\nLINER (1,1)\nSLINEA (0,0) (1,1)\nLINER (2,2)\nLINER (3,3)\n"});
    EXPECT_EQ(find_figure_start(t.in(), 5, 1), Status::done);
    EXPECT_EQ(t.app.buffer.current_line, 2);
    EXPECT_EQ(find_figure_start(t.in(), 2, 1), Status::done);
    EXPECT_EQ(t.app.buffer.current_line, 0);
    t.app.buffer.current_line = 4;
    EXPECT_EQ(find_figure_start(t.in(), 5, 4), Status::none);
    EXPECT_EQ(find_figure_start(t.in(), 0, 0), Status::error);
    EXPECT_EQ(t.app.buffer.current_line, 4);
}

} // namespace
