/*
 * Exercises a regular-expression engine at three levels: the spans and groups it finds, the item
 * codes a pattern compiles to, and the editor commands built on it. The first two use a Pattern
 * directly, which is compiled and then matched; it holds the code and the pointers of the last
 * match, so the order of calls on one Pattern matters. Substitution goes through Session, which
 * loads text into an App, runs a command line and reads the buffer back. Tables cover single
 * inputs, while separate tests cover behaviour that depends on earlier calls, such as repeating
 * the last pattern or continuing a match.
 */
#include "app/app.hpp"
#include "case_names.hpp"
#include "core/interrupt.hpp"
#include "editor/addresses.hpp"
#include "editor/dispatch.hpp"
#include "editor/global.hpp"
#include "editor/regex.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The added newline ends the text as in a command line, so a pattern without a closing delimiter
// runs into "\n". The advanced cursor is lost with the local string; a test that needs it calls
// compile_pattern itself.
Status compile(Pattern& pattern, const std::string& text) {
    std::string line = text + "\n";
    const char* cursor = line.c_str();
    return compile_pattern(pattern, cursor);
}

// ---- Matching -------------------------------------------------------------

struct MatchCase {
    const char* pattern; // with its delimiters
    const char* text;
    bool matched;
    // Offsets from the start of the text, with end one past the last matched character. Cases
    // without a match leave both at 0, and they are not compared.
    int start = 0;
    int end = 0;
    // Expected text of \1, \2 and so on, from index 0. An empty list compares no group, even if
    // the pattern has some.
    std::vector<std::string> groups = {};
};

// What the test list shows of a case.
void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << c.pattern << " on " << testing::PrintToString(c.text);
}

class Match : public testing::TestWithParam<MatchCase> {};

TEST_P(Match, FindsTheLeftmostLongestSpan) {
    const MatchCase& c = GetParam();
    Pattern pattern;
    ASSERT_EQ(compile(pattern, c.pattern), Status::done);
    // The match pointers point into the text given to match_pattern, so the offsets below hold
    // only if they are taken from this same buffer, which must stay alive and unchanged.
    const std::string text = c.text;
    ASSERT_EQ(match_pattern(pattern, text.c_str(), 0), c.matched ? 1 : 0);
    // After a failed match the span is not examined, so the test demands nothing of its value.
    if (!c.matched) return;
    EXPECT_EQ(pattern.match_start - text.c_str(), c.start);
    EXPECT_EQ(pattern.match_end - text.c_str(), c.end);
    for (size_t g = 0; g < c.groups.size(); ++g)
        EXPECT_EQ(std::string(pattern.group_start[g], pattern.group_end[g]), c.groups[g])
            << "group " << g + 1;
}

// Back-references show how far a match is retried. For "\(a*\)b\1" on "aaba", a group "aa" from
// position 0 would need "aa" after the b, where one "a" is left, and a shorter group is not
// followed by b. From position 1 the group is "a", which gives the span 1 to 4.
INSTANTIATE_TEST_SUITE_P(
    Regex, Match,
    testing::Values(
        // literals, anchors, the any-character item
        MatchCase{"/a/", "bab\n", true, 1, 2}, MatchCase{"/^a/", "bab\n", false},
        MatchCase{"/^b/", "bab\n", true, 0, 1}, MatchCase{"/b$/", "ab\n", true, 1, 2},
        MatchCase{"/b$/", "ab", true, 1, 2}, MatchCase{"/b$/", "abc\n", false},
        MatchCase{"/$/", "ab\n", true, 2, 2}, MatchCase{"/a$b/", "a$b\n", true, 0, 3},
        MatchCase{"/a^/", "a^\n", true, 0, 2}, MatchCase{"/^/", "abc\n", true, 0, 0},
        MatchCase{"/^$/", "\n", true, 0, 0}, MatchCase{"/^$/", "", true, 0, 0},
        MatchCase{"/./", "\n", false}, MatchCase{"/./", "", false},
        MatchCase{"/a.c/", "abc\n", true, 0, 3}, MatchCase{"/c.$/", "abc\n", false},
        // escapes
        MatchCase{"/a\\.b/", "axb a.b\n", true, 4, 7}, MatchCase{"/a\\/b/", "a/b\n", true, 0, 3},
        MatchCase{"/\\\\/", "a\\b\n", true, 1, 2}, MatchCase{"/c\\n/", "abc\n", false},
        MatchCase{"/a\\tb/", "a\tb\n", true, 0, 3}, MatchCase{"/\\*/", "a*\n", true, 1, 2},
        MatchCase{",a/b,", "a/b\n", true, 0, 3},
        // closures: longest first, leftmost start
        MatchCase{"/x*/", "abc\n", true, 0, 0}, MatchCase{"/a*/", "baaa\n", true, 0, 0},
        MatchCase{"/ba*/", "baaa\n", true, 0, 4}, MatchCase{"/a*b/", "xaab\n", true, 1, 4},
        MatchCase{"/a*ab/", "aaab\n", true, 0, 4}, MatchCase{"/.*/", "abc\n", true, 0, 3},
        MatchCase{"/.*c/", "abcabc\n", true, 0, 6}, MatchCase{"/a.*b.*c/", "xabcbc\n", true, 1, 6},
        MatchCase{"/\\**/", "**a\n", true, 0, 2}, MatchCase{"/a**/", "aab\n", true, 0, 2},
        // "*" with nothing before it, and "+"
        MatchCase{"/*a/", "x*a\n", true, 1, 3}, MatchCase{"/**/", "a**b\n", true, 1, 3},
        MatchCase{"/^*/", "*a\n", true, 0, 1}, MatchCase{"/^*/", "a*\n", false},
        MatchCase{"/a+/", "baaac\n", true, 1, 4}, MatchCase{"/a+/", "bc\n", false},
        MatchCase{"/+a/", "x+a\n", true, 1, 3}, MatchCase{"/[ab]+c/", "xbabc\n", true, 1, 5},
        MatchCase{"/a*+/", "aa\n", true, 0, 2},
        // classes
        MatchCase{"/[a-c]/", "xyzb\n", true, 3, 4}, MatchCase{"/[a-c]/", "xyz\n", false},
        MatchCase{"/[^a-c]/", "abcd\n", true, 3, 4}, MatchCase{"/[^a-c]/", "abc\n", false},
        MatchCase{"/[^,]*$/", "a,bc\n", true, 2, 4}, MatchCase{"/[]a]/", "x]\n", true, 1, 2},
        MatchCase{"/[^]a]/", "]ab\n", true, 2, 3}, MatchCase{"/[a-]/", "x-\n", true, 1, 2},
        MatchCase{"/[-a]/", "x-\n", true, 1, 2}, MatchCase{"/[\\]]/", "x]\n", true, 1, 2},
        MatchCase{"/[\\n]/", "ab\n", false}, MatchCase{"/[\\t]/", "a\tb\n", true, 1, 2},
        MatchCase{"/[/]/", "a/b\n", true, 1, 2}, MatchCase{"/[a-c-e]/", "x-\n", true, 1, 2},
        MatchCase{"/[a-c-e]/", "xd\n", false},
        MatchCase{"/[\x81-\x9f][\x40-\xfc]/", "a\x82\xa0\n", true, 1, 3},
        MatchCase{"/[z-a]/", "az\n", false},
        // groups and back-references
        MatchCase{"/\\(ab\\)\\(cd\\)/", "xabcd\n", true, 1, 5, {"ab", "cd"}},
        MatchCase{"/\\(a*\\)b\\1/", "aabaa\n", true, 0, 5, {"aa"}},
        MatchCase{"/\\(a*\\)b\\1/", "aaba\n", true, 1, 4, {"a"}},
        MatchCase{"/\\(.\\)\\1/", "abccd\n", true, 2, 4, {"c"}},
        MatchCase{"/\\(a\\)\\(b\\)\\2\\1/", "xabba\n", true, 1, 5, {"a", "b"}},
        MatchCase{"/\\(x\\)\\1*/", "xxxxy\n", true, 0, 4, {"x"}},
        MatchCase{"/\\(ab\\)\\1*c/", "abababc\n", true, 0, 7, {"ab"}},
        MatchCase{"/\\(a\\(b\\)\\)\\2/", "abb\n", true, 0, 3, {"ab", "b"}},
        MatchCase{"/\\(\\)x\\1/", "ax\n", true, 1, 2, {""}},
        MatchCase{"/\\(.*\\),\\1$/", "ab,cd,cd\n", true, 3, 8, {"cd"}},
        MatchCase{"/\\(.\\).*.*\\1x/", "abcbx\n", true, 1, 5, {"b"}},
        MatchCase{"/\\(a*\\).*\\1$/", "aab\n", true, 0, 3, {""}}),
    PrintedName());

// ---- Compilation ----------------------------------------------------------

class CompileError : public testing::TestWithParam<const char*> {};

// A good pattern is compiled first so that there is something to forget. Without it, the refusal
// of "//" would prove nothing, as a new Pattern refuses it too.
TEST_P(CompileError, IsRefusedAndForgetsThePattern) {
    Pattern pattern;
    ASSERT_EQ(compile(pattern, "/abc/"), Status::done);
    EXPECT_EQ(compile(pattern, GetParam()), Status::error);
    EXPECT_FALSE(pattern.compiled);
    EXPECT_EQ(compile(pattern, "//"), Status::error) << "an empty pattern has nothing to repeat";
    // The text contains "abc", which the first pattern would find, so a result of 0 shows that its
    // code is no longer used.
    EXPECT_EQ(match_pattern(pattern, "abc\n", 0), 0);
}

// A closure after a group is refused, though the Match cases accept one after a back-reference. A
// back-reference needs a group that is already closed: "\(a\1\)" refers to one still open,
// "\(a\)\2" to one that does not exist. The last pattern is balanced, so it is the number of
// groups that gets it refused.
INSTANTIATE_TEST_SUITE_P(
    Regex, CompileError,
    testing::Values("/", "/abc", "/a\\", "/a\nb/", "/\\(a/", "/a\\)/", "/\\(a\\)*/", "/\\(a\\)+/",
                    "/\\(*a\\)/", "/\\1/", "/\\(a\\1\\)/", "/\\(a\\)\\2/", "/[abc/", "/[]/",
                    "/[a-/", "/[\\/", "/a\\\n/",
                    "/\\(\\(\\(\\(\\(\\(\\(\\(\\(\\(a\\)\\)\\)\\)\\)\\)\\)\\)\\)\\)/"),
    PrintedName());

TEST(RegexCompile, WritesTheItemCodes) {
    Pattern pattern;
    ASSERT_EQ(compile(pattern, "/^a*.[^x-z,]\\(b\\)\\1*$/"), Status::done);
    // The first byte is 1 for a pattern that starts with "^" and 0 in the second pattern below. A
    // starred item has the code of the plain one plus 1: "b" gives 2 'b' and "a*" gives 3 'a'.
    // Groups are numbered from 0 in the code, so \1 carries a 0.
    const std::vector<uint8_t> expected{1,  3,  'a', 4, 24,  26, 30, 'x', 'z', 28, ',',
                                        32, 12, 0,   2, 'b', 14, 0,  17,  0,   10, 22};
    // The comparison covers as many bytes as are expected; what the code array holds after the
    // final 22 is left open.
    EXPECT_EQ(std::vector<uint8_t>(pattern.code.begin(), pattern.code.begin() + expected.size()),
              expected);
    EXPECT_EQ(pattern.groups, 1);

    ASSERT_EQ(compile(pattern, "/x[ab]+/"), Status::done);
    // "+" has no code of its own: the item is written twice, once plain (24) and once starred
    // (25), so "[ab]+" becomes "[ab][ab]*" and takes 12 bytes.
    const std::vector<uint8_t> repeated{0,  2,  'x', 24,  28, 'a', 28, 'b',
                                        32, 25, 28,  'a', 28, 'b', 32, 22};
    EXPECT_EQ(std::vector<uint8_t>(pattern.code.begin(), pattern.code.begin() + repeated.size()),
              repeated);
}

// When not even an opening delimiter is found, the old pattern survives, unlike in the
// CompileError cases, where compilation had begun. The final "//" succeeds because "/abc/" is
// still there.
TEST(RegexCompile, MissingDelimiterKeepsThePattern) {
    Pattern pattern;
    ASSERT_EQ(compile(pattern, "/abc/"), Status::done);
    EXPECT_EQ(compile(pattern, ""), Status::error);
    // The compile helper would add a newline, so the call is made directly to present a text that
    // ends at once.
    const char* end = "";
    EXPECT_EQ(compile_pattern(pattern, end), Status::error);
    EXPECT_EQ(compile(pattern, "//"), Status::done);
}

TEST(RegexCompile, EmptyPatternRepeatsTheLastOne) {
    Pattern pattern;
    EXPECT_EQ(compile(pattern, "//"), Status::error) << "nothing compiled yet";
    ASSERT_EQ(compile(pattern, "/b+/"), Status::done);
    std::string line = "??x\n";
    const char* cursor = line.c_str();
    EXPECT_EQ(compile_pattern(pattern, cursor), Status::done);
    EXPECT_EQ(*cursor, 'x') << "the cursor ends after the closing delimiter";
    EXPECT_EQ(match_pattern(pattern, "abbc\n", 0), 1);
    EXPECT_EQ(pattern.match_end - pattern.match_start, 2);
}

TEST(RegexCompile, PatternLimitIs1024Bytes) {
    Pattern pattern;
    std::string fits = "/";
    // Going by the codes above, a "." takes one byte, and the leading byte and the end code take
    // one each: 1 + 1022 + 1 = 1024. One more "." makes 1025 and is refused.
    for (int i = 0; i < 1022; ++i) fits += ".";
    EXPECT_EQ(compile(pattern, fits + "/"), Status::done);
    EXPECT_EQ(compile(pattern, fits + "./"), Status::error);
    std::string classes = "/";
    // At 12 bytes of code for each "[ab]+", 300 of them need 3600 bytes, far beyond the limit.
    for (int i = 0; i < 300; ++i) classes += "[ab]+";
    EXPECT_EQ(compile(pattern, classes + "/"), Status::error);
}

// ---- Matching cost and interruption ---------------------------------------

std::string closures(int count, const std::string& tail) {
    // For example, closures(2, "x") gives "/.*.*x/". A count of 0 with an empty tail would give
    // "//", which repeats the last pattern instead of compiling a new one.
    std::string text = "/";
    for (int i = 0; i < count; ++i) text += ".*";
    return text + tail + "/";
}

// No time is measured: the test passes by finishing. Trying every way to divide 254 characters
// among 1000 closures would not end in practice.
TEST(RegexMatch, ThousandClosuresStayPolynomial) {
    const std::string line = std::string(254, 'a') + "\n";
    Pattern pattern;
    // The source has 2000 characters between the delimiters and still compiles, so the 1024-byte
    // limit applies to the code and not to the text of the pattern.
    ASSERT_EQ(compile(pattern, closures(1000, "")), Status::done);
    EXPECT_EQ(match_pattern(pattern, line.c_str(), 0), 1);
    EXPECT_EQ(pattern.match_end - pattern.match_start, 254);

    // The line has no "x", so the match has to fail from all starting positions, which is the
    // costly case for a matcher that backtracks.
    ASSERT_EQ(compile(pattern, closures(1000, "x")), Status::done);
    EXPECT_EQ(match_pattern(pattern, line.c_str(), 0), 0);

    // substr(1) drops the opening "/" that closures puts in front, so that the group and the
    // closures form one pattern. Left in, it would close the pattern right after the group.
    ASSERT_EQ(compile(pattern, "/\\(a\\)" + closures(500, "\\1x").substr(1)), Status::done);
    EXPECT_EQ(match_pattern(pattern, line.c_str(), 0), 0);

    // Here a match from the first character exists, for instance with a group of 127 letters that
    // \1 repeats up to the end: 127 + 127 = 254.
    ASSERT_EQ(compile(pattern, "/\\(a*\\)" + closures(20, "\\1$").substr(1)), Status::done);
    EXPECT_EQ(match_pattern(pattern, line.c_str(), 0), 1);
    EXPECT_EQ(pattern.match_start - line.c_str(), 0);
}

TEST(RegexMatch, CtrlCStopsALongMatch) {
    const std::string line = std::string(254, 'a') + "\n";
    Pattern pattern;
    ASSERT_EQ(compile(pattern, closures(1000, "x")), Status::done);
    // The flag is set before the call, and the pattern is one that needs long to fail, so the
    // matcher itself has to notice the flag while it works.
    g_interrupt_pending = 1;
    EXPECT_THROW(match_pattern(pattern, line.c_str(), 0), Interrupted);
    // The flag is global. Left set, it could interrupt a match in a later test.
    EXPECT_EQ(g_interrupt_pending, 0);
}

TEST(RegexMatch, ContinuingStopsAtThePreviousEnd) {
    Pattern pattern;
    ASSERT_EQ(compile(pattern, "/x*.y/"), Status::done);
    // At position 1 the closure first takes the "x", but then "." takes "y" and no "y" follows. It
    // gives the "x" back, "." takes it, and the match is 1 to 3.
    const char* text = "axyxy\n";
    ASSERT_EQ(match_pattern(pattern, text, 0), 1);
    EXPECT_EQ(pattern.match_start - text, 1);
    // From position 3 the closure may not give back its last "x".
    pattern.match_end = text + 3;
    EXPECT_EQ(match_pattern(pattern, text, 1), 0);
    // With the previous end at 2, the closure may take the "x" at 3 and give it back, since 3 lies
    // beyond that end. Then "." takes the "x" and the match starts at 3.
    pattern.match_end = text + 2;
    ASSERT_EQ(match_pattern(pattern, text, 1), 1);
    EXPECT_EQ(pattern.match_start - text, 3);

    // Continuing starts from the previous end, where "^" must not hold again; otherwise s/^a/b/g
    // would turn "aaa" into "bbb" instead of "baa".
    ASSERT_EQ(compile(pattern, "/^a/"), Status::done);
    ASSERT_EQ(match_pattern(pattern, "aaa\n", 0), 1);
    EXPECT_EQ(match_pattern(pattern, "aaa\n", 1), 0) << "an anchored pattern matches once";
}

// ---- Substitution ---------------------------------------------------------

struct Session {
    App app;
    explicit Session(const std::string& lines) {
        insert_lines(app.buffer, lines);
        // A command without an address works on the current line, so the cases that give none act
        // on the first line loaded.
        app.buffer.current_line = 1;
    }
    // Runs one command line the way the command loop does.
    Status run(const std::string& command) {
        // One cursor goes through both steps: parse_addresses moves it past the addresses and
        // execute_command reads on from there. If the addresses are refused, no command is run.
        const char* cursor = command.c_str();
        if (parse_addresses(app.editor, cursor) != Status::done) return Status::error;
        return execute_command(app.editor, cursor, 0);
    }
    std::string lines() {
        std::string text;
        // Lines count from 1, and last_line is 0 in an empty buffer, so that gives an empty
        // string. The records include their "\n", which is why the expected texts spell it out.
        for (int16_t n = 1; n <= app.buffer.last_line; ++n)
            text += line_record(app.buffer, n)->view();
        return text;
    }
};

struct SubstituteCase {
    std::string command;
    std::string before;
    std::string after;
    // Status::nothing stands for a well-formed command that changed no line, be it for want of a
    // match or because the result was too long; Status::error is for a command that was refused.
    Status status = Status::done;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SubstituteCase. PrintToString shows newlines and backslashes as escapes, which keeps a case on
// one line.
void PrintTo(const SubstituteCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.command) << " on " << testing::PrintToString(c.before);
}

class Substitute : public testing::TestWithParam<SubstituteCase> {};

TEST_P(Substitute, RewritesTheLine) {
    const SubstituteCase& c = GetParam();
    Session t(c.before);
    EXPECT_EQ(t.run(c.command), c.status);
    EXPECT_EQ(t.lines(), c.after);
}

// With its newline the line has 251 characters. Replacing one "a" by five "b" gives 255, which
// still fits; six give 256, and the line is left alone.
const std::string long_line = std::string(250, 'a') + "\n";

// An empty match must not stall a "g" substitution: "x*" matches empty at 0, 1, 2 and 3 of "abc",
// and the character in between is copied, which gives "-a-b-c-". The flags have a fixed order, so
// "gp" is accepted and "pg" refused.
INSTANTIATE_TEST_SUITE_P(
    Regex, Substitute,
    testing::Values(SubstituteCase{"s/a/b/\n", "aaa\n", "baa\n"},
                    SubstituteCase{"s/a/b/g\n", "aaa\n", "bbb\n"},
                    SubstituteCase{"s/^a/b/g\n", "aaa\n", "baa\n"},
                    SubstituteCase{"s/x*/-/g\n", "abc\n", "-a-b-c-\n"},
                    SubstituteCase{"s/\\(ab\\)\\(cd\\)/\\2\\1/\n", "abcd\n", "cdab\n"},
                    SubstituteCase{"s/b/[&]/\n", "abc\n", "a[b]c\n"},
                    SubstituteCase{"s/b/\\&/\n", "abc\n", "a&c\n"},
                    SubstituteCase{"s/b/\\0/\n", "abc\n", "a0c\n"},
                    SubstituteCase{"s/b/\\n\\/\\\\/\n", "abc\n", "an/\\c\n"},
                    SubstituteCase{"s/b/1\\\n2/\n", "abc\n", "a1\n2c\n"},
                    SubstituteCase{"s/b//\n", "abc\n", "ac\n"},
                    SubstituteCase{"s/$/!/\n", "abc\n", "abc!\n"},
                    SubstituteCase{"s/^/> /g\n", "abc\n", "> abc\n"},
                    SubstituteCase{"s/$/\\\n/\n", "abc\n", "abc\n\n"},
                    SubstituteCase{"s/.*/<&>/g\n", "abc\n", "<abc><>\n"},
                    SubstituteCase{"s/x*.y/Z/g\n", "axyxy\n", "aZxy\n"},
                    SubstituteCase{"s/\\([0-9]*\\),\\([0-9]*\\)/\\2,\\1/g\n", "LINER 10,20 30,40\n",
                                   "LINER 20,10 40,30\n"},
                    SubstituteCase{"s/[^,]*$/x/\n", "a,b\n", "a,x\n"},
                    SubstituteCase{"s a b \n", "aaa\n", "baa\n"},
                    SubstituteCase{"s/a/b/gp\n", "aaa\n", "bbb\n"},
                    SubstituteCase{"s/a/b/#\n", "aaa\n", "baa\n"},
                    // no match: silent, nothing changed
                    SubstituteCase{"s/z/b/\n", "aaa\n", "aaa\n", Status::nothing},
                    SubstituteCase{"s/z/b/p\n", "aaa\n", "aaa\n", Status::nothing},
                    // 255 characters at most: the line stays as it was
                    SubstituteCase{"s/a/bbbbbb/\n", long_line, long_line, Status::nothing},
                    SubstituteCase{"s/a/bbbbb/\n", long_line, "bbbbb" + long_line.substr(1)},
                    SubstituteCase{"s/a/bb/g\n", long_line, long_line, Status::nothing},
                    // syntax errors change nothing
                    SubstituteCase{"s/b/x\n", "abc\n", "abc\n", Status::error},
                    SubstituteCase{"s/b/x\\/\n", "abc\n", "abc\n", Status::error},
                    SubstituteCase{"s/\\(b/x/\n", "abc\n", "abc\n", Status::error},
                    SubstituteCase{"s/b/\\1/\n", "abc\n", "abc\n", Status::error},
                    SubstituteCase{"s/\\(b\\)/\\2/\n", "abc\n", "abc\n", Status::error},
                    SubstituteCase{"s/b/x/q\n", "abc\n", "abc\n", Status::error},
                    SubstituteCase{"s/b/x/pg\n", "abc\n", "abc\n", Status::error},
                    SubstituteCase{"s\n", "abc\n", "abc\n", Status::error},
                    SubstituteCase{"0s/b/x/\n", "abc\n", "abc\n", Status::error}),
    PrintedName());

// No item takes the "\n" that ends a line: a substitution never joins the line
// to the next one (which w would write as one line) nor leaves it without an end.
TEST(RegexSubstitute, NoPatternTakesTheLineEnd) {
    // A "\n" item matches no character, yet a closure over it may still match zero times. So
    // "f\n*$" finds the "f" at the end of the line, while "f\n+" needs one newline and finds
    // nothing.
    const struct {
        const char* command;
        const char* line; // the first line afterwards
        Status status;
    } cases[] = {
        {"1s/[^ ]*$/x/\n", "abc x\n", Status::done},
        {"1s/f[^ ]/Q/\n", "abc def\n", Status::nothing},
        {"1s/[^z]//g\n", "\n", Status::done},
        {"1s/[^z]*//\n", "\n", Status::done},
        {"1s/[^z][^z]*$/!/\n", "!\n", Status::done},
        {"1s/d[^a]*/-/g\n", "abc -\n", Status::done},
        {"1s/[^a]*$/!/\n", "a!\n", Status::done},
        {"1s/[^ ]+/X/g\n", "X X\n", Status::done},
        {"1s/[\x01-\xff]*$/<&>/\n", "<abc def>\n", Status::done},
        {"1s/[\\n]//\n", "abc def\n", Status::nothing},
        {"1s/\\n//\n", "abc def\n", Status::nothing},
        {"1s/f\\n*$/Q/\n", "abc deQ\n", Status::done},
        {"1s/f\\n+/Q/\n", "abc def\n", Status::nothing},
        {"1s/.*/x/\n", "x\n", Status::done},
        {"1s/\\(f[^x]*\\)/<\\1>/\n", "abc de<f>\n", Status::done},
        {"1s/\\([^ ]*\\)\\1*$/<\\1>/\n", "abc <def>\n", Status::done},
        {"1s/$/!/g\n", "abc def!\n", Status::done},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        Session t("abc def\nsecond\n");
        EXPECT_EQ(t.run(c.command), c.status);
        // The second line is part of the comparison, so a lost line end would show up as "second"
        // joined to the first line.
        EXPECT_EQ(t.lines(), std::string(c.line) + "second\n");
    }
}

TEST(RegexSubstitute, SplitLineLeavesTheLastPieceCurrent) {
    Session t("abc\nxyz\n");
    ASSERT_EQ(t.run("1s/b/1\\\n2\\\n3/\n"), Status::done);
    EXPECT_EQ(t.lines(), "a1\n2\n3c\nxyz\n");
    EXPECT_EQ(t.app.buffer.current_line, 3);
}

TEST(RegexSubstitute, RangeVisitsEveryOriginalLine) {
    Session t("ab\ncb\neb\nfb\n");
    ASSERT_EQ(t.run("1,3s/b/x\\\ny/\n"), Status::done);
    EXPECT_EQ(t.lines(), "ax\ny\ncx\ny\nex\ny\nfb\n");
    EXPECT_EQ(t.app.buffer.current_line, 6);
}

TEST(RegexSubstitute, NoMatchKeepsTheCurrentLine) {
    Session t("a\nb\nc\n");
    t.app.buffer.current_line = 2;
    // Cleared after loading, so that a set flag at the end could come from nothing but the
    // command. The current line is put at 2, away from both ends of the range, for the same
    // reason.
    t.app.buffer.modified = false;
    EXPECT_EQ(t.run("1,3s/z/y/p\n"), Status::nothing);
    EXPECT_EQ(t.app.buffer.current_line, 2);
    EXPECT_FALSE(t.app.buffer.modified);
    EXPECT_EQ(t.app.platform.console.out_buffer, "");
}

TEST(RegexSubstitute, LastChangedLineBecomesCurrentAndIsPrinted) {
    Session t("a\nb\na\nc\n");
    EXPECT_EQ(t.run("1,$s/a/A/p\n"), Status::done);
    EXPECT_EQ(t.app.buffer.current_line, 3);
    EXPECT_TRUE(t.app.buffer.modified);
    EXPECT_EQ(t.app.platform.console.out_buffer, "A\n");
}

TEST(RegexSubstitute, EmptyPatternReusesTheSearch) {
    Session t("one\ntwo\nthree\n");
    EXPECT_EQ(t.run("/t.o/p\n"), Status::done);
    EXPECT_EQ(t.run("s//2/\n"), Status::done);
    EXPECT_EQ(t.lines(), "one\n2\nthree\n");
    EXPECT_EQ(t.run("s/\\(/x/\n"), Status::error);
    EXPECT_EQ(t.run("s//x/\n"), Status::error) << "the failed compilation forgot the pattern";
    // Searching and substituting share one remembered pattern, so after the failed compilation an
    // empty search is refused as well.
    EXPECT_EQ(t.run("//\n"), Status::error);
}

TEST(RegexSubstitute, GlobalCommandSubstitutesSelectedLines) {
    Session t("LINER 1\nPOINT 2\nLINER 3\n");
    const char* command = "g/LINER/s/LINER/LINEA/\n";
    const char* cursor = command;
    // The three calls share one cursor and must come in this order: the addresses, then the choice
    // of lines by prepare_global, then the rest of the command for the chosen lines. The
    // unselected line in the middle shows that the selection is respected.
    ASSERT_EQ(parse_addresses(t.app.editor, cursor), Status::done);
    ASSERT_EQ(prepare_global(t.app.editor, cursor), Status::done);
    EXPECT_EQ(run_global(t.app.editor, cursor), Status::done);
    EXPECT_EQ(t.lines(), "LINEA 1\nPOINT 2\nLINEA 3\n");
}

} // namespace
