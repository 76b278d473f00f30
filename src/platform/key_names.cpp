/*
 * Turns key names from scripts and key presses from a window into the bytes the program reads.
 * Both meet in the numbers of the key-assignment table: key_from_name stores such a number in a
 * NamedKey, key_press_bytes finds one through press_table_key, and table_key_bytes looks up the
 * bytes at the moment of use. Until keyboard_set_table gives a table, start_code supplies them.
 * Keys outside the table carry their bytes directly.
 */
#include "platform/key_names.hpp"

#include "platform/key_table.hpp"
#include "platform/shift_jis.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>

namespace {

struct TableKeyName {
    std::string_view name;
    int table_key;
};

// Names here must be lower case, since key_from_name lowers its input before comparing.
constexpr std::array<TableKeyName, 11> table_key_names{{
    {"rollup", key_roll_up},
    {"rolldown", key_roll_down},
    {"ins", key_insert},
    {"del", key_delete},
    {"up", key_up},
    {"left", key_left},
    {"right", key_right},
    {"down", key_down},
    {"clr", key_clear},
    {"help", key_help},
    {"home", key_home},
}};

struct ByteKeyName {
    std::string_view name;
    char byte;
};

constexpr std::array<ByteKeyName, 5> byte_key_names{{
    {"ret", '\r'},
    {"bs", '\b'},
    {"esc", '\x1b'},
    {"space", ' '},
    {"tab", '\t'},
}};

// The editor's start codes, in force until a table is given.
char start_code(int table_key) {
    switch (table_key) {
    case key_delete: return '\x7f';
    case key_up: return '\x1e';
    case key_left: return '\x1d';
    case key_right: return '\x1c';
    case key_down: return '\x1f';
    // No code: table_key_bytes makes an empty string of it, so function keys, for one, give
    // nothing without a table.
    default: return 0;
    }
}

// f1..f10 or sf1..sf10 as a table key, else 0.
int function_key(std::string_view name) {
    int first = key_f1;
    if (name.starts_with("sf")) {
        first = key_shift_f1;
        name.remove_prefix(2);
    } else if (name.starts_with('f')) {
        name.remove_prefix(1);
    } else {
        return 0;
    }
    // f0 and f01 are refused, and two digits at most keep number below 100.
    if (name.empty() || name.size() > 2 || name[0] == '0') return 0;
    int number = 0;
    for (char c : name) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
        number = number * 10 + (c - '0');
    }
    // sf3 gives 11 + 3 - 1 = 13; f12 is past the ten keys and gives 0.
    return number <= 10 ? first + number - 1 : 0;
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Number of bytes of the UTF-8 sequence starting with lead.
size_t utf8_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    // A continuation byte or other invalid lead; 0 never equals the size of a name that is not
    // empty.
    return 0;
}

} // namespace

std::optional<NamedKey> key_from_name(std::string_view name) {
    if (name.empty()) return std::nullopt;
    size_t length = utf8_length(static_cast<unsigned char>(name[0]));
    // A single character is tried first and keeps its case: f is the letter, not a function key,
    // and A stays A.
    if (length == name.size())
        return NamedKey{length == 1 ? std::string(name) : utf8_to_sjis(name)};
    if (name.size() == 4 && name[0] == '\\' && (name[1] == 'x' || name[1] == 'X')) {
        int high = hex_digit(name[2]), low = hex_digit(name[3]);
        if (high < 0 || low < 0) return std::nullopt;
        // \x1b gives 1 * 16 + 11 = 27.
        return NamedKey{std::string(1, static_cast<char>(high * 16 + low))};
    }
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    for (const ByteKeyName& entry : byte_key_names)
        if (lower == entry.name) return NamedKey{std::string(1, entry.byte)};
    for (const TableKeyName& entry : table_key_names)
        if (lower == entry.name) return NamedKey{{}, entry.table_key};
    if (int key = function_key(lower)) return NamedKey{{}, key};
    // ctrl-c gives 'c' - 'a' + 1 = 3.
    if (lower.size() == 6 && lower.starts_with("ctrl-") && lower[5] >= 'a' && lower[5] <= 'z')
        return NamedKey{std::string(1, static_cast<char>(lower[5] - 'a' + 1))};
    return std::nullopt;
}

std::string table_key_bytes(const Keyboard& keyboard, int table_key) {
    if (table_key < 1 || table_key > key_home) return {};
    if (!keyboard.key_table) {
        char code = start_code(table_key);
        return code ? std::string(1, code) : std::string();
    }
    return key_text(*keyboard.key_table, table_key);
}

std::string key_bytes(const Keyboard& keyboard, const NamedKey& key) {
    return key.table_key ? table_key_bytes(keyboard, key.table_key) : key.bytes;
}

namespace {

// The table key of a press, else 0.
int press_table_key(const KeyPress& press) {
    switch (press.key) {
    case PcKey::function:
        if (press.number == 11) return key_help;
        // F12 has no table key, so key_press_bytes returns none for it.
        if (press.number < 1 || press.number > 10) return 0;
        return (press.shift ? key_shift_f1 : key_f1) + press.number - 1;
    case PcKey::page_up: return key_roll_up;
    case PcKey::page_down: return key_roll_down;
    case PcKey::insert: return key_insert;
    case PcKey::delete_key: return key_delete;
    case PcKey::up: return key_up;
    case PcKey::left: return key_left;
    case PcKey::right: return key_right;
    case PcKey::down: return key_down;
    case PcKey::end: return key_clear; // clear shares its key with home
    case PcKey::home: return press.shift ? key_clear : key_home;
    case PcKey::help: return key_help;
    default: return 0;
    }
}

} // namespace

std::optional<std::string> key_press_bytes(const Keyboard& keyboard, const KeyPress& press) {
    // A table key is answered here even when its bytes are empty: an empty string means the key
    // gives nothing, while nullopt leaves it to the key's text event.
    if (int key = press_table_key(press)) return table_key_bytes(keyboard, key);
    switch (press.key) {
    case PcKey::enter: return "\r";
    case PcKey::backspace: return "\b";
    case PcKey::tab: return "\t";
    case PcKey::escape: return "\x1b";
    case PcKey::keypad_digit: return std::string(1, static_cast<char>('0' + press.number % 10));
    case PcKey::letter:
        // Without Ctrl the letter arrives as text; with it, letter 2 gives 1 + 2 = 3, the code of
        // Ctrl-C.
        if (!press.ctrl) return std::nullopt;
        return std::string(1, static_cast<char>(1 + press.number % 26));
    default: return std::nullopt;
    }
}

// Keeps only the pointer, so the table must outlive its use by the keyboard. Null brings back the
// start codes.
void keyboard_set_table(Keyboard& keyboard, const KeyTable* table) {
    keyboard.key_table = table;
}

std::string utf8_to_sjis(std::string_view text) {
    // transcode takes the target encoding first, then the source.
    return transcode("CP932", "UTF-8", text);
}

std::string sjis_to_utf8(std::string_view text) {
    return transcode("UTF-8", "CP932", text);
}
