/*
 * Writes the texture numbers to row 14 of the console and the pel size to rows 16 and 17, each
 * with cursor-position escape sequences.
 */
#include "picture/pel_texture_status.hpp"

#include "picture/picture_state.hpp"
#include "picture/unit.hpp"
#include "platform/console.hpp"

#include <cstdio>

void show_texture(Console& console, const PictureState& p) {
    char text[32];
    std::snprintf(text, sizeof text, "\e[14;2H%d,%d,%d", p.texture_pattern, p.texture_highlight,
                  p.line_style);
    con_puts(console, text);
}

void show_pel_size(Console& console, const PictureState& p) {
    UnitText dx, dy;
    char text[48];
    // Padding each value to five columns blanks what a longer earlier value left behind.
    std::snprintf(text, sizeof text, "\e[16;2HX=%-5s\e[17;2HY=%-5s", unit_to_text(dx, p.pel_dx),
                  unit_to_text(dy, p.pel_dy));
    con_puts(console, text);
}
