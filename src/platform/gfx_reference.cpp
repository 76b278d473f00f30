#include "platform/gfx_reference.hpp"

#include <algorithm>
#include <utility>

namespace {

// One pixel of the screen into the four planes; off the screen nothing.
void set_pixel(ReferenceScreen& r, int x, int y, int colour) {
    if (x < 0 || x >= screen_width || y < 0 || y >= screen_height) return;
    size_t at = static_cast<size_t>(y * plane_bytes_per_row + x / 8);
    auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
    for (int k = 0; k < 4; ++k) {
        uint8_t& byte = r.planes[k][at];
        byte = (colour >> k & 1) ? static_cast<uint8_t>(byte | bit)
                                 : static_cast<uint8_t>(byte & ~bit);
    }
}

bool in_clip(const ClipRect& c, int x, int y) {
    return x >= c.xmin && x <= c.xmax && y >= c.ymin && y <= c.ymax;
}

// Steps from a to b (a.x <= b.x) with a 16-bit accumulator starting at half.
void rasterise(ReferenceScreen& r, LineEnd a, LineEnd b, int colour) {
    const int32_t w = b.x - a.x, h = std::abs(b.y - a.y);
    const int32_t y_step = b.y < a.y ? -1 : 1;
    uint32_t accumulator = 0x8000;
    int32_t x = a.x, y = a.y;
    if (w == h) {
        for (int32_t i = 0; i <= w; ++i) set_pixel(r, x + i, y + i * y_step, colour);
    } else if (w > h) {
        const auto slope = static_cast<uint32_t>((int64_t{h} << 16) / w);
        set_pixel(r, x, y, colour);
        for (int32_t i = 0; i < w; ++i) {
            ++x;
            accumulator += slope;
            if (accumulator > 0xFFFF) accumulator &= 0xFFFF, y += y_step;
            set_pixel(r, x, y, colour);
        }
    } else {
        const auto slope = static_cast<uint32_t>((int64_t{w} << 16) / h);
        for (int32_t i = 0; i <= h; ++i) {
            set_pixel(r, x, y, colour);
            y += y_step;
            accumulator += slope;
            if (accumulator > 0xFFFF) accumulator &= 0xFFFF, ++x;
        }
    }
}

struct Arc {
    int cx, cy, radius;
    ArcPoint start, end;
};

bool kept(const Arc& arc, int k, ArcPoint q, Keep keep) {
    const bool after_start = arc_progress(k, q) >= arc_progress(k, arc.start);
    const bool before_end = arc_progress(k, q) <= arc_progress(k, arc.end);
    switch (keep) {
    case Keep::all: return true;
    case Keep::from_start: return after_start;
    case Keep::to_end: return before_end;
    default: return after_start && before_end;
    }
}

void plot_octant(ReferenceScreen& r, const Arc& arc, int k, Keep keep, int colour) {
    int x = 0, y = arc.radius, d = arc.radius - 1, t = 1, y2 = 2 * arc.radius;
    for (;;) {
        ArcPoint q = octant_point(k, arc.cx, arc.cy, x, y);
        if (kept(arc, k, q, keep) && in_clip(r.clip, q.x, q.y)) set_pixel(r, q.x, q.y, colour);
        if (y2 - t < 0) return;
        ++x;
        d -= t;
        t += 2;
        if (d < 0) {
            y2 -= 2;
            d += y2;
            --y;
        }
    }
}

} // namespace

void reference_pixel(ReferenceScreen& r, int16_t x, int16_t y, int colour) {
    if (in_clip(r.clip, x, y)) set_pixel(r, x, y, colour);
}

void reference_line(ReferenceScreen& r, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                    int colour) {
    if (y1 == y2) {
        int32_t left = x1, right = x2;
        if (!clip_horizontal(r.clip, left, right, y1)) return;
        for (int32_t x = left; x <= right; ++x) set_pixel(r, x, y1, colour);
        return;
    }
    LineEnd a{x1, y1}, b{x2, y2};
    if (!clip_line(r.clip, a, b)) return;
    if (a.x > b.x) std::swap(a, b);
    rasterise(r, a, b, colour);
}

void reference_box(ReferenceScreen& r, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour) {
    reference_line(r, x1, y1, x2, y1, colour);
    reference_line(r, x1, y2, x2, y2, colour);
    reference_line(r, x1, y1, x1, y2, colour);
    reference_line(r, x2, y1, x2, y2, colour);
}

void reference_box_fill(ReferenceScreen& r, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                        int colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const int32_t left = std::max<int32_t>(x1, r.clip.xmin),
                  right = std::min<int32_t>(x2, r.clip.xmax);
    const int32_t top = std::max<int32_t>(y1, r.clip.ymin),
                  bottom = std::min<int32_t>(y2, r.clip.ymax);
    for (int32_t y = top; y <= bottom; ++y)
        for (int32_t x = left; x <= right; ++x) set_pixel(r, x, y, colour);
}

void reference_arc(ReferenceScreen& r, int16_t cx, int16_t cy, int16_t radius, int colour,
                   int16_t sx, int16_t sy, int16_t ex, int16_t ey) {
    const Arc arc{cx, cy, radius, {sx, sy}, {ex, ey}};
    for_each_arc_octant(cx, cy, arc.start, arc.end,
                        [&](int k, Keep keep) { plot_octant(r, arc, k, keep, colour); });
}

void set_clip_both(Screen& screen, ReferenceScreen& r, const ClipRect& clip) {
    gfx_set_clip(screen, static_cast<int16_t>(clip.xmin), static_cast<int16_t>(clip.ymin),
                 static_cast<int16_t>(clip.xmax), static_cast<int16_t>(clip.ymax));
    r.clip = clip;
}

void draw_both(Screen& screen, ReferenceScreen& r, const Primitive& p) {
    const auto& a = p.at;
    switch (p.kind) {
    case PrimitiveKind::pixel:
        gfx_pixel(screen, a[0], a[1], p.colour);
        reference_pixel(r, a[0], a[1], p.colour);
        break;
    case PrimitiveKind::line:
        gfx_line(screen, a[0], a[1], a[2], a[3], p.colour);
        reference_line(r, a[0], a[1], a[2], a[3], p.colour);
        break;
    case PrimitiveKind::box:
        gfx_box(screen, a[0], a[1], a[2], a[3], p.colour);
        reference_box(r, a[0], a[1], a[2], a[3], p.colour);
        break;
    case PrimitiveKind::box_fill:
        gfx_box_fill(screen, a[0], a[1], a[2], a[3], p.colour);
        reference_box_fill(r, a[0], a[1], a[2], a[3], p.colour);
        break;
    case PrimitiveKind::arc:
        gfx_arc(screen, a[0], a[1], a[2], p.colour, a[3], a[4], a[5], a[6]);
        reference_arc(r, a[0], a[1], a[2], p.colour, a[3], a[4], a[5], a[6]);
        break;
    }
}
