/*
 * Holds the two function-key tables, switches between them and turns key texts into readable form
 * and back. The switched flag tells which table is in force: install_editor_keys and
 * restore_system_keys change it, hand the matching table to the window and redraw the labels. xf
 * edits the editor's table through define_function_key, whose escapes match the forms that
 * show_key_text prints for control bytes.
 */
#include "editor/function_keys.hpp"

#include "editor/addresses.hpp"
#include "editor/editor_session.hpp"
#include "editor/numbers.hpp"
#include "platform/text_layer.hpp"
#include "platform/window_open.hpp"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

// The terminal's own keys (xterm sequences) stand for the console's
// assignments; clear and help have no key on a PC keyboard.
constexpr const char* system_assignments[last_key] = {
    "\x1bOP",     "\x1bOQ",     "\x1bOR",     "\x1bOS",     "\x1b[15~",   "\x1b[17~",   "\x1b[18~",
    "\x1b[19~",   "\x1b[20~",   "\x1b[21~",   "\x1b[1;2P",  "\x1b[1;2Q",  "\x1b[1;2R",  "\x1b[1;2S",
    "\x1b[15;2~", "\x1b[17;2~", "\x1b[18;2~", "\x1b[19;2~", "\x1b[20;2~", "\x1b[21;2~", "\x1b[5~",
    "\x1b[6~",    "\x1b[2~",    "\x1b[3~",    "\x1b[A",     "\x1b[D",     "\x1b[C",     "\x1b[B",
    "",           "",           "\x1b[H",
};

// The -1 for any other character, a newline included, is what ends the digits of a "\x" escape.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char upper(char c) {
    return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// The byte of one backslash escape; cursor after the backslash, moved past it.
uint8_t decode_escape(const char*& cursor) {
    // Upper-casing makes "\e" and "\E" the same. The caller makes sure that a character follows
    // the backslash.
    char c = upper(*cursor++);
    int value = 0;
    switch (c) {
    case 'B': return 8;
    case 'E': return 27;
    case 'F': return 0xFE;
    case 'N': return 10;
    case 'R': return 13;
    case 'T': return 9;
    case 'X':
        // Takes at most two digits: "\x1b" gives 1 * 16 + 11 = 27. With no digit the byte is 0.
        for (int i = 0; i < 2 && hex_value(*cursor) >= 0; ++i)
            value = value * 16 + hex_value(*cursor++);
        return static_cast<uint8_t>(value);
    default:
        if (c < '0' || c > '7') return static_cast<uint8_t>(c);
        value = c - '0';
        // The first octal digit is already in value, so at most two more follow: "\033" gives 3 *
        // 8 + 3 = 27. The cast keeps the low eight bits, so "\777" gives 255.
        for (int i = 1; i < 3 && *cursor >= '0' && *cursor <= '7'; ++i)
            value = value * 8 + (*cursor++ - '0');
        return static_cast<uint8_t>(value);
    }
}

} // namespace

KeyTables::KeyTables() {
    // Keys count from 1, the array from 0.
    for (int key = 1; key <= last_key; ++key)
        set_key_text(system, key, system_assignments[key - 1]);
}

void install_editor_start_codes(KeyTables& keys) {
    set_key_text(keys.editor, 24, "\x7f");
    set_key_text(keys.editor, 25, "\x1e");
    set_key_text(keys.editor, 26, "\x1d");
    set_key_text(keys.editor, 27, "\x1c");
    set_key_text(keys.editor, 28, "\x1f");
}

void show_key_labels(EditorSession& s) {
    // Goes by the switched flag, so callers must set it before asking for the labels.
    const KeyTable& table = s.keys.switched ? s.keys.editor : s.keys.system;
    std::array<std::string, 10> labels;
    for (int key = 1; key <= 10; ++key) labels[key - 1] = show_key_text(key_text(table, key));
    set_key_labels(s.platform.screen, labels);
}

void install_editor_keys(EditorSession& s) {
    // Both displays come on even when the editor's table is already in force; only the table
    // switch is skipped then.
    gfx_display(s.platform.screen, true);
    text_display(s.platform.screen, true);
    if (s.keys.switched) return;
    s.keys.switched = true;
    // The console's assignments are fixed on this machine, so there is
    // nothing to read back before the editor's go in.
    window_key_table(s.platform, &s.keys.editor);
    show_key_labels(s);
}

void restore_system_keys(EditorSession& s) {
    if (!s.keys.switched) return;
    s.keys.switched = false;
    window_key_table(s.platform, &s.keys.system);
    show_key_labels(s);
}

std::string show_key_text(std::string_view text) {
    std::string shown;
    for (char ch : text) {
        // As a signed char, bytes from 0x80 up would be negative and match the control-code test
        // below.
        uint8_t c = static_cast<uint8_t>(ch);
        char hex[8];
        // Escape is tested before the general control codes, or it would be shown as "^[". Those
        // codes are shifted up by 0x40: 0x1d is shown as "^]".
        if (c == 0x1b) {
            shown += "\\e";
        } else if (c == 0x5c) {
            shown += "\\\\";
        } else if (c == 0x7f || c == 0x80) {
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            shown += hex;
        } else if (c == 0xfe) {
            shown += "\\f";
        } else if (c < 0x20) {
            shown += '^';
            shown += static_cast<char>(c + 0x40);
        } else {
            shown += ch;
        }
    }
    return shown;
}

void list_function_keys(Console& console, const KeyTable& table) {
    for (int key = 1; key <= last_key; ++key)
        out_printf(console, "f%02d=%s\n", key, show_key_text(key_text(table, key)).c_str());
}

Status define_function_key(KeyTable& table, const char* text) {
    skip_blanks(text);
    const char* digits = text;
    int key = read_number(text);
    // An unmoved pointer means that no number was typed.
    if (text == digits || key < 1 || key > last_key) return Status::error;
    skip_blanks(text);
    if (*text == '=') ++text;
    std::string bytes;
    // The room is counted in stored bytes, so an escape such as "\x1b" takes one. Text beyond it
    // is dropped without an error, and no text at all stores an empty one.
    while (*text != '\n' && *text != '\0' && bytes.size() < key_room(key)) {
        char c = *text++;
        // A backslash or "^" at the very end of the line has nothing to act on and is stored as
        // itself. Otherwise "^m" becomes 0x4d - 0x40 = 13.
        if (c == '\\' && *text != '\n' && *text != '\0') {
            bytes += static_cast<char>(decode_escape(text));
        } else if (c == '^' && *text != '\n' && *text != '\0') {
            bytes += static_cast<char>(upper(*text++) - 0x40);
        } else {
            bytes += c;
        }
    }
    set_key_text(table, key, bytes);
    return Status::done;
}
