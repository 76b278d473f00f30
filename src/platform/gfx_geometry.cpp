#include "platform/gfx_geometry.hpp"

#include <algorithm>
#include <utility>

namespace {

constexpr int out_left = 1, out_right = 2, out_below = 4, out_above = 8;

int x_code(const ClipRect& c, int32_t x) {
    return x < c.xmin ? out_left : x > c.xmax ? out_right : 0;
}
int y_code(const ClipRect& c, int32_t y) {
    return y < c.ymin ? out_above : y > c.ymax ? out_below : 0;
}

// Moves an outside end onto the clip edge its code names first. False when
// the line runs along that edge's outside (both ends beyond it), where the
// step would divide by zero: nothing of such a line is visible.
bool clip_end(const ClipRect& c, LineEnd& end, const LineEnd& other) {
    if (end.code == 0) return true;
    if (end.code & (out_above | out_below)) {
        int32_t edge = (end.code & out_above) ? c.ymin : c.ymax;
        if (other.y == end.y) return false;
        int64_t step = int64_t{edge - end.y} * (other.x - end.x) / (other.y - end.y);
        end.x += static_cast<int32_t>(step);
        end.y = edge;
        end.code = x_code(c, end.x);
    } else {
        int32_t edge = (end.code & out_left) ? c.xmin : c.xmax;
        if (other.x == end.x) return false;
        int64_t step = int64_t{edge - end.x} * (other.y - end.y) / (other.x - end.x);
        end.y += static_cast<int32_t>(step);
        end.x = edge;
        end.code = y_code(c, end.y);
    }
    return true;
}

} // namespace

bool clip_line(const ClipRect& clip, LineEnd& a, LineEnd& b) {
    a.code = x_code(clip, a.x) | y_code(clip, a.y);
    b.code = x_code(clip, b.x) | y_code(clip, b.y);
    if (a.code & b.code) return false;
    for (int pass = 0; pass < 2 && (a.code | b.code); ++pass) {
        if (!clip_end(clip, a, b) || !clip_end(clip, b, a)) return false;
    }
    return (a.code | b.code) == 0;
}
