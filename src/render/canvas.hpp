#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Coordinates of the unit screen: 8192 to the unit, y upwards, as the
// script's unit coordinates but kept in 32 bits.
constexpr int32_t render_unit = 8192;

struct UnitPos {
    int32_t x = 0, y = 0;
    bool operator==(const UnitPos&) const = default;
};

struct PixelPos {
    int32_t x = 0, y = 0;
    bool operator==(const PixelPos&) const = default;
};

// How unit coordinates land on a canvas: x_num / x_den pixels to the unit
// across, y_num / y_den up; origin is the pixel that holds unit (0, 0).
struct Mapping {
    int64_t x_num = 1, x_den = 1;
    int64_t y_num = 1, y_den = 1;
    int32_t origin_x = 0, origin_y = 0;
};

// The display area of the reference model, x 0-1 and y 0-0.78125 of the unit
// screen, filling width x height.
constexpr int32_t display_top = render_unit * 200 / 256;
Mapping display_mapping(int32_t width, int32_t height);

// The pixel that holds a unit point (pixel rows grow downwards).
int32_t pixel_x(const Mapping& m, int32_t x);
int32_t pixel_y(const Mapping& m, int32_t y);
inline PixelPos pixel_of(const Mapping& m, UnitPos p) {
    return {pixel_x(m, p.x), pixel_y(m, p.y)};
}
// Whole pixels a length covers across and up: rounded up, at least 1.
int32_t pixels_across(const Mapping& m, int32_t length);
int32_t pixels_up(const Mapping& m, int32_t length);

// One byte a pixel: a colour-map address, or nominal_black; a definition
// buffer holds 1 for an element that is on.
struct Canvas {
    int32_t width = 0, height = 0;
    std::vector<uint8_t> pixels;
    Mapping map;

    Canvas() = default;
    Canvas(int32_t w, int32_t h, const Mapping& mapping, uint8_t fill);
    uint8_t at(int32_t x, int32_t y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// Pixels x0-x1 of row y, inclusive.
struct Span {
    int32_t y, x0, x1;
};
using Spans = std::vector<Span>;

// A texture mask scaled to its pixels: elements across and up, one byte
// each, the bottom row first.
struct MaskTile {
    int32_t columns = 0, rows = 0;
    const uint8_t* on = nullptr;
    int32_t width_px = 1, height_px = 1; // one copy of the mask on the canvas
    bool mirror_x = false, mirror_y = false;
};

enum class FillPattern : uint8_t { solid, vertical, horizontal, cross, mask, empty };

// What a figure's pixels get: the foreground where the pattern is on, the
// background (when there is one) elsewhere. Patterns are registered to the
// pixel of unit (0, 0) so that figures side by side continue them.
struct Paint {
    FillPattern pattern = FillPattern::solid;
    uint8_t foreground = 0;
    int16_t background = -1; // none: the pixels stay as they are
    int32_t stripe_x = 1, stripe_y = 1;
    const MaskTile* mask = nullptr;
};

inline Paint solid_paint(uint8_t value) {
    return Paint{.foreground = value};
}

void paint_spans(Canvas& canvas, const Spans& spans, const Paint& paint);
void fill_canvas(Canvas& canvas, uint8_t value);
