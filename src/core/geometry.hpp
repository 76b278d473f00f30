#pragma once
#include <cstdint>

// Coordinates carry their unit in their type: a point of the picture in unit
// coordinates (8192 = 1.0, y upwards), a pixel of the 640 x 400 screen (y
// downwards) and a cell of the 80 x 25 text layer over it.

struct UnitPoint {
    int16_t x = 0, y = 0;
    bool operator==(const UnitPoint&) const = default;
};

struct Pixel {
    int16_t x = 0, y = 0;
    bool operator==(const Pixel&) const = default;
};

struct Cell {
    int16_t column = 0, row = 0; // from 0
    bool operator==(const Cell&) const = default;
};

// A rectangle of screen pixels, edges inclusive.
struct Rect {
    int16_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

constexpr bool contains(const Rect& r, Pixel p) {
    return r.x0 <= p.x && p.x <= r.x1 && r.y0 <= p.y && p.y <= r.y1;
}

// Whether x lies between the rectangle's left and right edges: the test of
// the screen's columns, which a pointer drawn without a mouse driver may
// leave on y.
constexpr bool within_columns(const Rect& r, int16_t x) {
    return r.x0 <= x && x <= r.x1;
}

// The screen's parts in graphic mode: the left panel, the drawing area, the
// menu strip, and the wider band in which clicks and pointer shapes count as
// in the drawing area.
constexpr Rect whole_screen{0, 0, 639, 399};
constexpr Rect left_panel{0, 0, 63, 399};
constexpr Rect drawing_area{64, 0, 575, 399};
constexpr Rect menu_strip{576, 0, 639, 399};
constexpr Rect drawing_hit_area{56, 0, 583, 399};
