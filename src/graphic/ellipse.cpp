/*
 * Replaces the two pending points of a box by the corners of an ellipse and writes them as a
 * polygon. The corners are computed and checked against the buffer's room first, so a refusal
 * leaves the pending points untouched. After that the old preview is wiped, the points are
 * overwritten and tool_key writes the figure.
 */
#include "app.hpp"
#include "graphic/emission.hpp"
#include "graphic/figure_tools.hpp"
#include "graphic/point_edit.hpp"
#include "graphic/points.hpp"
#include "platform/console.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

std::vector<UnitPoint> ellipse_corners(UnitPoint a, UnitPoint b, int16_t mask) {
    const int cx = (a.x + b.x) / 2, cy = (a.y + b.y) / 2;
    const int rx = std::abs(cx - a.x), ry = std::abs(a.y - cy);
    std::vector<UnitPoint> corners;
    if (rx == 0 && ry == 0) return corners;
    // 48, 24 or 16 corners: small ellipses need fewer.
    const int h = std::clamp(2048 / std::max(rx, ry), 1, 3);
    // k counts steps of 7.5 degrees, 48 to the full turn. A larger radius of 1000 gives h = 2,
    // hence 15 degrees a step and 24 candidates.
    for (int k = 0; k < 48; k += h) {
        const double theta = k * 7.5 * std::numbers::pi / 180.0;
        const UnitPoint p{static_cast<int16_t>(static_cast<int>(rx * std::cos(theta) + cx) & mask),
                          static_cast<int16_t>(static_cast<int>(ry * std::sin(theta) + cy) & mask)};
        const size_t n = corners.size();
        // A middle point on a straight run is dropped, so masking small curves to the grid leaves
        // fewer corners.
        if (n >= 2 && collinear(corners[n - 1], corners[n - 2], p, 1)) corners.pop_back();
        corners.push_back(p);
    }
    return corners;
}

void ellipse(App& app, EllipseFill fill) {
    EditorState& g = app.graphic;
    if (g.pick_mode || g.pending.point_count < 2) return;
    if (g.dragging) cancel_drag(app);
    // A step of 32 gives exactly 256 and so the coarse mask -32; a step of 16 gives 512 and the
    // finer -4.
    const int16_t mask = 8192 / app.settings.step > 256 ? -4 : -32;
    const std::vector<UnitPoint> corners =
        ellipse_corners(g.pending.points[0], g.pending.points[1], mask);
    if (corners.empty()) {
        // Two corners on one place span no ellipse: the points stay for another try.
        con_putc(app.console, 7);
        return;
    }
    const bool filled = fill == EllipseFill::filled;
    const int16_t polygon = filled ? tool_polygon_filled : tool_polygon_outline;
    // The box's two points stay for another try when the polygon cannot go in.
    if (!figure_fits(app, polygon, corners)) {
        con_putc(app.console, 7);
        return;
    }
    draw_points(app, app.settings.back_color, 0);
    g.pending.point_count = static_cast<int16_t>(corners.size());
    g.pending.insert_index = g.pending.point_count;
    std::copy(corners.begin(), corners.end(), g.pending.points.begin());
    tool_key(app, polygon);
    // Ready for the next box.
    finish_figure(app, filled ? tool_rect_filled : tool_rect_outline);
}
