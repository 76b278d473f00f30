// Clipped lines, boxes and fills in one colour.
#include "platform/screen.hpp"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

struct End {
    int32_t x, y;
    int code;
};

constexpr int out_left = 1, out_right = 2, out_below = 4, out_above = 8;

int x_code(const Screen& s, int32_t x) {
    return x < s.clip_xmin ? out_left : x > s.clip_xmax ? out_right : 0;
}
int y_code(const Screen& s, int32_t y) {
    return y < s.clip_ymin ? out_above : y > s.clip_ymax ? out_below : 0;
}

// Moves an outside end onto the clip edge its code names first. False when
// the line runs along that edge's outside (both ends beyond it), where the
// step would divide by zero: nothing of such a line is visible.
bool clip_end(const Screen& s, End& end, const End& other) {
    if (end.code == 0) return true;
    if (end.code & (out_above | out_below)) {
        int32_t edge = (end.code & out_above) ? s.clip_ymin : s.clip_ymax;
        if (other.y == end.y) return false;
        int64_t step = int64_t{edge - end.y} * (other.x - end.x) / (other.y - end.y);
        end.x += static_cast<int32_t>(step);
        end.y = edge;
        end.code = x_code(s, end.x);
    } else {
        int32_t edge = (end.code & out_left) ? s.clip_xmin : s.clip_xmax;
        if (other.x == end.x) return false;
        int64_t step = int64_t{edge - end.x} * (other.y - end.y) / (other.x - end.x);
        end.y += static_cast<int32_t>(step);
        end.x = edge;
        end.code = y_code(s, end.y);
    }
    return true;
}

// Cohen-Sutherland: each end clipped once, then each once more if still
// outside. False when nothing of the line is left.
bool clip_line(const Screen& s, End& a, End& b) {
    a.code = x_code(s, a.x) | y_code(s, a.y);
    b.code = x_code(s, b.x) | y_code(s, b.y);
    if (a.code & b.code) return false;
    for (int pass = 0; pass < 2 && (a.code | b.code); ++pass) {
        if (!clip_end(s, a, b) || !clip_end(s, b, a)) return false;
    }
    return (a.code | b.code) == 0;
}

// Steps from a to b (a.x <= b.x) with a 16-bit accumulator starting at half.
void rasterise(Screen& s, End a, End b, int colour) {
    const int32_t w = b.x - a.x, h = std::abs(b.y - a.y);
    const int32_t y_step = b.y < a.y ? -1 : 1;
    uint32_t accumulator = 0x8000;
    int32_t x = a.x, y = a.y;
    if (w == h) {
        for (int32_t i = 0; i <= w; ++i) plane_pixel(s, x + i, y + i * y_step, colour);
    } else if (w > h) {
        const auto slope = static_cast<uint32_t>((int64_t{h} << 16) / w);
        plane_pixel(s, x, y, colour);
        for (int32_t i = 0; i < w; ++i) {
            ++x;
            accumulator += slope;
            if (accumulator > 0xFFFF) accumulator &= 0xFFFF, y += y_step;
            plane_pixel(s, x, y, colour);
        }
    } else {
        const auto slope = static_cast<uint32_t>((int64_t{w} << 16) / h);
        for (int32_t i = 0; i <= h; ++i) {
            plane_pixel(s, x, y, colour);
            y += y_step;
            accumulator += slope;
            if (accumulator > 0xFFFF) accumulator &= 0xFFFF, ++x;
        }
    }
}

} // namespace

void gfx_line(Screen& screen, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour) {
    if (y1 == y2) {
        auto [left, right] = std::minmax(x1, x2);
        if (right < screen.clip_xmin || left > screen.clip_xmax || y1 > screen.clip_ymax ||
            y1 < screen.clip_ymin || y1 < 0)
            return;
        plane_span(screen, std::max(left, screen.clip_xmin), std::min(right, screen.clip_xmax), y1,
                   colour);
        return;
    }
    End a{x1, y1, 0}, b{x2, y2, 0};
    if (!clip_line(screen, a, b)) return;
    if (a.x > b.x) std::swap(a, b);
    rasterise(screen, a, b, colour);
}

void gfx_box(Screen& screen, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour) {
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

void gfx_frame_rect(Screen& screen, const Rect& rect, int16_t inset, int colour, int style) {
    auto x0 = static_cast<int16_t>(rect.x0 + inset), y0 = static_cast<int16_t>(rect.y0 + inset);
    auto x1 = static_cast<int16_t>(rect.x1 - inset), y1 = static_cast<int16_t>(rect.y1 - inset);
    if (style == 2)
        gfx_box_fill(screen, x0, y0, x1, y1, colour);
    else
        gfx_box(screen, x0, y0, x1, y1, colour);
}
