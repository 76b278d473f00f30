#pragma once
#include <array>
#include <cstdint>

struct App;

constexpr int max_points = 512;

struct UnitPoint {
    int16_t x = 0, y = 0;
};

// State of the graphic editor that survives leaving and re-entering graphic
// mode. The view fields are also read by playback, the mesh and the macro
// expansions %x, %y and %z. The grid step, its snap mask, relative_coords and
// the aid line display are settings (x s, x r, x h share them).
struct EditorState {
    int16_t zoom = 1;      // 0 half view, else 1, 2, 4 or 8
    int16_t origin_x = 64; // screen pixel of unit point (0, 0)
    int16_t origin_y = 399;
    int16_t scroll_direction = 0; // non-zero while a pan redraws a strip

    // The cursor, always on the grid (unit coordinates, y upwards).
    int16_t cursor_x = 4096, cursor_y = 4096;

    // The figure being built; the search modes of playback fill it too.
    std::array<UnitPoint, max_points> points{};
    int16_t point_count = 0;
    int16_t insert_index = 0; // a new point goes in here
    int16_t tool = 0;         // figure kind of the keyword table; 0 none
    int16_t undo_count = 0;   // point_count when Del last cleared the points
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
    int16_t transform =
        0; // 1 mirror left-right, 2 up-down, 3 quarter turn, 4 double, 5 half, 6 size
    int16_t exit_requested = 0;
    int16_t palette_refresh = 1; // clear only on the first turn after " T:Test "

    // The figure found by a search (or the last figure collected).
    int16_t figure_start_line = 0;
    int16_t figure_end_line = 0;
    const char* picked_keyword = nullptr; // name in the keyword table
    int16_t picked_kind = 0;
    int16_t picked_class = 0;

    // What the search modes look for: a vertex near the pick position, or a
    // figure inside the pick rectangle (corners inclusive, in any order);
    // touch mode: one point inside is enough.
    int16_t pick_x = 0, pick_y = 0;
    int16_t pick_x0 = 0, pick_y0 = 0, pick_x1 = 0, pick_y1 = 0;
    int16_t touch_mode = 0;

    // Lines after this one are drawn in the after colour; 0 = none.
    int16_t after_boundary = 0;

    // The string of the last TYPE met while collecting.
    std::array<char, 256> text_store{};

    // Where a redraw may draw: the drawing area, or the strip a pan exposed,
    // or what the script list window leaves uncovered.
    int16_t redraw_xmin = 64, redraw_ymin = 0, redraw_xmax = 575, redraw_ymax = 399;

    bool graphics_ready = false; // the one-time graphics preparation has run

    // Refreshes the status panel after a dialog put a line; set by graphic mode.
    void (*panel_refresh)(App& app) = nullptr;
};
