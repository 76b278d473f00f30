/*
 * Checks how key names and key presses become the bytes a program reads. A name is first resolved
 * to a NamedKey and then to bytes, while a press is translated directly. Both depend on the
 * keyboard's key table, which holds 20 entries of 16 bytes followed by 11 entries of 6 bytes,
 * numbered from 1. Some tests use the table a new Keyboard starts with, others install their own
 * to see which entry a key picks.
 */
#include "case_names.hpp"
#include "editor/function_keys.hpp"
#include "platform/key_names.hpp"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct NameCase {
    const char* name;
    // An empty string means that the name is known but its key gives no bytes; an unknown name
    // fails earlier, at the optional.
    const char* bytes; // under the start table
};

// What the test list shows of a case.
void PrintTo(const NameCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(KeyNames, GiveThePcKeyboardsCodes) {
    Keyboard keyboard;
    std::optional<NamedKey> key = key_from_name(GetParam().name);
    ASSERT_TRUE(key) << GetParam().name;
    EXPECT_EQ(key_bytes(keyboard, *key), GetParam().bytes) << GetParam().name;
}

// A name may be a single character, a backslash, x and two hex digits in either case, or a word.
// UTF-8 names come out as Shift-JIS, so three bytes can turn into two.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyNames,
    ::testing::Values(NameCase{"a", "a"}, NameCase{"#", "#"}, NameCase{"\\x1b", "\x1b"},
                      NameCase{"\\xFe", "\xfe"}, NameCase{"ret", "\r"}, NameCase{"RET", "\r"},
                      NameCase{"bs", "\b"}, NameCase{"esc", "\x1b"}, NameCase{"space", " "},
                      NameCase{"tab", "\t"}, NameCase{"del", "\x7f"}, NameCase{"up", "\x1e"},
                      NameCase{"left", "\x1d"}, NameCase{"right", "\x1c"}, NameCase{"down", "\x1f"},
                      NameCase{"home", ""}, NameCase{"f1", ""}, NameCase{"ctrl-a", "\x01"},
                      NameCase{"ctrl-z", "\x1a"}, NameCase{"\xe3\x81\x82", "\x82\xa0"} /* あ */),
    PrintedName());

TEST(KeyNamesUnknown, AreRefused) {
    // Function keys run from 1 to 10 without a leading zero, a hex name needs two valid digits,
    // and Return is known as "ret" but not as "enter".
    for (const char* name :
         {"", "f0", "f11", "sf11", "f01", "ctrl-1", "\\x1", "\\xgg", "ab", "enter"})
        EXPECT_FALSE(key_from_name(name)) << name;
}

TEST(KeyNamesTable, NumberTheKeysLikeTheTable) {
    struct {
        const char* name;
        int table_key;
    } cases[] = {{"f1", 1},        {"f10", 10},  {"sf1", 11}, {"sf10", 20}, {"rollup", 21},
                 {"rolldown", 22}, {"ins", 23},  {"del", 24}, {"up", 25},   {"left", 26},
                 {"right", 27},    {"down", 28}, {"clr", 29}, {"help", 30}, {"home", 31}};
    for (const auto& c : cases) EXPECT_EQ(key_from_name(c.name)->table_key, c.table_key) << c.name;
}

TEST(KeyNamesTable, GivesTheEntryInForceWithinItsRoom) {
    Keyboard keyboard;
    KeyTable table{};
    // Both entries are filled to their last byte: key 20 at offset 16 * 19 = 304 and key 31 at 320
    // + 6 * 10 = 380. The last byte of an entry is not given out, so 16 bytes yield 15 characters
    // and 6 yield 5.
    for (int i = 0; i < 16; ++i) table[16 * 19 + i] = static_cast<uint8_t>('a' + i); // no NUL
    for (int i = 0; i < 6; ++i) table[320 + 6 * 10 + i] = static_cast<uint8_t>('A' + i);
    keyboard_set_table(keyboard, &table);
    EXPECT_EQ(table_key_bytes(keyboard, 20), "abcdefghijklmno");
    EXPECT_EQ(table_key_bytes(keyboard, key_home), "ABCDE");
    EXPECT_EQ(table_key_bytes(keyboard, key_up), ""); // the start codes are gone
    // Numbers just outside 1 to 31 give an empty string.
    EXPECT_EQ(table_key_bytes(keyboard, 0), "");
    EXPECT_EQ(table_key_bytes(keyboard, 32), "");
}

TEST(KeyNamesText, ConvertsBetweenUtf8AndShiftJis) {
    EXPECT_EQ(utf8_to_sjis("\\~"), "\\~");           // CP932 keeps backslash and tilde
    EXPECT_EQ(utf8_to_sjis("\xef\xbd\xb1"), "\xb1"); // half-width katakana A
    EXPECT_EQ(sjis_to_utf8("x\x82\xa0"), "x\xe3\x81\x82");
}

struct PressCase {
    KeyPress press;
    // No value means that the press itself yields nothing, which differs from an empty string, the
    // result of a table key whose entry is empty.
    std::optional<std::string> bytes; // under the start table
};

// GoogleTest finds this through the argument's type, so it must stay in the same namespace as
// PressCase.
void PrintTo(const PressCase& c, std::ostream* os) {
    *os << "key " << static_cast<int>(c.press.key) << " " << c.press.number
        << (c.press.shift ? " shift" : "") << (c.press.ctrl ? " ctrl" : "");
}

class KeyPresses : public ::testing::TestWithParam<PressCase> {};

TEST_P(KeyPresses, TranslateToThePcKeyboardsCodes) {
    Keyboard keyboard;
    EXPECT_EQ(key_press_bytes(keyboard, GetParam().press), GetParam().bytes);
}

KeyPress press(PcKey key, int number = 0, bool shift = false, bool ctrl = false) {
    return KeyPress{key, number, shift, ctrl};
}

// Letters are numbered from 0, and with Ctrl the code is the number plus 1: letter 25 gives 26, or
// 0x1a, with Shift making no difference there.
INSTANTIATE_TEST_SUITE_P(
    Table, KeyPresses,
    ::testing::Values(PressCase{press(PcKey::enter), "\r"},
                      PressCase{press(PcKey::backspace), "\b"}, PressCase{press(PcKey::tab), "\t"},
                      PressCase{press(PcKey::escape), "\x1b"}, PressCase{press(PcKey::up), "\x1e"},
                      PressCase{press(PcKey::left), "\x1d"}, PressCase{press(PcKey::right), "\x1c"},
                      PressCase{press(PcKey::down), "\x1f"},
                      PressCase{press(PcKey::delete_key), "\x7f"},
                      PressCase{press(PcKey::keypad_digit, 7), "7"},
                      PressCase{press(PcKey::keypad_digit, 0), "0"},
                      PressCase{press(PcKey::letter, 0, false, true), "\x01"},
                      PressCase{press(PcKey::letter, 25, true, true), "\x1a"},
                      PressCase{press(PcKey::letter, 2), std::nullopt}, // its text types it
                      PressCase{press(PcKey::other), std::nullopt},
                      PressCase{press(PcKey::function, 12), std::nullopt},
                      PressCase{press(PcKey::function, 1), ""}),
    PrintedName()); // f1 is empty at start

TEST(KeyPressesTable, TableKeysGiveTheirEntry) {
    Keyboard keyboard;
    KeyTable table{};
    auto set = [&](int key, const char* text) {
        // Key 11 starts at 16 * 10 = 160 and key 21 at 320. The table begins zeroed, so the bytes
        // after each short text end its entry.
        size_t start = key <= 20 ? 16 * (key - 1) : 320 + 6 * (key - 21);
        for (size_t i = 0; text[i]; ++i) table[start + i] = static_cast<uint8_t>(text[i]);
    };
    const char* texts[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9",  "F10", "S1",
                           "S2", "S3", "S4", "S5", "S6", "S7", "S8", "S9", "S10", "ru",  "rd",
                           "in", "de", "up", "le", "ri", "do", "cl", "he", "ho"};
    for (int key = 1; key <= 31; ++key) set(key, texts[key - 1]);
    keyboard_set_table(keyboard, &table);
    // Shift moves a function key up by ten entries, so Shift with F10 picks entry 20. Two entries
    // can be reached in two ways: 29 by End or Shift with Home, and 30 by F11 or Help.
    struct {
        KeyPress press;
        const char* bytes;
    } cases[] = {
        {press(PcKey::function, 1), "F1"},
        {press(PcKey::function, 10), "F10"},
        {press(PcKey::function, 1, true), "S1"},
        {press(PcKey::function, 10, true), "S10"},
        {press(PcKey::page_up), "ru"},
        {press(PcKey::page_down), "rd"},
        {press(PcKey::insert), "in"},
        {press(PcKey::delete_key), "de"},
        {press(PcKey::up), "up"},
        {press(PcKey::left), "le"},
        {press(PcKey::right), "ri"},
        {press(PcKey::down), "do"},
        {press(PcKey::end), "cl"},
        {press(PcKey::home, 0, true), "cl"},
        {press(PcKey::function, 11), "he"},
        {press(PcKey::help), "he"},
        {press(PcKey::home), "ho"},
    };
    for (const auto& c : cases) EXPECT_EQ(key_press_bytes(keyboard, c.press), c.bytes) << c.bytes;
}

} // namespace
