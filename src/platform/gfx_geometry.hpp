#pragma once
// What the drawing primitives and their plain reference forms share: the
// clipping of a line and the octants of an arc.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

struct ClipRect {
    int32_t xmin, ymin, xmax, ymax;
};

struct LineEnd {
    int32_t x, y;
    int code = 0;
};

// Cohen-Sutherland: each end clipped once, then each once more if still
// outside. False when nothing of the line is left.
bool clip_line(const ClipRect& clip, LineEnd& a, LineEnd& b);

// The run x of a horizontal line at row y keeps; false when none. Inline:
// the rows of boxes and text cells come this way.
inline bool clip_horizontal(const ClipRect& clip, int32_t& left, int32_t& right, int32_t y) {
    if (left > right) std::swap(left, right);
    if (right < clip.xmin || left > clip.xmax || y > clip.ymax || y < clip.ymin || y < 0)
        return false;
    left = std::max(left, clip.xmin);
    right = std::min(right, clip.xmax);
    return true;
}

struct ArcPoint {
    int x, y;
};

// Octants counted counterclockwise on the screen, 0 just above the right.
inline int arc_octant(int cx, int cy, int px, int py) {
    const int dx = std::abs(px - cx), dy = std::abs(py - cy);
    const bool steep = dy >= dx;
    if (px > cx) return py < cy ? (steep ? 1 : 0) : (steep ? 6 : 7);
    return py < cy ? (steep ? 2 : 3) : (steep ? 5 : 4);
}

// The screen point of the midpoint step (x, y) in octant k.
inline ArcPoint octant_point(int k, int cx, int cy, int x, int y) {
    switch (k) {
    case 0: return {cx + y, cy - x};
    case 1: return {cx + x, cy - y};
    case 2: return {cx - x, cy - y};
    case 3: return {cx - y, cy - x};
    case 4: return {cx - y, cy + x};
    case 5: return {cx - x, cy + y};
    case 6: return {cx + x, cy + y};
    default: return {cx + y, cy + x};
    }
}

// The one coordinate of octant k that grows counterclockwise, signed so that
// larger means later along the arc.
inline int arc_progress(int k, ArcPoint p) {
    switch (k) {
    case 0:
    case 7: return -p.y;
    case 1:
    case 2: return -p.x;
    case 3:
    case 4: return p.y;
    default: return p.x;
    }
}

// The midpoint circle steps of one octant, (x, y) from (0, r): fn(x, y).
template <typename Fn>
void for_each_midpoint_step(int r, Fn fn) {
    int x = 0, y = r, d = r - 1, t = 1, y2 = 2 * r;
    for (;;) {
        fn(x, y);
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

// Which points of an octant an arc keeps.
enum class Keep { all, from_start, to_end, between };

// The octants of an arc in drawing order with what each keeps: fn(k, keep).
template <typename Fn>
void for_each_arc_octant(int cx, int cy, ArcPoint start, ArcPoint end, Fn fn) {
    const int s = arc_octant(cx, cy, start.x, start.y), e = arc_octant(cx, cy, end.x, end.y);
    if (s == e && arc_progress(s, end) > arc_progress(s, start)) {
        fn(s, Keep::between);
        return;
    }
    fn(s, Keep::from_start);
    for (int k = (s + 1) % 8; k != e; k = (k + 1) % 8) fn(k, Keep::all);
    fn(e, Keep::to_end);
}
