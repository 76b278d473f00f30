// Clipped lines, boxes and fills in one colour.
#include "platform/gfx_geometry.hpp"
#include "platform/screen.hpp"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <utility>

namespace {

ClipRect clip_of(const Screen& s) {
    return {s.clip_xmin, s.clip_ymin, s.clip_xmax, s.clip_ymax};
}

// Whether every end that clip_line keeps lies on the screen. An inverted
// clip rectangle keeps ends on its edges that lie outside it.
bool clip_on_screen(const ClipRect& c) {
    return c.xmin >= 0 && c.ymin >= 0 && c.xmax < screen_width && c.ymax < screen_height &&
           c.xmin <= c.xmax && c.ymin <= c.ymax;
}

// Where a clipped line's pixels go. Inside the screen every pixel of the
// clipped line is written straight away; a clip rectangle reaching beyond the
// screen (it is trusted, never checked) leaves out what lies off it.
enum class Bounds { on_screen, checked };

// floor(minor * 65536 / major), minor < major <= 65535 (the ends lie in a
// 16-bit clip rectangle): 32 bits suffice, and a straight line needs none.
uint32_t slope_of(int32_t minor, int32_t major) {
    if (minor == 0) return 0;
    return (static_cast<uint32_t>(minor) << 16) / static_cast<uint32_t>(major);
}

// Steps from a to b (ax <= bx) with a 16-bit accumulator starting at half.
// After i steps the accumulator has carried (0x8000 + i * slope) >> 16 times,
// so each pixel's place is worked out from i alone: no chain of dependent
// steps from one pixel to the next. The ends come as plain numbers: a LineEnd
// passed whole went through memory in halves, and reading it back stalled
// every line. Kept out of gfx_line, which it made slower for short lines.
template <Bounds bounds>
[[gnu::noinline]] void rasterise(Screen& s, int32_t ax, int32_t ay, int32_t bx, int32_t by,
                                 uint8_t colour) {
    const int32_t w = bx - ax, h = std::abs(by - ay);
    const int32_t y_step = by < ay ? -1 : 1, row = y_step * screen_width;
    uint8_t* first = s.pixels.data() + ay * screen_width + ax;
    // Pixel (ax + across, ay + down * y_step).
    auto put = [&](int32_t across, int32_t down) {
        if constexpr (bounds == Bounds::checked) {
            const int32_t x = ax + across, y = ay + down * y_step;
            if (x < 0 || x >= screen_width || y < 0 || y >= screen_height) return;
        }
        first[across + down * row] = colour;
    };
    uint32_t total = 0x8000; // fits: at most 0x8000 + 65535 * 65536
    if (w == h) {
        for (int32_t i = 0; i <= w; ++i) put(i, i);
    } else if (w > h) {
        const uint32_t slope = slope_of(h, w);
#pragma GCC unroll 4
        for (int32_t i = 0; i <= w; ++i, total += slope) put(i, static_cast<int32_t>(total >> 16));
    } else {
        const uint32_t slope = slope_of(w, h);
#pragma GCC unroll 4
        for (int32_t i = 0; i <= h; ++i, total += slope) put(static_cast<int32_t>(total >> 16), i);
    }
}

} // namespace

namespace {

bool inside(const ClipRect& c, int32_t x, int32_t y) {
    return x >= c.xmin && x <= c.xmax && y >= c.ymin && y <= c.ymax;
}

// A vertical line inside a clip rectangle on the screen: what clipping leaves
// of it is its rows within the rectangle.
void vertical_line(Screen& screen, const ClipRect& clip, int32_t x, int32_t y1, int32_t y2,
                   uint8_t colour) {
    if (x < clip.xmin || x > clip.xmax) return;
    const int32_t top = std::max(std::min(y1, y2), clip.ymin);
    const int32_t bottom = std::min(std::max(y1, y2), clip.ymax);
    if (top > bottom) return;
    uint8_t* at = screen.pixels.data() + top * screen_width + x;
    for (int32_t y = top; y <= bottom; ++y, at += screen_width) *at = colour;
    ++screen.changes;
}

struct LineEnds {
    int32_t ax, ay, bx, by;
};

// The ends clip_line keeps, kept out of gfx_line with the ends going in and
// out by value: ends whose address is taken live in memory, and the lines
// that lie inside stalled on reading theirs back.
[[gnu::noinline]] std::optional<LineEnds> clip_ends(ClipRect clip, LineEnds ends) {
    LineEnd a{ends.ax, ends.ay}, b{ends.bx, ends.by};
    if (!clip_line(clip, a, b)) return std::nullopt;
    return LineEnds{a.x, a.y, b.x, b.y};
}

} // namespace

void gfx_line(Screen& screen, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour) {
    const ClipRect clip = clip_of(screen);
    if (y1 == y2) {
        int32_t left = x1, right = x2;
        if (clip_horizontal(clip, left, right, y1)) plane_span(screen, left, right, y1, colour);
        return;
    }
    const auto index = static_cast<uint8_t>(colour & 15);
    const bool on_screen = clip_on_screen(clip);
    if (x1 == x2 && on_screen) {
        vertical_line(screen, clip, x1, y1, y2, index);
        return;
    }
    int32_t ax = x1, ay = y1, bx = x2, by = y2;
    // Most lines lie inside: no clipping to do.
    if (!(inside(clip, ax, ay) && inside(clip, bx, by))) {
        const std::optional<LineEnds> kept = clip_ends(clip, {ax, ay, bx, by});
        if (!kept) return;
        std::tie(ax, ay, bx, by) = std::tie(kept->ax, kept->ay, kept->bx, kept->by);
    }
    if (ax > bx) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    if (on_screen)
        rasterise<Bounds::on_screen>(screen, ax, ay, bx, by, index);
    else
        rasterise<Bounds::checked>(screen, ax, ay, bx, by, index);
    ++screen.changes;
}

void gfx_box(Screen& screen, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour) {
    // Inside the clip rectangle the four lines are two rows and two columns
    // (in one colour, their order does not matter).
    const ClipRect clip = clip_of(screen);
    if (clip_on_screen(clip) && inside(clip, x1, y1) && inside(clip, x2, y2)) {
        const auto index = static_cast<uint8_t>(colour & 15);
        // Values, not minmax's references: every pixel store may alias
        // those, so each column's bound was read again after each pixel.
        const int32_t left = std::min(x1, x2), right = std::max(x1, x2);
        const int32_t top = std::min(y1, y2), bottom = std::max(y1, y2);
        uint8_t* pixels = screen.pixels.data();
        for (int16_t y : {y1, y2})
            std::fill(pixels + y * screen_width + left, pixels + y * screen_width + right + 1,
                      index);
        for (int16_t x : {x1, x2})
            for (int32_t y = top; y <= bottom; ++y) pixels[y * screen_width + x] = index;
        ++screen.changes;
        return;
    }
    gfx_line(screen, x1, y1, x2, y1, colour);
    gfx_line(screen, x1, y2, x2, y2, colour);
    gfx_line(screen, x1, y1, x1, y2, colour);
    gfx_line(screen, x2, y1, x2, y2, colour);
}

void gfx_box_fill(Screen& screen, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    x1 = std::max(x1, screen.clip_xmin);
    x2 = std::min(x2, screen.clip_xmax);
    y1 = std::max(y1, screen.clip_ymin);
    y2 = std::min(y2, screen.clip_ymax);
    if (x1 > x2 || y1 > y2) return;
    for (int y = y1; y <= y2; ++y) plane_span(screen, x1, x2, y, colour);
}

void gfx_put_image(Screen& screen, const Rect& area, const uint8_t* image, size_t stride) {
    const int x1 = std::max({int{area.x0}, int{screen.clip_xmin}, 0});
    const int x2 = std::min({int{area.x1}, int{screen.clip_xmax}, screen_width - 1});
    const int y1 = std::max({int{area.y0}, int{screen.clip_ymin}, 0});
    const int y2 = std::min({int{area.y1}, int{screen.clip_ymax}, screen_height - 1});
    if (x1 > x2 || y1 > y2) return;
    for (int y = y1; y <= y2; ++y) {
        const uint8_t* from = image + size_t(y - area.y0) * stride + size_t(x1 - area.x0);
        uint8_t* to = screen.pixels.data() + size_t(y) * screen_width + size_t(x1);
        for (int x = x1; x <= x2; ++x) *to++ = *from++ & 0x0F;
    }
    ++screen.changes;
}

void gfx_frame_rect(Screen& screen, const Rect& rect, int16_t inset, int colour, int style) {
    auto x0 = static_cast<int16_t>(rect.x0 + inset), y0 = static_cast<int16_t>(rect.y0 + inset);
    auto x1 = static_cast<int16_t>(rect.x1 - inset), y1 = static_cast<int16_t>(rect.y1 - inset);
    if (style == 2)
        gfx_box_fill(screen, x0, y0, x1, y1, colour);
    else
        gfx_box(screen, x0, y0, x1, y1, colour);
}
