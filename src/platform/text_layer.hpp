#pragma once
#include "platform/screen.hpp"
#include "platform/shift_jis.hpp"

#include <array>
#include <string>
#include <string_view>

// The text layer in the form of the PC's text memory.
//
// Cell codes: a single-byte character is its byte (0x00-0xFF). A double-byte
// character fills two cells with its JIS X 0208 code: high byte the second
// JIS byte, low byte the first JIS byte minus 0x20, plus 0x80 in the right
// cell. So 0x8181 ("＝", JIS 0x2161) is 0x6101 in the left cell, 0x6181 in the
// right one.
//
// Attributes: bit 0 shown (0 is secret), bit 1 blink, bit 2 reverse, bit 3
// underline, bits 5-7 the colour: bit 5 blue, bit 6 red, bit 7 green. 0xE1 is
// white and shown, the normal attribute.
constexpr uint16_t attribute_shown = 0x01, attribute_blink = 0x02, attribute_reverse = 0x04,
                   attribute_underline = 0x08, attribute_colour_mask = 0xE0;

// The left cell's code of a double-byte character; add 0x80 for the right cell.
uint16_t sjis_to_cell_code(uint16_t sjis);
// The Shift-JIS code of a double-byte cell (either half).
uint16_t cell_code_to_sjis(uint16_t code);
constexpr bool cell_is_double(uint16_t code) {
    return code > 0xFF;
}
constexpr bool cell_is_right_half(uint16_t code) {
    return cell_is_double(code) && (code & 0x80);
}

// The text colour of an attribute as 8-bit red, green, blue.
struct Rgb {
    uint8_t red, green, blue;
};
Rgb attribute_rgb(uint16_t attribute);

// Interprets console output into the text layer: characters at the cursor,
// CR, LF, BS, the bell (ignored) and the escape sequences the program writes
// ("\e[row;colH", "\e[A", "\e[K", "\e[2J", "\e[H", "\e[...m", "\e[>1h/l",
// "\e[>5h/l", "\e)3", "\e)0", "\e0", "\e1"). A sequence or double-byte
// character split over two calls is completed by the second.
void text_write(Screen& screen, std::string_view bytes);

// The labels of f1-f10 on the function-key line, Shift-JIS bytes each: the
// first six bytes of each, in reverse video, in two groups of five.
void set_key_labels(Screen& screen, const std::array<std::string, 10>& labels);

// The Shift-JIS bytes shown in a text row, cells as they are (codes 0 shown
// as spaces, a lone half of a double-byte character as its whole character).
std::string text_row_bytes(const Screen& screen, int row);
