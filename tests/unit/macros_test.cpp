/*
 * Follows macros through definition, start, expansion and listing. A TestApp's text is its console
 * input: define_macro reads a body from it up to a line of two dots, start_macro splits the
 * arguments, and take_macro_line gives the expanded lines one at a time. Listing expands the same
 * bodies without arguments. Arguments, stored bodies and the count of chained starts live in the
 * App, so a test builds a new one for itself.
 */
#include "case_names.hpp"
#include "editor/macros.hpp"

#include "test_console.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

struct ExpansionCase {
    const char* body;
    const char* expanded;
};

// What the test list shows of a case.
void PrintTo(const ExpansionCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.body);
}

class MacroExpansion : public ::testing::TestWithParam<ExpansionCase> {};

// The app is filled so that each sequence has its own recognisable value. The directory and the
// file name both hold dots: %? cuts from the first dot of the file name, giving dir.v1/tower, and
// %+ drops the directory too.
TEST_P(MacroExpansion, ExpandsAsTheLineReaderSeesIt) {
    TestApp t;
    App& app = t.app;
    setenv("MOVRA_TEST_VALUE", "value", 1);
    // The environment belongs to the process, so the name is removed in case it was set before the
    // run.
    unsetenv("MOVRA_TEST_UNSET");
    app.files.remembered_name = "dir.v1/tower.old.npc";
    insert_lines(app.buffer, "a\nb\nc\n"); // current line 3
    app.graphic.view.origin_x = 100;
    app.graphic.view.origin_y = 200;
    app.graphic.view.zoom = 4;
    app.macros.arguments = {"one", "two", "three"};
    std::string out;
    EXPECT_TRUE(expand_macro_line(app.editor, GetParam().body, out));
    EXPECT_EQ(out, GetParam().expanded);
}

// An argument that was not given and a variable that is not set both expand to nothing. Sequences
// that are not recognised stay as typed: a lower-case name, a name with a blank or no closing %, a
// lone %. "%%1" becomes "%1" and is not expanded a second time.
INSTANTIATE_TEST_SUITE_P(
    Sequences, MacroExpansion,
    ::testing::Values(ExpansionCase{"%1-%2-%3-%4\n", "one-two-three-\n"},
                      ExpansionCase{"[%*]\n", "[one two three]\n"},
                      ExpansionCase{"%0\n", "dir.v1/tower.old.npc\n"},
                      ExpansionCase{"%?\n", "dir.v1/tower\n"}, ExpansionCase{"%+\n", "tower\n"},
                      ExpansionCase{"%. %x %y %z\n", "3 100 200 4\n"},
                      ExpansionCase{"%MOVRA_TEST_VALUE%!\n", "value!\n"},
                      ExpansionCase{"[%MOVRA_TEST_UNSET%]\n", "[]\n"},
                      ExpansionCase{"%movra_test_value%\n", "%movra_test_value%\n"},
                      ExpansionCase{"%MOVRA_TEST_VALUE\n", "%MOVRA_TEST_VALUE\n"},
                      ExpansionCase{"%MOVRA TEST%\n", "%MOVRA TEST%\n"},
                      ExpansionCase{"100%%\n", "100%\n"}, ExpansionCase{"%%1\n", "%1\n"},
                      ExpansionCase{"%a %- %\n", "%a %- %\n"}, ExpansionCase{"%", "%"}),
    PrintedName());

TEST(MacroExpansion, DefaultNameWhenNoneIsRemembered) {
    TestApp t;
    std::string out;
    expand_macro_line(t.app.editor, "%0 %? %+\n", out);
    EXPECT_EQ(out, "MOVRA.NPC MOVRA MOVRA\n");
}

// The limit is 255 characters with the newline: 100 + 100 + 54 + 1 = 255 passes, and one more x
// makes 256 and returns false.
TEST(MacroExpansion, ReportsALineTooLongForTheReader) {
    TestApp t;
    t.app.macros.arguments = {std::string(100, 'a')};
    std::string out;
    EXPECT_TRUE(expand_macro_line(t.app.editor, "%1%1" + std::string(54, 'x') + "\n", out));
    EXPECT_EQ(out.size(), 255u);
    EXPECT_FALSE(expand_macro_line(t.app.editor, "%1%1" + std::string(55, 'x') + "\n", out));
}

// A macro defined from console input.
void define(TestApp& t, const char* name) {
    // A failed ASSERT leaves this helper, not the test that called it.
    ASSERT_EQ(define_macro(t.app.editor, name), Status::done);
}

// Blanks and tabs in a row count as one separator, and the leading ones make no empty argument, so
// the first is "1". Arguments 21 to 25 are dropped without an error.
TEST(StartMacro, SplitsUpToTwentyArguments) {
    TestApp t("%1\n..\n");
    define(t, "m");
    std::string args;
    for (int i = 1; i <= 25; ++i) args += " \t" + std::to_string(i);
    args += "\n";
    ASSERT_EQ(start_macro(t.app.editor, "m", args.c_str()), Status::done);
    ASSERT_EQ(t.app.macros.arguments.size(), 20u);
    EXPECT_EQ(t.app.macros.arguments.front(), "1");
    EXPECT_EQ(t.app.macros.arguments.back(), "20");
    EXPECT_FALSE(t.app.command.echo);
    EXPECT_TRUE(t.app.command.stop_on_error);
    std::string line;
    EXPECT_EQ(take_macro_line(t.app.editor, line), MacroLine::line);
    EXPECT_EQ(line, "1\n");
    EXPECT_EQ(take_macro_line(t.app.editor, line), MacroLine::none);
}

TEST(StartMacro, NamesAreCaseSensitiveAndMissingOnesFail) {
    TestApp t("p\n..\n");
    define(t, "m");
    EXPECT_EQ(start_macro(t.app.editor, "M", "\n"), Status::error);
    EXPECT_EQ(start_macro(t.app.editor, "mm", "\n"), Status::error);
    EXPECT_EQ(start_macro(t.app.editor, "m", "\n"), Status::done);
}

TEST(StartMacro, RefusesARunawayChainUntilTheConsoleIsRead) {
    TestApp t("p\n..\n");
    define(t, "m");
    // Starts in a row without a console read are counted, whatever the macro's name. The limit
    // itself is still allowed, the next start is refused, and stop_macro clears the count.
    for (int32_t i = 0; i < chained_start_limit; ++i)
        ASSERT_EQ(start_macro(t.app.editor, "m", "\n"), Status::done);
    EXPECT_EQ(start_macro(t.app.editor, "m", "\n"), Status::error);
    stop_macro(t.app.editor.macros); // what a console read does
    EXPECT_EQ(start_macro(t.app.editor, "m", "\n"), Status::done);
}

TEST(MacroListing, ExpandsEachLineWithoutArguments) {
    TestApp t("help for %1 in %0\nsecond\n..\n");
    define(t, "ghelp");
    // Set to show that a listing ignores the arguments of an earlier start: %1 leaves nothing
    // between its two blanks.
    t.app.macros.arguments = {"left over"};
    ASSERT_EQ(begin_macro_listing(t.app.editor.macros, "ghelp"), Status::done);
    std::string line;
    ASSERT_TRUE(next_macro_listing_line(t.app.editor, line));
    EXPECT_EQ(line, "help for  in MOVRA.NPC\n");
    ASSERT_TRUE(next_macro_listing_line(t.app.editor, line));
    EXPECT_EQ(line, "second\n");
    EXPECT_FALSE(next_macro_listing_line(t.app.editor, line));
    EXPECT_EQ(begin_macro_listing(t.app.editor.macros, "nohelp"), Status::error);
}

// The cut keeps the newline: 254 x's and the newline make the 255 a line may have.
TEST(MacroListing, CutsALineTooLongOnceExpanded) {
    TestApp t("%MOVRA_TEST_LONG%\n..\n");
    setenv("MOVRA_TEST_LONG", std::string(300, 'x').c_str(), 1);
    define(t, "ghelp");
    ASSERT_EQ(begin_macro_listing(t.app.editor.macros, "ghelp"), Status::done);
    std::string line;
    ASSERT_TRUE(next_macro_listing_line(t.app.editor, line));
    EXPECT_EQ(line, std::string(254, 'x') + "\n");
}

TEST(DefineMacro, EndsAtEndOfInputAndRedefinesInPlaceOfTheOld) {
    TestApp t("a1\n..\nb1\n..\na2\n");
    define(t, "a");
    define(t, "b");
    define(t, "a"); // body up to the end of input
    list_macro_names(t.app.editor);
    // Six prompts, one for each read: two lines for a, two for b, then a2 and the end of input.
    // The name a is listed once and keeps its place before b.
    EXPECT_EQ(t.take_output(), "Macro:Macro:Macro:Macro:Macro:Macro:a\nb\n");
    EXPECT_EQ(list_macro(t.app.editor, "a"), Status::done);
    EXPECT_EQ(t.take_output(), "a2\n");
}

} // namespace
