/*
 * Turns model units into pixels and paints horizontal spans into a canvas of one byte per pixel. A
 * Mapping scales a coordinate and places it relative to its origin pixel. paint_spans counts
 * patterns from that same pixel, so neighbouring shapes on one canvas share one pattern grid.
 */
#include "render/canvas.hpp"

#include <algorithm>
#include <cstring>

namespace {

// Division in C++ rounds towards zero, which would make the stripe at the origin twice as wide.
// Here -1 / 4 gives -1, not 0, so pixels -4 to -1 form a stripe of their own.
int64_t floor_div(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

int64_t ceil_div(int64_t a, int64_t b) {
    return -floor_div(-a, b);
}

int32_t clamp32(int64_t v) {
    // Half the range leaves headroom: the sum or difference of two results still fits in 32 bits.
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN / 2, INT32_MAX / 2));
}

// Whether the pattern puts the foreground on pixel (x, y), counted from
// the registration pixel.
bool pattern_on(const Paint& p, int32_t x, int32_t y) {
    switch (p.pattern) {
    case FillPattern::solid: return true;
    case FillPattern::vertical: return floor_div(x, p.stripe_x) % 2 == 0;
    case FillPattern::horizontal: return floor_div(y, p.stripe_y) % 2 == 0;
    case FillPattern::cross:
        return floor_div(x, p.stripe_x) % 2 == 0 || floor_div(y, p.stripe_y) % 2 == 0;
    case FillPattern::mask: {
        const MaskTile& m = *p.mask;
        // The offset in the tile is never negative: with width_px 16 and 8 columns, x = -1 gives
        // tx 15 and column 7.
        int64_t tx = x - floor_div(x, m.width_px) * m.width_px;
        int64_t ty = y - floor_div(y, m.height_px) * m.height_px;
        auto col = static_cast<int32_t>(tx * m.columns / m.width_px);
        auto row = static_cast<int32_t>(ty * m.rows / m.height_px);
        if (m.mirror_x) col = m.columns - 1 - col;
        if (m.mirror_y) row = m.rows - 1 - row;
        return m.on[size_t(row) * size_t(m.columns) + size_t(col)] != 0;
    }
    case FillPattern::empty: return false;
    }
    return false;
}

} // namespace

Mapping display_mapping(int32_t width, int32_t height) {
    // The height is 200/256 of the unit: the reference model's 256 x 200
    // pixels, shown on a 4:3 screen with pixels taller than wide.
    return Mapping{.x_num = width,
                   .x_den = 1,
                   .y_num = int64_t{256} * height,
                   .y_den = 200,
                   .origin_x = 0,
                   .origin_y = height - 1};
}

int32_t pixel_x(const Mapping& m, int32_t x) {
    return clamp32(m.origin_x + floor_div(int64_t{x} * m.x_num, render_unit * m.x_den));
}

int32_t pixel_y(const Mapping& m, int32_t y) {
    // Subtracted because y grows upwards while rows are numbered downwards.
    return clamp32(m.origin_y - floor_div(int64_t{y} * m.y_num, render_unit * m.y_den));
}

int32_t pixels_across(const Mapping& m, int32_t length) {
    int64_t n = ceil_div(std::abs(int64_t{length}) * m.x_num, render_unit * m.x_den);
    // Even a length of 0 gives one pixel.
    return clamp32(std::max<int64_t>(n, 1));
}

int32_t pixels_up(const Mapping& m, int32_t length) {
    int64_t n = ceil_div(std::abs(int64_t{length}) * m.y_num, render_unit * m.y_den);
    return clamp32(std::max<int64_t>(n, 1));
}

Canvas::Canvas(int32_t w, int32_t h, const Mapping& mapping, uint8_t fill)
    : width(w), height(h), pixels(size_t(w) * size_t(h), fill), map(mapping) {}

void paint_spans(Canvas& canvas, const Spans& spans, const Paint& paint) {
    const int32_t reg_x = canvas.map.origin_x, reg_y = canvas.map.origin_y;
    for (const Span& s : spans) {
        if (s.y < 0 || s.y >= canvas.height) continue;
        // Both ends of a span are inclusive, hence the + 1 in the fill length below.
        int32_t x0 = std::max(s.x0, 0), x1 = std::min(s.x1, canvas.width - 1);
        if (x0 > x1) continue;
        uint8_t* row = canvas.pixels.data() + size_t(s.y) * size_t(canvas.width);
        if (paint.pattern == FillPattern::solid) {
            std::memset(row + x0, paint.foreground, size_t(x1 - x0 + 1));
            continue;
        }
        // Rows count upwards from the registration pixel, as y does.
        const int32_t up = reg_y - s.y;
        for (int32_t x = x0; x <= x1; ++x) {
            if (pattern_on(paint, x - reg_x, up))
                row[x] = paint.foreground;
            else if (paint.background >= 0)
                row[x] = static_cast<uint8_t>(paint.background);
        }
    }
}

void fill_canvas(Canvas& canvas, uint8_t value) {
    std::fill(canvas.pixels.begin(), canvas.pixels.end(), value);
}
