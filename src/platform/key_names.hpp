#pragma once
#include "platform/keyboard.hpp"

#include <optional>
#include <string>
#include <string_view>

// A key as named in scripted events or pressed in the window: either bytes
// of its own, or one of the 31 keys of the key-assignment table, whose bytes
// depend on the table in force when the key is read.
struct NamedKey {
    std::string bytes;
    int table_key = 0; // 1-31, or 0 for plain bytes
};

// Table key numbers.
constexpr int key_f1 = 1;        // f1-f10 are 1-10
constexpr int key_shift_f1 = 11; // shift-f1 to shift-f10 are 11-20
constexpr int key_roll_up = 21, key_roll_down = 22, key_insert = 23, key_delete = 24;
constexpr int key_up = 25, key_left = 26, key_right = 27, key_down = 28;
constexpr int key_clear = 29, key_help = 30, key_home = 31;

// A name of the events file: a single character, \xNN, or ret bs esc del
// space tab up down left right home ins rollup rolldown clr help f1..f10
// sf1..sf10 ctrl-a..ctrl-z. None when the name is unknown.
std::optional<NamedKey> key_from_name(std::string_view name);

// The bytes a table key produces under the table in force (possibly none).
std::string table_key_bytes(const Keyboard& keyboard, int table_key);

// The bytes a key produces now.
std::string key_bytes(const Keyboard& keyboard, const NamedKey& key);

// A key of the window's keyboard that does not simply type text, named apart
// from any backend: function keys (number 1-12), keypad digits (0-9) and
// letters (0-25, for Ctrl+letter) carry a number.
enum class PcKey {
    other,
    enter,
    backspace,
    tab,
    escape,
    function,
    page_up,
    page_down,
    insert,
    delete_key,
    up,
    left,
    right,
    down,
    home,
    end,
    help,
    keypad_digit,
    letter,
};

struct KeyPress {
    PcKey key = PcKey::other;
    int number = 0;
    bool shift = false, ctrl = false;
};

// The bytes a key press gives: Return 13, BS 8, Tab 9, ESC 27, Ctrl+letter
// 1-26, keypad digits as digits, and the keys of the key-assignment table
// (f1-f10, shift-f1-f10, PageUp and PageDown as roll up and down, Insert,
// Delete, the cursor keys, End or shift-Home as clear, F11 as help, Home) by
// the table in force. None when the key's text event brings what it types.
std::optional<std::string> key_press_bytes(const Keyboard& keyboard, const KeyPress& press);

// Installs the key-assignment table the window reads.
void keyboard_set_table(Keyboard& keyboard, const KeyTable* table);

// UTF-8 text as Shift-JIS (code page 932); characters it cannot show are
// dropped.
std::string utf8_to_sjis(std::string_view text);

// Shift-JIS text as UTF-8, for the window's title.
std::string sjis_to_utf8(std::string_view text);
