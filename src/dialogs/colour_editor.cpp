/*
 * Runs the colour editor as a modal panel at the right edge of the screen. Each Return is treated
 * as a click at the pointer: click finds the zone hit, its handler changes the work copy of the
 * picture state, and refresh_panel brings the palette, markers and readout into line with that
 * copy. The script is touched only when the work copy is committed on leaving, or by the
 * change-all zone. The lower area has two layouts, level columns or brightness, saturation and
 * hue, and the choice outlives the run in ColourEditorState. Whichever way the editor ends, the
 * default palette is loaded again.
 */
#include "dialogs/colour_editor.hpp"

#include "buffer/text_buffer.hpp"
#include "core/interrupt.hpp"
#include "core/keys.hpp"
#include "core/messages.hpp"
#include "core/settings.hpp"
#include "dialogs/colour_box.hpp"
#include "dialogs/colour_commands.hpp"
#include "dialogs/dialog_session.hpp"
#include "picture/picture_state.hpp"
#include "picture/playback.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "ui/popup.hpp"
#include "ui/selection.hpp"
#include "ui/text.hpp"
#include "ui/ui.hpp"

#include <algorithm>
#include <cstdio>

namespace {

// Column 72 is pixel 576, the panel_x below, and 25 rows of 16 make 400 pixels, so cell and pixel
// drawing line up.
constexpr PopupPlace colour_panel_place{72, 0, 8, 25, 0, 7};
// The panel's top-left pixel, and the top edge of its lower area.
constexpr int16_t panel_x = 576, panel_y = 0, lower_y = panel_y + 271;
constexpr int16_t back_none = 16; // the back column's row for "no back colour"

// Ties one run together: the dialog's services, the state kept between runs, and the copy being
// edited. Leaving without a commit simply drops work.
struct Session {
    DialogSession& d;
    ColourEditorState& s;
    PictureState work;
};

// A reference into the work copy's map, so assigning to it edits the current entry.
ColourLevels& current_colour(Session& e) {
    return e.work.colour_map[e.work.current_index];
}

// Passes the kept values in, because a black or grey colour leaves some of them undefined and the
// earlier hue should then stand.
void derive(Session& e) {
    derive_hsb(current_colour(e), e.s.hsb);
}

Screen& screen(Session& e) {
    return e.d.ui.platform.screen;
}

int16_t px(int offset) {
    return static_cast<int16_t>(offset);
}

// The drawing stays inside the pop-up (x from panel_x), so closing it gives
// back every pixel; the hit zones keep their edge at panel_x - 1.
void draw_static_panel(Session& e) {
    Screen& s = screen(e);
    const int x = panel_x;
    gfx_box(s, px(x), panel_y, px(x + 63), px(panel_y + 399), 7);
    // Each swatch is one text row high, so the marker characters of row r stand beside palette
    // entry r.
    for (int r = 0; r < 16; ++r) {
        const int y = panel_y + 16 * r;
        gfx_box_fill(s, px(x + 10), px(y + 1), px(x + 47), px(y + 15), r);
        gfx_box(s, px(x + 9), px(y), px(x + 48), px(y + 16), 7);
    }
    gfx_box(s, px(x + 48), panel_y, px(x + 56), px(panel_y + 256), 7);
    // The crossed-out box is row 16, the choice of no back colour.
    gfx_box(s, px(x + 9), px(panel_y + 256), px(x + 48), px(panel_y + 272), 7);
    gfx_line(s, px(x + 9), px(panel_y + 272), px(x + 48), px(panel_y + 256), 7);
    // Boxes for the mode buttons, the readout and the change-all button; std::min keeps the last
    // at 399 where 367 + 48 would give 415.
    for (int y0 : {271, 319, 367})
        gfx_box(s, px(x + 47), px(panel_y + y0), px(x + 63), px(panel_y + std::min(y0 + 48, 399)),
                7);
}

// One cell of a level column (level mode) or of the B and S columns (hue
// mode): black, framed in white.
void lower_cell(Session& e, int column, int y0, int y1) {
    // Column 0 would begin at panel_x - 1, outside the pop-up, and is moved in by one pixel. The
    // other columns share their border with the neighbour.
    const int x0 = std::max(panel_x - 1 + 16 * column, int{panel_x});
    gfx_box_fill(screen(e), px(x0), px(y0), px(panel_x + 15 + 16 * column), px(y1), 0);
    gfx_box(screen(e), px(x0), px(y0), px(panel_x + 15 + 16 * column), px(y1), 7);
}

// Three columns of sixteen cells, 8 pixels each, with level 15 at the top and 0 at the bottom.
void draw_level_area(Session& e) {
    for (int c = 0; c < 3; ++c)
        for (int k = 0; k < 16; ++k) {
            const int y = lower_y + 8 * k;
            lower_cell(e, c, y, y + 8);
            if (k % 2) // the notch that marks every second level
                gfx_line(screen(e), px(panel_x + 5 + 16 * c), px(y), px(panel_x + 9 + 16 * c),
                         px(y), 0);
        }
    popup_locate(e.d.ui, 0, 16);
    con_puts(e.d.ui.platform.console, "\e)3\e[32m\x81\x81\e[31m\x81\x81\e[34m\x81\x81\e)0\e[m");
}

constexpr const char* hue_legend[8] = {"\e[44m ", "\e[45m ", "\e[41m ", "\e[43mH",
                                       "\e[43m ", "\e[42m ", "\e[46m ", "\e[44m "};

// The bar has 3 pixels for each of the 42 hues, 126 in all. Hue 0 is marked from y 272, hue 41
// from y 395, which still ends inside the frame. Everything is repainted, so the old mark
// disappears.
void draw_hue_bar(Session& e) {
    Screen& s = screen(e);
    gfx_box_fill(s, px(panel_x + 32), px(panel_y + 272), px(panel_x + 46), px(panel_y + 398), 0);
    gfx_box(s, px(panel_x + 32), px(panel_y + 272), px(panel_x + 46), px(panel_y + 398), 7);
    const int top = panel_y + 272 + 3 * e.s.hsb.hue;
    gfx_box_fill(s, px(panel_x + 40), px(top), px(panel_x + 46), px(top + 2), 7);
}

// Eight cells of 16 pixels for levels 7 down to 0, in step with text rows 17 to 24, where the hue
// legend and the B and S marks go.
void draw_hue_area(Session& e) {
    for (int c = 0; c < 2; ++c)
        for (int j = 0; j < 8; ++j) lower_cell(e, c, lower_y + 16 * j, lower_y + 16 * j + 16);
    for (int row = 0; row < 8; ++row) {
        text_at(e.d.ui, {4, static_cast<int16_t>(17 + row)}, hue_legend[row]);
        con_puts(e.d.ui.platform.console, "\e[m");
    }
    draw_hue_bar(e);
}

// Clears the area first, because the two layouts put their cells at different heights. The fill
// stops at panel_x + 46 to spare the boxes to its right.
void draw_lower_area(Session& e) {
    int visible = pointer_show(e.d.ui.platform, 0);
    gfx_box_fill(screen(e), panel_x, lower_y, px(panel_x + 46), px(panel_y + 399), 0);
    if (e.s.hue_mode)
        draw_hue_area(e);
    else
        draw_level_area(e);
    pointer_show(e.d.ui.platform, visible);
}

// Fills the cell of the current level and blanks the others, so no old position need be known.
// Level 15 is the cell at y 273, level 0 the one at y 393. It reads the shadow, so refresh_panel
// must have updated that first.
void level_markers(Session& e) {
    const ColourLevels& c = e.s.shadow[e.work.current_index];
    const int16_t levels[3] = {c.green, c.red, c.blue};
    for (int column = 0; column < 3; ++column)
        for (int k = 0; k < 16; ++k)
            gfx_box_fill(screen(e), px(panel_x + 1 + 16 * column), px(panel_y + 273 + 8 * k),
                         px(panel_x + 13 + 16 * column), px(panel_y + 277 + 8 * k),
                         levels[column] == 15 - k ? 7 : 0);
}

// Level 0 is in row 24 and level 7 in row 17; rows without a mark are overwritten with spaces.
void hsb_markers(Session& e) {
    Console& con = e.d.ui.platform.console;
    con_puts(con, "\e[37m");
    for (int v = 0; v < 8; ++v) {
        popup_locate(e.d.ui, 0, static_cast<int16_t>(24 - v));
        con_puts(con, e.s.hsb.brightness == v ? "B>" : "  ");
        con_puts(con, e.s.hsb.saturation == v ? "S>" : "  ");
    }
    con_puts(con, "\e[m");
}

// A level as the one digit of the readout; levels outside 0-15 (from a
// script) would spill out of the panel.
int readout_digit(int16_t level) {
    // For example 15 and 20 both read 7, and 1 reads 0.
    return std::clamp<int>(level, 0, 15) / 2;
}

// Draws both marks of row i or blanks them, which makes one routine enough for setting and
// erasing.
void markers(Session& e, int i, int forward, int back) {
    char text[24];
    std::snprintf(text, sizeof text, "\e[36m%s", i == forward ? "F" : " ");
    text_at(e.d.ui, {0, static_cast<int16_t>(i)}, text);
    text_at(e.d.ui, {7, static_cast<int16_t>(i)}, i == back ? "\e[46mB" : "\e[36m ");
    con_puts(e.d.ui.platform.console, "\e[m");
}

// Redraws whatever can depend on the work copy; the handlers call it after each change. The shadow
// is brought up to date first, as the readout and level markers are drawn from it. The pointer is
// left shown at the end.
void refresh_panel(Session& e) {
    Ui& ui = e.d.ui;
    ColourEditorState& s = e.s;
    const PictureState& w = e.work;
    pointer_show(ui.platform, 0);
    const int back = w.selection_mode == 2 ? w.second_index : back_none;
    const int forward = w.current_index;
    for (int i = 0; i < 16; ++i) {
        ColourLevels& shadow = s.shadow[static_cast<size_t>(i)];
        if (shadow != w.colour_map[static_cast<size_t>(i)])
            shadow = w.colour_map[static_cast<size_t>(i)];
        // Set even if the shadow did not change: a click in the lower area previews its colour
        // directly in the palette, and the work copy may then keep that colour in another entry.
        // This gives the previewed entry its own colour back.
        palette_set(ui.platform.screen, static_cast<int16_t>(i), shadow.green, shadow.red,
                    shadow.blue);
        // Only the rows that held a mark or now get one need drawing.
        if (i == s.shown_forward || i == forward || i == s.shown_back || i == back)
            markers(e, i, forward, back);
        text_at(e.d.ui, {6, static_cast<int16_t>(i)}, w.in_use[static_cast<size_t>(i)] ? "*" : " ");
    }
    // Row 16 has no palette entry, so the loop does not reach it.
    text_at(e.d.ui, {7, back_none}, back == back_none ? "\e[46mB" : "\e[36m ");
    con_puts(ui.platform.console, "\e[m");
    // Remembered for the next call, which erases the marks in these rows.
    s.shown_back = static_cast<int16_t>(back);
    s.shown_forward = static_cast<int16_t>(forward);
    fill_colour_box(ui, w.current_index);
    if (s.hue_mode) draw_hue_bar(e);
    for (int m = 0; m < 3; ++m) {
        const char label[] = {'M', static_cast<char>('0' + m), '\0'};
        popup_locate(ui, 6, static_cast<int16_t>(17 + m));
        put_label(ui, label, m == w.selection_mode ? Video::reverse : Video::normal);
    }
    const ColourLevels& c = s.shadow[w.current_index];
    const int16_t levels[3] = {c.green, c.red, c.blue};
    for (int k = 0; k < 3; ++k) {
        char text[8];
        std::snprintf(text, sizeof text, "%c%d", "GRB"[k], readout_digit(levels[k]));
        text_at(e.d.ui, {6, static_cast<int16_t>(20 + k)}, text);
    }
    con_puts(ui.platform.console, "\e[m");
    if (s.hue_mode)
        hsb_markers(e);
    else
        level_markers(e);
    pointer_show(ui.platform, 1);
}

// Erases the text of the layout being left, which is the legend in row 16 for the levels or rows
// 17 to 24 for the hue mode. The values are derived before drawing, since the hue bar takes its
// position from them.
void toggle_hue_mode(Session& e) {
    e.s.hue_mode = !e.s.hue_mode;
    if (e.s.hue_mode) {
        text_at(e.d.ui, {0, back_none}, "\e[m      ");
    } else {
        for (int16_t row = 17; row < 25; ++row) text_at(e.d.ui, {0, row}, "     ");
    }
    derive(e);
    draw_lower_area(e);
    refresh_panel(e);
}

// The colour a click in the lower area asks for.
ColourLevels lower_area_colour(Session& e, int16_t x, int16_t y) {
    // The zone starts at x 575, so 575-590 is column 0, 591-606 column 1 and the rest column 2.
    const int column = (x - (panel_x - 1)) / 16;
    if (e.s.hue_mode) {
        Hsb& hsb = e.s.hsb;
        // Row y 271 gives level 7, and the lowest, y 398, gives 7 - 127 / 16, which is 0.
        const auto level = static_cast<int16_t>(7 - (y - lower_y) / 16);
        // Changes the kept values themselves, not a copy. The hue is capped because the last pixel
        // line, y 398, works out as 126 / 3 = 42, one past the table's end.
        if (column == 0)
            hsb.brightness = level;
        else if (column == 1)
            hsb.saturation = level;
        else
            hsb.hue = static_cast<int16_t>(std::min((y - lower_y - 1) / 3, hue_steps - 1));
        return compose_hsb(hsb);
    }
    ColourLevels colour = current_colour(e);
    // Cells are 8 pixels high here: y 271 gives 15 and y 398 gives 15 - 127 / 8, which is 0.
    const auto level = static_cast<int16_t>(15 - (y - lower_y) / 8);
    (column == 0 ? colour.green : column == 1 ? colour.red : colour.blue) = level;
    return colour;
}

// Shows the colour at once in the current entry and the colour box, then enters it in the work
// copy. Modes 1 and 2 overwrite the current entry; mode 0 has map_colour place it.
void lower_area_click(Session& e, int16_t x, int16_t y) {
    const ColourLevels colour = lower_area_colour(e, x, y);
    palette_set(e.d.ui.platform.screen, e.work.current_index, colour.green, colour.red,
                colour.blue);
    fill_colour_box(e.d.ui, e.work.current_index);
    int overflow = 0;
    if (e.work.selection_mode == 0) {
        // Starts again from the interpreter's picture, so trying several colours in a row does not
        // pile up allocations in the work copy.
        e.work = e.d.picture;
        overflow = map_colour(e.work, colour);
    } else {
        current_colour(e) = colour;
    }
    // In hue mode the click has already set these values; deriving them back from the rounded
    // levels could move the marks.
    if (!e.s.hue_mode) derive(e);
    refresh_panel(e);
    if (overflow) overflow_warning(e.d);
}

// In modes 1 and 2 a swatch becomes the current entry. In mode 0 its colour is mapped afresh
// instead; the colour and the mode are saved first, because reloading the work copy overwrites
// both.
void swatch_click(Session& e, int entry) {
    if (e.work.selection_mode == 0) {
        const ColourLevels colour = e.work.colour_map[static_cast<size_t>(entry)];
        const uint8_t mode = e.work.selection_mode;
        e.work = e.d.picture;
        e.work.selection_mode = mode;
        map_colour(e.work, colour);
    } else {
        e.work.current_index = static_cast<uint8_t>(entry);
        fill_colour_box(e.d.ui, e.work.current_index);
    }
    derive(e);
    refresh_panel(e);
}

// Changes into or out of automatic allocation only at the end of the script,
// where no later line depends on the selection.
void mode_click(Session& e, int mode) {
    const TextBuffer& tb = e.d.buffer;
    // On the last line every mode is accepted. Elsewhere only changes between 1 and 2 are, and a
    // click on mode 0 rings the bell even if it is already set.
    if (tb.current_line == tb.last_line)
        e.work.selection_mode = static_cast<uint8_t>(mode);
    else if (mode == 0 || e.work.selection_mode == 0)
        bell(e.d.ui);
    else
        e.work.selection_mode = static_cast<uint8_t>(mode);
    refresh_panel(e);
}

// Refuses a back colour in mode 0, and one equal to the current colour. The row for none turns to
// mode 1, any other row to mode 2 with that entry as the second.
void back_click(Session& e, int row) {
    if (e.work.selection_mode == 0 || row == e.work.current_index) {
        bell(e.d.ui);
    } else if (row == back_none) {
        e.work.selection_mode = 1;
        e.work.second_index = 0;
    } else {
        e.work.selection_mode = 2;
        e.work.second_index = static_cast<uint8_t>(row);
    }
    refresh_panel(e);
}

struct Zone {
    Rect rect;
    int count; // indices 0 .. count - 1 act; 0: the zone has no index
};

// These values index zones, so both must keep the same order.
enum ZoneName { lower_area, swatches, mode_buttons, back_column, readout, change_all };

// In the order they are tested.
constexpr Zone zones[] = {
    {{panel_x - 1, lower_y, panel_x + 47, panel_y + 398}, 0},
    {{panel_x, panel_y - 1, panel_x + 40, panel_y + 255}, 16},
    {{panel_x + 47, lower_y, panel_x + 63, panel_y + 319}, 3},
    {{panel_x + 40, panel_y - 1, panel_x + 64, lower_y}, 17},
    {{panel_x + 48, panel_y + 319, panel_x + 64, panel_y + 367}, 0},
    {{panel_x + 48, panel_y + 367, panel_x + 64, panel_y + 399}, 0},
};

// The first zone hit wins, which settles the edges that zones share; a click outside them all does
// nothing.
void click(Session& e, int16_t x, int16_t y) {
    for (int z = lower_area; z <= change_all; ++z) {
        const Zone& zone = zones[z];
        if (!point_in_rect(zone.rect, x, y)) continue;
        const int index = (y - zone.rect.y0) / 16;
        // A zone's lower edge can divide to one index too many: at y 319 the mode buttons give
        // (319 - 271) / 16 = 3, though the last mode is 2.
        if (zone.count && index >= zone.count) return;
        switch (z) {
        case lower_area: lower_area_click(e, x, y); break;
        case swatches: swatch_click(e, index); break;
        case mode_buttons: mode_click(e, index); break;
        case back_column: back_click(e, index); break;
        case readout: toggle_hue_mode(e); break;
        default:
            change_colour_all(e.d, e.work);
            refresh_panel(e);
            break;
        }
        return;
    }
}

// In hue mode a vertical key over the hue bar moves one hue step.
int16_t vertical_step(const Session& e, int16_t x, int16_t y) {
    // Column 2 of the lower area is the hue bar, where one hue is 3 pixels high. Everywhere else a
    // step is a text row of 16 pixels, which is two levels in the level columns.
    const bool on_hue_bar =
        point_in_rect(zones[lower_area].rect, x, y) && (x - (panel_x - 1)) / 16 >= 2;
    return e.s.hue_mode && on_hue_bar ? 3 : 16;
}

// Space and backspace write the changes and leave; Esc, Del and E leave without writing. 0 reloads
// the interpreter's colours and stays in the editor.
Answer editor_key(Session& e, const Event& event) {
    switch (upper_key(event.key)) {
    case key_return: click(e, event.at.x, event.at.y); return Answer::stay;
    case key_space:
    case key_bs: commit_colours(e.d, e.work, ColourCommit::every_entry); return Answer::leave;
    case key_esc:
    case key_del:
    case 'E': return Answer::leave;
    case '0':
        e.work = e.d.picture;
        derive(e);
        refresh_panel(e);
        return Answer::stay;
    case 'C': toggle_hue_mode(e); return Answer::stay;
    default: return Answer::stay;
    }
}

// The callbacks refer to e and step, which both live until run_modal returns.
void run(Session& e) {
    const VerticalStep step = [&](Pixel at) { return vertical_step(e, at.x, at.y); };
    Mode mode{.read = [&] { return dialog_event(e.d.ui, step); },
              .handle = [&](const Event& event) { return editor_key(e, event); }};
    run_modal(e.d.ui, mode);
}

// Draws the fixed parts first, then resets what the last run left in the state, and only then
// refreshes, since refresh_panel relies on the frames, the shadow and the derived values.
void open_panel(Session& e) {
    draw_static_panel(e);
    pointer_show(e.d.ui.platform, 1);
    draw_lower_area(e);
    // No real level is -1, so a shadow from an earlier run cannot pass for current.
    for (ColourLevels& shadow : e.s.shadow) shadow.green = -1;
    e.s.shown_forward = e.s.shown_back = 0;
    text_at(e.d.ui, {6, 23}, tr("Ch"));
    text_at(e.d.ui, {6, 24}, tr("al"));
    pointer_move_to(e.d.ui.platform, panel_x, panel_y + 7);
    e.work = e.d.picture;
    derive(e);
    refresh_panel(e);
    fill_colour_box(e.d.ui, e.work.current_index);
}

} // namespace

// The pop-up and the work copy live inside the try block, so they are gone before the palette is
// restored, on an interrupt as well as on a normal end. The interrupt is then passed on to the
// caller.
void colour_editor(DialogSession& d, ColourEditorState& state) {
    Screen& screen = d.ui.platform.screen;
    gfx_enable_16_colours(screen);
    try {
        Popup popup{colour_panel_place, std::nullopt, nullptr};
        DialogScope dialog(d.ui, popup);
        Session e{d, state, d.picture};
        open_panel(e);
        run(e);
    } catch (const Interrupted&) {
        load_default_palette(screen); // not the work copy's colours
        throw;
    }
    load_default_palette(screen);
}
