/*
 * Draws the panels on both sides of the drawing area and sends clicks and menu keys to their
 * actions. The strip on the right shows the current menu table, with effective_row filling its
 * gaps from the main one; a key and a click on a row both end in menu_run. The status functions
 * print into fixed places on the left, and clicks between the panels go to picking, point editing
 * or adding a point, depending on the mode.
 */
#include "graphic/panel.hpp"

#include "app.hpp"
#include "dialogs/colour_box.hpp"
#include "dialogs/colour_editor.hpp"
#include "dialogs/define_menu.hpp"
#include "dialogs/list_window.hpp"
#include "dialogs/pel_texture_editors.hpp"
#include "graphic/cursor.hpp"
#include "graphic/pick.hpp"
#include "graphic/point_edit.hpp"
#include "graphic/points.hpp"
#include "picture/pel_texture_status.hpp"
#include "picture/playback.hpp"
#include "platform/pointer.hpp"

#include <cstdarg>
#include <cstdio>

namespace {

// A row's label, key and action, inherited from the main table when the row
// has no label.
const MenuRow& effective_row(const App& app, int row) {
    // The label alone decides: a row without one takes label, key and action together from the
    // main table.
    const MenuRow& own = (*app.graphic.current_menu)[row];
    return own.label ? own : main_menu[row];
}

// First and last pixel row, both inside the box. Neighbours share a border row, such as 191.
struct PanelBox {
    int16_t y0, y1;
};
// The D:Etc. box is bounded by its neighbours.
constexpr PanelBox view_name_box{175, 191}, texture_box{191, 223}, pel_size_box{223, 271},
    colour_box{287, 399}, colour_lower_box{335, 399}, etc_box{271, 287};

} // namespace

void panel_printf(App& app, const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    // Text beyond 255 characters is cut off, still with its closing zero.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    con_puts(app.console, text);
}

void draw_panel_frames(App& app) {
    Screen& s = app.screen;
    constexpr int frame = 7;
    gfx_set_clip(s, 0, 0, 639, 399);
    gfx_box_fill(s, 0, 0, 63, 399, 0);
    gfx_box_fill(s, 576, 0, 639, 399, 0);
    gfx_box(s, 0, 0, 63, 399, frame);
    gfx_box(s, 576, 0, 639, 399, frame);
    for (int16_t k = 0; k <= 24; ++k) {
        // Rules lie on the last pixel row of each text row: 15, 31 and so on down to 399.
        auto y = static_cast<int16_t>(15 + 16 * k);
        gfx_line(s, 576, y, 639, y, frame);
    }
    for (const PanelBox& box :
         {view_name_box, texture_box, pel_size_box, colour_box, colour_lower_box})
        gfx_box(s, 0, box.y0, 63, box.y1, frame);
}

// Console rows count from 1 and the first holds the \:View item, so menu row 0 is printed on text
// row 2.
void menu_row(App& app, int row, bool highlighted) {
    const char* label = effective_row(app, row).label;
    panel_printf(app, highlighted ? "\e[%d;%dH\e[7m%s\e[m" : "\e[%d;%dH%s", row + 2, menu_column,
                 label);
}

void menu_show(App& app, const MenuTable& table) {
    app.graphic.current_menu = &table;
    for (int row = 0; row < menu_rows; ++row) menu_row(app, row, false);
    // The loop has just drawn the rows plain; this brings back the highlights for the cont and aid
    // modes.
    view_status(app);
}

void menu_by_key(App& app, int key) {
    auto low = static_cast<char>(key & 0xFF);
    // A zero would match a row whose key is 0. When several rows share a key, the first one runs.
    if (low == 0) return;
    for (int row = 0; row < menu_rows; ++row)
        if (effective_row(app, row).key == low) {
            menu_run(app, row);
            return;
        }
}

void menu_run(App& app, int row) {
    MenuAction action = effective_row(app, row).action;
    if (!action) return;
    Screen& s = app.screen;
    // The flash stays inside the row's frame: row 3 covers pixel rows 64 to 78 and spares the rule
    // at 79. The pointer is hidden meanwhile and gets its former visibility back before the action
    // runs.
    auto y0 = static_cast<int16_t>(16 * row + 16), y1 = static_cast<int16_t>(16 * row + 30);
    int visible = pointer_show(app, 0);
    gfx_box_fill(s, 577, y0, 638, y1, app.settings.draw_color);
    gfx_box_fill(s, 577, y0, 638, y1, 0);
    pointer_show(app, visible);
    action(app);
}

void menu_for_mode(App& app) {
    const EditorState& g = app.graphic;
    if (g.pick_mode) {
        pointer_set_shape(app, &pointer_crosshair);
        menu_show(app, pick_menu);
        return;
    }
    pointer_set_shape(app, g.point_edit ? &pointer_bent_pencil : &pointer_pencil);
    menu_show(app, main_menu);
}

void tool_highlights(App& app) {
    EditorState& g = app.graphic;
    // A chosen tool dictates rect_mode; with tool 0 the mode stays as it was set. Tool 4 turns it
    // on and lights row 5, while tool 10 turns it on and lights none of the rows 0-7.
    if (g.tool != 0) g.rect_mode = g.tool == 4 || g.tool == 5 || g.tool == 8 || g.tool == 10;
    // The tool each of rows 0-7 stands for.
    constexpr int16_t row_tools[] = {1, 6, 7, 2, 3, 4, 5, 8};
    for (int row = 0; row < 8; ++row) menu_row(app, row, g.tool == row_tools[row]);
    menu_row(app, row_block, g.touch_mode != 0);
    menu_row(app, row_rect, g.rect_mode != 0);
}

void view_status(App& app) {
    const EditorState& g = app.graphic;
    menu_row(app, row_cont, g.cont_mode != 0);
    menu_row(app, row_aid, g.aid_mode != 0);
    // The names are six characters wide, so each overwrites the one before completely.
    const char* name = " 1/2  ";
    switch (g.view.zoom) {
    case 1: name = "Normal"; break;
    case 2: name = " Zoom2"; break;
    case 4: name = " Zoom4"; break;
    case 8: name = " Zoom8"; break;
    default: break;
    }
    panel_printf(app, "\e[12;2H%s", name);
}

void point_status(App& app) {
    EditorState& g = app.graphic;
    const TextBuffer& tb = app.buffer;
    panel_printf(app, "\e[6;3H%3d %c\e[7;2H(%3d)%c%c\e[10;2HL=%3d%c", g.pending.point_count,
                 g.merge_points ? ' ' : 'I', g.pending.insert_index,
                 app.settings.relative_coords ? 'R' : ' ', g.relative_pen ? 'r' : ' ',
                 tb.current_line, tb.current_line == tb.last_line ? '$' : ' ');
    // Showing the status also ends point editing once no points are left, so code that drops the
    // points can rely on this call for it.
    if (g.pending.point_count == 0 && g.point_edit) {
        g.point_edit = 0;
        pointer_set_shape(app, &pointer_pencil);
    }
}

void pick_status(App& app) {
    EditorState& g = app.graphic;
    // Brought up to date first, as the texture, pel size and colours are shown from the picture
    // state.
    catch_up_state(interpreter_of(app), app.graphic.after_boundary);
    point_status(app);
    show_texture(app.console, app.picture);
    show_pel_size(app.console, app.picture);
    draw_colour_box(app);
    if (g.pending.point_count != 0) {
        draw_points(app, app.settings.edit_color, g.hit.picked_kind);
        panel_printf(app, "\e[11;2H%-6s", g.hit.picked_keyword ? g.hit.picked_keyword : "");
    } else {
        g.pending.insert_index = 0;
        panel_printf(app, "\e[11;2H      ");
    }
}

void panel_click(App& app, int16_t x, int16_t y) {
    EditorState& g = app.graphic;
    if (x >= hit_x0 && x <= hit_x1) {
        if (g.pick_mode)
            pick_click(app);
        else
            g.point_edit ? edit_click(app) : add_point(app);
        // Set anew at every click in the drawing area, so a click in pick or point edit mode also
        // turns capture off.
        g.continuous_capture = g.cont_mode && !g.pick_mode && !g.point_edit;
        return;
    }
    if (x < 64) {
        struct BoxDialog {
            PanelBox box;
            MenuAction dialog;
        };
        // The first box that matches wins a shared border row: 223 opens the pel size editor, not
        // the texture one, and 287 the colour editor.
        for (const BoxDialog& b :
             {BoxDialog{pel_size_box, pel_size_editor}, BoxDialog{texture_box, texture_editor},
              BoxDialog{colour_box, colour_editor}, BoxDialog{etc_box, define_menu}})
            if (y >= b.box.y0 && y <= b.box.y1) {
                b.dialog(app);
                return;
            }
    }
    if (x >= 576) {
        // The \:View item above the menu opens and closes the script list window.
        if (y < 16) {
            list_window_toggle(app);
            return;
        }
        // The inverse of the rows in menu_run: y 70 gives 54 / 16 = 3. Clicks below the last menu
        // row do nothing.
        int row = (y - 16) / 16;
        if (row < menu_rows) menu_run(app, row);
    }
}

void toggle_aid_mode(App& app) {
    app.graphic.aid_mode = !app.graphic.aid_mode;
    view_status(app);
}

void toggle_cont_mode(App& app) {
    app.graphic.cont_mode = !app.graphic.cont_mode;
    view_status(app);
}
