/*
 * Checks the function-key table layout, the parsing of key definitions, the listing form of key
 * texts, and the switch between the console's own keys and the editor's. The parsing tests write
 * into a zeroed local table and read the result back. The last two tests instead run on a whole
 * TestApp, where keys, displays and the restore flag are shared state, so the order of calls
 * within each of them matters.
 */
#include "case_names.hpp"
#include "editor/function_keys.hpp"

#include "editor/text_mode.hpp"
#include "test_console.hpp"

#include <gtest/gtest.h>

namespace {

TEST(KeyTable, EntriesFollowTheOldLayout) {
    EXPECT_EQ(key_offset(1), 0u);
    // Keys 1 to 20 take 16 bytes each (15 of text and a terminator), so key 20 starts at 19 x 16 =
    // 304. From key 21 on an entry takes 6 bytes: 320 + 10 x 6 = 380 for key 31.
    EXPECT_EQ(key_offset(20), 304u);
    EXPECT_EQ(key_offset(21), 320u);
    EXPECT_EQ(key_offset(31), 380u);
    EXPECT_EQ(key_offset(31) + key_room(31) + 1, key_table_size);
    EXPECT_EQ(key_room(20), 15u);
    EXPECT_EQ(key_room(21), 5u);
}

TEST(KeyTable, StartCodesAndTheConsolesOwnKeys) {
    KeyTables keys;
    install_editor_start_codes(keys);
    EXPECT_EQ(key_text(keys.editor, 24), "\x7f");
    EXPECT_EQ(key_text(keys.editor, 25), "\x1e");
    EXPECT_EQ(key_text(keys.editor, 26), "\x1d");
    EXPECT_EQ(key_text(keys.editor, 27), "\x1c");
    EXPECT_EQ(key_text(keys.editor, 28), "\x1f");
    EXPECT_EQ(key_text(keys.editor, 1), "");
    // A new KeyTables already holds the console's sequences; installing the start codes fills the
    // editor table and does not count as switching.
    EXPECT_EQ(key_text(keys.system, 1), "\x1bOP");
    EXPECT_EQ(key_text(keys.system, 25), "\x1b[A");
    EXPECT_FALSE(keys.switched);
}

struct DefinitionCase {
    const char* text; // what follows "xf"
    int key;
    const char* stored;
};

// What the test list shows of a case.
void PrintTo(const DefinitionCase& c, std::ostream* os) {
    *os << "xf" << testing::PrintToString(c.text);
}

class DefineKey : public ::testing::TestWithParam<DefinitionCase> {};

TEST_P(DefineKey, DecodesEscapes) {
    KeyTable table{};
    // The old text makes the empty definitions (11 and 12) prove that they clear the key.
    set_key_text(table, GetParam().key, "old");
    ASSERT_EQ(define_function_key(table, GetParam().text), Status::done);
    EXPECT_EQ(key_text(table, GetParam().key), GetParam().stored);
}

// Octal takes at most three digits, so \1010 is A followed by 0, while hex stops at the first
// non-hex character, so \x4g is 4 and g. Blanks after the equals sign belong to the text. Excess
// text is cut to the key's room.
INSTANTIATE_TEST_SUITE_P(
    Forms, DefineKey,
    ::testing::Values(DefinitionCase{"1=\\eA\n", 1,
                                     "\x1b"
                                     "A"},
                      DefinitionCase{"21 abcdefg\n", 21, "abcde"},
                      DefinitionCase{"5=^[\n", 5, "\x1b"}, DefinitionCase{"6=\\x1b\n", 6, "\x1b"},
                      DefinitionCase{"7=\\033\n", 7, "\x1b"}, DefinitionCase{"8=^m^M\n", 8, "\r\r"},
                      DefinitionCase{"9=\\b\\n\\r\\t\\f\n", 9, "\b\n\r\t\xfe"},
                      DefinitionCase{"2=\\E\\X7F\\q\\\\\n", 2, "\x1b\x7fQ\\"},
                      DefinitionCase{"3=\\1010\n", 3, "A0"},
                      DefinitionCase{"4=\\x4g\n", 4, "\x04g"},
                      DefinitionCase{"  10  =  x\n", 10, "  x"}, DefinitionCase{"11=\n", 11, ""},
                      DefinitionCase{"12\n", 12, ""},
                      DefinitionCase{"13=\x82\xa0\x82\xa2\n", 13, "\x82\xa0\x82\xa2"},
                      DefinitionCase{"14=123456789012345678\n", 14, "123456789012345"},
                      DefinitionCase{"15=a\\\n", 15, "a\\"}, DefinitionCase{"16=^\n", 16, "^"}),
    PrintedName());

TEST(DefineKey, RefusesKeyNumbersOutsideTheTable) {
    KeyTable table{};
    // 0 and 32 lie just outside the valid 1 to 31, and the long number exceeds 32 bits.
    for (const char* text : {"0=a\n", "32=a\n", "=a\n", "a\n", "\n", "99999999999=a\n"})
        EXPECT_EQ(define_function_key(table, text), Status::error) << text;
}

TEST(ShowKey, UsesTheListingForms) {
    EXPECT_EQ(show_key_text("\x1b\\\x7f\x80\xfe\r\x01 A\x82\xa0"),
              "\\e\\\\\\x7f\\x80\\f^M^A A\x82\xa0");
}

TEST(KeySwitching, InstallsTheEditorTableOnceAndRestoresTheSystemOne) {
    TestApp t;
    App& app = t.app;
    install_editor_keys(app.editor);
    EXPECT_TRUE(app.keys.switched);
    EXPECT_TRUE(app.platform.screen.graphics_on);
    EXPECT_TRUE(app.platform.screen.text_on);
    restore_system_keys(app.editor);
    EXPECT_FALSE(app.keys.switched);
    restore_system_keys(app.editor);
    EXPECT_FALSE(app.keys.switched);
}

TEST(TextMode, PutsTheDisplaysBackOnlyAfterSomethingShowedTheGraphics) {
    TestApp t;
    App& app = t.app;
    install_editor_keys(app.editor); // graphics on, editor keys
    restore_text_mode(app.editor);   // restore flag still 1: the displays stay
    EXPECT_TRUE(app.platform.screen.graphics_on);
    EXPECT_FALSE(app.keys.switched);
    app.command.text_mode_restore = false;
    // Text is switched off first so that finding it on below proves the restore did it.
    text_display(app.platform.screen, false);
    restore_text_mode(app.editor);
    EXPECT_FALSE(app.platform.screen.graphics_on);
    EXPECT_TRUE(app.platform.screen.text_on);
    EXPECT_TRUE(app.command.text_mode_restore);
}

} // namespace
