#pragma once
#include "graphic/menus.hpp"
#include "picture/figure.hpp"
#include "picture/view.hpp"

#include <array>
#include <cstdint>

struct App;

// State of the graphic editor that survives leaving and re-entering graphic
// mode. The view is also read by playback, the mesh and the macro expansions
// %x, %y and %z. The grid step, its snap mask, relative_coords and the aid
// line display are settings (x s, x r, x h share them).
struct EditorState {
    View view;

    // The cursor, always on the grid (unit coordinates, y upwards).
    int16_t cursor_x = 4096, cursor_y = 4096;

    // The figure being built; the searches of playback fill it with the
    // figure they find.
    PointList pending;
    int16_t tool = 0;       // figure kind of the keyword table; 0 none
    int16_t undo_count = 0; // point_count when Del last cleared the points
    int16_t figure_colour = 0;

    // Modes and options (16-bit flags).
    int16_t rect_mode = 0;
    int16_t cont_mode = 0;
    int16_t continuous_capture = 0; // a held left button streams points
    int16_t aid_mode = 0;
    int16_t merge_points = 1;
    int16_t relative_pen = 0;
    int16_t list_view = 0;
    int16_t pick_mode = 0;
    int16_t point_edit = 0;
    int16_t dragging = 0;
    int16_t drag_prev_index = 0;
    int16_t drag_x = 0, drag_y = 0;
    int16_t pick_op = 0; // 1 move, 2 copy
    // 1 mirror left-right, 2 up-down, 3 quarter turn, 4 double, 5 half, 6 size
    int16_t transform = 0;
    int16_t exit_requested = 0;
    // The table the right strip shows and the keys look up.
    const MenuTable* current_menu = &main_menu;
    int16_t palette_refresh = 1; // clear only on the first turn after " T:Test "

    // The figure found by the last search; its lines follow the lines put
    // before it.
    FigureHit hit;

    // Block selection: with touch mode one point inside the rectangle is enough.
    int16_t touch_mode = 0;

    // Lines after this one are drawn in the after colour; 0 = none.
    int16_t after_boundary = 0;

    // The string of the last TYPE met while collecting.
    std::array<char, 256> text_store{};

    // Refreshes the status panel after a dialog put a line; set by graphic mode.
    void (*panel_refresh)(App& app) = nullptr;
};
