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
// expansions %x, %y and %z.
struct EditorState {
    int16_t zoom = 1;      // 0 half view, else 1, 2, 4 or 8
    int16_t origin_x = 64; // screen pixel of unit point (0, 0)
    int16_t origin_y = 399;
    int16_t scroll_direction = 0; // non-zero while a pan redraws a strip

    // The figure being built; the search modes of playback fill it too.
    std::array<UnitPoint, max_points> points{};
    int16_t point_count = 0;
    int16_t insert_index = 0;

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
