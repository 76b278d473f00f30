// Circular arcs drawn octant by octant with the midpoint circle steps.
#include "platform/gfx_geometry.hpp"
#include "platform/screen.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <span>
#include <vector>

namespace {

// The midpoint steps (x, y) from (0, r): the same for every octant, so an
// arc works them out once, into room kept for them (x runs from 0 below r, so
// there are at most r + 1).
std::span<const ArcStep> octant_steps(std::vector<ArcStep>& room, int r) {
    const size_t most = static_cast<size_t>(std::max(r, 0)) + 2;
    if (room.size() < most) room.resize(most);
    ArcStep* out = room.data();
    size_t n = 0;
    for_each_midpoint_step(r, [&](int x, int y) { out[n++] = {x, y}; });
    return {room.data(), n};
}

struct Arc {
    Screen& screen;
    int cx, cy;
    std::span<const ArcStep> steps;
    uint8_t colour;
    ArcPoint start, end;
    ClipRect visible; // the clip rectangle within the screen
};

// The points of octant K whose progress lies in [from, to] and that are
// visible; returns how many were set. Along the steps each coordinate of the
// point runs one way only, so the points kept (progress is one coordinate,
// visibility a range of both) are one run: found from both ends, then drawn
// without a test.
template <int K>
int plot_octant(const Arc& arc, int from, int to) {
    const std::span<const ArcStep> steps = arc.steps;
    const ClipRect& v = arc.visible;
    auto point = [&](size_t i) { return octant_point(K, arc.cx, arc.cy, steps[i].x, steps[i].y); };
    auto kept = [&](size_t i) {
        const ArcPoint q = point(i);
        const int progress = arc_progress(K, q);
        return progress >= from && progress <= to && q.x >= v.xmin && q.x <= v.xmax &&
               q.y >= v.ymin && q.y <= v.ymax;
    };
    size_t first = 0, end = steps.size();
    while (first < end && !kept(first)) ++first;
    while (end > first && !kept(end - 1)) --end;
    // Locals, as a pixel store could change anything that is read through a
    // reference.
    uint8_t* pixels = arc.screen.pixels.data();
    const ArcStep* at = steps.data();
    const int cx = arc.cx, cy = arc.cy;
    const uint8_t colour = arc.colour;
    for (size_t i = first; i < end; ++i) {
        const ArcPoint q = octant_point(K, cx, cy, at[i].x, at[i].y);
        pixels[q.y * screen_width + q.x] = colour;
    }
    return static_cast<int>(end - first);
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
    const std::span<const ArcStep> steps = octant_steps(screen.arc_steps, r);
    const Arc arc{screen,   cx,       cy,     steps, static_cast<uint8_t>(colour & 15),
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
