#pragma once
#include "picture/unit.hpp"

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

// Where the next redraws may draw, edges inclusive.
inline void set_redraw_region(View& view, int16_t xmin, int16_t ymin, int16_t xmax, int16_t ymax) {
    view.redraw_xmin = xmin;
    view.redraw_ymin = ymin;
    view.redraw_xmax = xmax;
    view.redraw_ymax = ymax;
}

// Screen pixels of unit coordinates in the view; inline, as every point
// drawn goes through them.
inline int16_t view_scale(const View& view) {
    return view.zoom ? static_cast<int16_t>(static_cast<uint16_t>(view.zoom) << 9) : int16_t{256};
}

inline int16_t screen_x(const View& view, int16_t x) {
    return static_cast<int16_t>(unit_mul(x, view_scale(view)) + view.origin_x);
}

inline int16_t screen_y(const View& view, int16_t y) {
    int16_t up = static_cast<int16_t>(static_cast<uint16_t>(0u - static_cast<uint16_t>(y)));
    return static_cast<int16_t>(unit_mul(up, view_scale(view)) + view.origin_y);
}
