#pragma once
#include <cstdint>

// How unit coordinates land on the screen, and where a redraw may draw.
struct View {
    int16_t zoom = 1;      // 0 half view, else 1, 2, 4 or 8
    int16_t origin_x = 64; // screen pixel of unit point (0, 0)
    int16_t origin_y = 399;
    int16_t scroll_direction = 0; // non-zero while a pan redraws a strip

    // The drawing area, or the strip a pan exposed, or what the script list
    // window leaves uncovered.
    int16_t redraw_xmin = 64, redraw_ymin = 0, redraw_xmax = 575, redraw_ymax = 399;
};

// Screen pixels of unit coordinates in the view (with the fixed-point
// operations, in unit.cpp).
int16_t view_scale(const View& view);
int16_t screen_x(const View& view, int16_t x);
int16_t screen_y(const View& view, int16_t y);
