// Circular arcs drawn octant by octant with the midpoint circle steps.
#include "platform/gfx_geometry.hpp"
#include "platform/screen.hpp"

#include <algorithm>
#include <array>
#include <climits>

namespace {

struct Arc {
    Screen& screen;
    int cx, cy, radius;
    uint8_t colour;
    ArcPoint start, end;
    ClipRect visible; // the clip rectangle within the screen
};

// The points of octant K whose progress lies in [from, to] and that are
// visible; returns how many were set.
template <int K>
int plot_octant(const Arc& arc, int from, int to) {
    const ClipRect& v = arc.visible;
    uint8_t* pixels = arc.screen.pixels.data();
    int x = 0, y = arc.radius, d = arc.radius - 1, t = 1, y2 = 2 * arc.radius, set = 0;
    for (;;) {
        const ArcPoint q = octant_point(K, arc.cx, arc.cy, x, y);
        const int progress = arc_progress(K, q);
        if (progress >= from && progress <= to && q.x >= v.xmin && q.x <= v.xmax && q.y >= v.ymin &&
            q.y <= v.ymax) {
            pixels[q.y * screen_width + q.x] = arc.colour;
            ++set;
        }
        if (y2 - t < 0) return set;
        ++x;
        d -= t;
        t += 2;
        // When d < 0: y2 -= 2, d += y2, y -= 1; without a branch, as the
        // pattern of the steps defeats prediction.
        const int below = d < 0 ? -1 : 0;
        y2 += 2 * below;
        d += y2 & below;
        y += below;
    }
}

constexpr std::array<int (*)(const Arc&, int, int), 8> octant_plotters = {
    plot_octant<0>, plot_octant<1>, plot_octant<2>, plot_octant<3>,
    plot_octant<4>, plot_octant<5>, plot_octant<6>, plot_octant<7>,
};

} // namespace

void gfx_arc(Screen& screen, int16_t cx, int16_t cy, int16_t r, int colour, int16_t sx, int16_t sy,
             int16_t ex, int16_t ey) {
    const ClipRect visible{std::max<int32_t>(screen.clip_xmin, 0),
                           std::max<int32_t>(screen.clip_ymin, 0),
                           std::min<int32_t>(screen.clip_xmax, screen_width - 1),
                           std::min<int32_t>(screen.clip_ymax, screen_height - 1)};
    const Arc arc{screen,   cx,       cy,     r, static_cast<uint8_t>(colour & 15),
                  {sx, sy}, {ex, ey}, visible};
    int set = 0;
    for_each_arc_octant(cx, cy, arc.start, arc.end, [&](int k, Keep keep) {
        const bool from_start = keep == Keep::from_start || keep == Keep::between;
        const bool to_end = keep == Keep::to_end || keep == Keep::between;
        const int from = from_start ? arc_progress(k, arc.start) : INT_MIN;
        const int to = to_end ? arc_progress(k, arc.end) : INT_MAX;
        set += octant_plotters[static_cast<size_t>(k)](arc, from, to);
    });
    if (set) ++screen.changes;
}
