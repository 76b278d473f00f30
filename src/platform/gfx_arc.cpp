// Circular arcs drawn octant by octant with the midpoint circle steps.
#include "platform/gfx_geometry.hpp"
#include "platform/screen.hpp"

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

namespace {

// The midpoint steps (x, y) from (0, r): the same for every octant, so an
// arc works them out once.
struct Step {
    int x, y;
};

const std::vector<Step>& octant_steps(int r) {
    static std::vector<Step> steps; // kept between arcs, so as not to allocate each time
    steps.clear();
    for_each_midpoint_step(r, [](int x, int y) { steps.push_back({x, y}); });
    return steps;
}

struct Arc {
    Screen& screen;
    int cx, cy;
    const std::vector<Step>& steps;
    uint8_t colour;
    ArcPoint start, end;
    ClipRect visible; // the clip rectangle within the screen
};

// Whether the points of an arc need testing against the visible rectangle:
// not when the whole circle lies inside it.
enum class Visibility { whole_circle, test_each_point };

// The points of octant K whose progress lies in [from, to] and that are
// visible; returns how many were set.
template <int K, Visibility visibility>
int plot_octant(const Arc& arc, int from, int to) {
    const ClipRect& v = arc.visible;
    uint8_t* pixels = arc.screen.pixels.data();
    int set = 0;
    for (const Step& step : arc.steps) {
        const ArcPoint q = octant_point(K, arc.cx, arc.cy, step.x, step.y);
        const int progress = arc_progress(K, q);
        const bool visible = visibility == Visibility::whole_circle ||
                             (q.x >= v.xmin && q.x <= v.xmax && q.y >= v.ymin && q.y <= v.ymax);
        if (progress >= from && progress <= to && visible) {
            pixels[q.y * screen_width + q.x] = arc.colour;
            ++set;
        }
    }
    return set;
}

using OctantPlotter = int (*)(const Arc&, int, int);

template <Visibility visibility>
constexpr std::array<OctantPlotter, 8> octant_plotters = {
    plot_octant<0, visibility>, plot_octant<1, visibility>, plot_octant<2, visibility>,
    plot_octant<3, visibility>, plot_octant<4, visibility>, plot_octant<5, visibility>,
    plot_octant<6, visibility>, plot_octant<7, visibility>,
};

// The midpoint steps stay within radius r of the centre on both axes.
bool circle_inside(const Arc& arc, int r) {
    const ClipRect& v = arc.visible;
    return r >= 0 && arc.cx - r >= v.xmin && arc.cx + r <= v.xmax && arc.cy - r >= v.ymin &&
           arc.cy + r <= v.ymax;
}

} // namespace

void gfx_arc(Screen& screen, int16_t cx, int16_t cy, int16_t r, int colour, int16_t sx, int16_t sy,
             int16_t ex, int16_t ey) {
    const ClipRect visible{std::max<int32_t>(screen.clip_xmin, 0),
                           std::max<int32_t>(screen.clip_ymin, 0),
                           std::min<int32_t>(screen.clip_xmax, screen_width - 1),
                           std::min<int32_t>(screen.clip_ymax, screen_height - 1)};
    const Arc arc{screen,   cx,       cy,     octant_steps(r), static_cast<uint8_t>(colour & 15),
                  {sx, sy}, {ex, ey}, visible};
    const auto& plotters = circle_inside(arc, r) ? octant_plotters<Visibility::whole_circle>
                                                 : octant_plotters<Visibility::test_each_point>;
    int set = 0;
    for_each_arc_octant(cx, cy, arc.start, arc.end, [&](int k, Keep keep) {
        const bool from_start = keep == Keep::from_start || keep == Keep::between;
        const bool to_end = keep == Keep::to_end || keep == Keep::between;
        const int from = from_start ? arc_progress(k, arc.start) : INT_MIN;
        const int to = to_end ? arc_progress(k, arc.end) : INT_MAX;
        set += plotters[static_cast<size_t>(k)](arc, from, to);
    });
    if (set) ++screen.changes;
}
