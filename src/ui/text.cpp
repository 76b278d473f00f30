/*
 * Places and writes text on the console through escape sequences. Cells count from 0 and are
 * shifted by the top pop-up's corner before locate turns them into the console's 1-based row and
 * column. text_at joins placing and writing, while expand_line prepares a string of fixed width
 * without writing it.
 */
#include "ui/text.hpp"

#include "platform/platform.hpp"
#include "platform/shift_jis.hpp"
#include "ui/ui.hpp"

#include <array>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

void put_decimal(std::string& out, int value) {
    // Twelve characters hold any 32-bit value, the longest being 11 with its sign, so the
    // conversion's error code is not checked. to_chars adds no terminator; the length comes from
    // the end pointer.
    std::array<char, 12> digits{};
    char* end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    out.append(digits.data(), static_cast<size_t>(end - digits.data()));
}

} // namespace

// The numbers written without snprintf: every row a dialog writes is placed
// this way, and formatting took more than writing the row.
void locate(Console& con, int16_t column, int16_t row) {
    std::string sequence = "\x1b[";
    put_decimal(sequence, row + 1);
    sequence += ';';
    put_decimal(sequence, column + 1);
    sequence += 'H';
    con_puts(con, sequence);
}

void popup_locate(Ui& ui, int16_t column, int16_t row) {
    const PopupPlace& top = ui.popups.top->place;
    // In a pop-up at column 10, row 5, cell (2, 1) becomes column 12, row 6, sent as ESC [7;13H.
    // With none open the offset is 0.
    locate(ui.platform.console, static_cast<int16_t>(column + top.column),
           static_cast<int16_t>(row + top.row));
}

void put_label(Ui& ui, std::string_view text, Video video) {
    Console& con = ui.platform.console;
    if (video == Video::reverse) con_puts(con, "\x1b[7m");
    con_puts(con, text);
    // This resets all attributes, not just reverse video.
    if (video == Video::reverse) con_puts(con, "\x1b[m");
}

void text_at(Ui& ui, Cell cell, std::string_view text, Video video) {
    popup_locate(ui, cell.column, cell.row);
    put_label(ui, text, video);
}

void text_printf(Ui& ui, const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    // Longer output is cut to 255 characters, which could split an escape sequence.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    con_puts(ui.platform.console, text);
}

void bell(Ui& ui) {
    con_putc(ui.platform.console, 7);
}

std::string expand_line(std::string_view text, int width) {
    std::string out;
    out.reserve(static_cast<size_t>(width));
    // Counting bytes as columns works because a double-byte character takes two of each. Each
    // branch checks the room before it appends, so this does not fall below 0 for a width of 0 or
    // more.
    const auto room = [&] { return width - static_cast<int>(out.size()); };
    for (size_t i = 0; i < text.size() && text[i] != '\0' && text[i] != '\n'; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\t') {
            // At column 3 a tab gives 5 spaces, at column 8 a full 8.
            const int spaces = 8 - static_cast<int>(out.size()) % 8;
            if (room() < spaces) break;
            out.append(static_cast<size_t>(spaces), ' ');
        } else if (c < 0x20) {
            if (room() < 2) break;
            out += '^';
            // Byte 1 comes out as "^A".
            out += static_cast<char>(c + 64);
        } else if (sjis_lead_byte(c) && i + 1 < text.size() && text[i + 1] != '\n' &&
                   text[i + 1] != '\0') {
            if (room() < 2) break;
            out.append(text.substr(i, 2));
            ++i;
        } else {
            if (room() < 1) break;
            out += static_cast<char>(c);
        }
    }
    out.append(static_cast<size_t>(room()), ' ');
    return out;
}
