/*
 * Paints the side panel's colour box straight onto the screen, hiding the pointer meanwhile and
 * then giving it back the visibility it had.
 */
#include "dialogs/colour_box.hpp"

#include "picture/picture_state.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "ui/ui.hpp"

#include <cstdio>

void draw_colour_box(Ui& ui, const PictureState& p) {
    Screen& s = ui.platform.screen;
    int visible = pointer_show(ui.platform, 0);
    gfx_box_fill(s, 1, 336, 62, 398, 9);
    gfx_box_fill(s, 9, 344, 54, 390, 8);
    gfx_box(s, 0, 335, 63, 399, 7);
    gfx_box(s, 8, 343, 55, 391, 7);
    pointer_show(ui.platform, visible);
    // Levels count half steps, so they are halved for display: 15 shows as 7.
    const ColourLevels& c = p.colour_map[p.current_index];
    char text[48];
    std::snprintf(text, sizeof text, "\e[20;2HMode=%d\e[21;2H %d,%d,%d\n", p.selection_mode,
                  c.green / 2, c.red / 2, c.blue / 2);
    con_puts(ui.platform.console, text);
}

// Covers everything within the outer frame, including the inner box that draw_colour_box put
// there.
void fill_colour_box(Ui& ui, int index) {
    int visible = pointer_show(ui.platform, 0);
    gfx_box_fill(ui.platform.screen, 1, 336, 62, 398, index);
    pointer_show(ui.platform, visible);
}
