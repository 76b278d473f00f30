// Circular arcs drawn octant by octant with the midpoint circle steps.
#include "platform/screen.hpp"

#include <cstdlib>

namespace {

struct Point {
    int x, y;
};

// Octants counted counterclockwise on the screen, 0 just above the right.
int octant_of(int cx, int cy, int px, int py) {
    const int dx = std::abs(px - cx), dy = std::abs(py - cy);
    const bool steep = dy >= dx;
    if (px > cx) return py < cy ? (steep ? 1 : 0) : (steep ? 6 : 7);
    return py < cy ? (steep ? 2 : 3) : (steep ? 5 : 4);
}

Point place(int k, int cx, int cy, int x, int y) {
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
int progress(int k, Point p) {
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

enum class Keep { all, from_start, to_end, between };

struct Arc {
    Screen& screen;
    int cx, cy, r, colour;
    Point start, end;
};

bool kept(const Arc& arc, int k, Point q, Keep keep) {
    const bool after_start = progress(k, q) >= progress(k, arc.start);
    const bool before_end = progress(k, q) <= progress(k, arc.end);
    switch (keep) {
    case Keep::all: return true;
    case Keep::from_start: return after_start;
    case Keep::to_end: return before_end;
    default: return after_start && before_end;
    }
}

void plot_octant(const Arc& arc, int k, Keep keep) {
    int x = 0, y = arc.r, d = arc.r - 1, t = 1, y2 = 2 * arc.r;
    for (;;) {
        Point q = place(k, arc.cx, arc.cy, x, y);
        if (kept(arc, k, q, keep) && q.x >= arc.screen.clip_xmin && q.x <= arc.screen.clip_xmax &&
            q.y >= arc.screen.clip_ymin && q.y <= arc.screen.clip_ymax)
            plane_pixel(arc.screen, q.x, q.y, arc.colour);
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

void gfx_arc(Screen& screen, int16_t cx, int16_t cy, int16_t r, int colour, int16_t sx, int16_t sy,
             int16_t ex, int16_t ey) {
    const Arc arc{screen, cx, cy, r, colour, {sx, sy}, {ex, ey}};
    const int s = octant_of(cx, cy, sx, sy), e = octant_of(cx, cy, ex, ey);
    if (s == e && progress(s, arc.end) > progress(s, arc.start)) {
        plot_octant(arc, s, Keep::between);
        return;
    }
    plot_octant(arc, s, Keep::from_start);
    for (int k = (s + 1) % 8; k != e; k = (k + 1) % 8) plot_octant(arc, k, Keep::all);
    plot_octant(arc, e, Keep::to_end);
}
