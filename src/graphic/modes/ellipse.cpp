#include "core/settings.hpp"
#include "graphic/model/model.hpp"
#include "graphic/model/point_rules.hpp"
#include "graphic/modes/editing.hpp"
#include "graphic/modes/figure_tools.hpp"
#include "graphic/modes/point_edit.hpp"
#include "graphic/session.hpp"
#include "graphic/view/drawing.hpp"
#include "ui/ui.hpp"

#include <algorithm>
#include <vector>

void ellipse(GraphicSession& s, EllipseFill fill) {
    GraphicModel& g = s.model;
    if (in_pick_mode(s) || g.pending.point_count < 2) return;
    if (g.drag) cancel_drag(s);
    const int16_t mask = 8192 / s.settings.step > 256 ? -4 : -32;
    const std::vector<UnitPoint> corners =
        ellipse_corners(g.pending.points[0], g.pending.points[1], mask);
    if (corners.empty()) {
        // Two corners on one place span no ellipse: the points stay for another try.
        bell(s.ui);
        return;
    }
    const bool filled = fill == EllipseFill::filled;
    const Tool polygon = filled ? Tool::polygon_filled : Tool::polygon_outline;
    // The box's two points stay for another try when the polygon cannot go in.
    if (!figure_fits(s, polygon, corners)) {
        bell(s.ui);
        return;
    }
    draw_points(s, s.settings.back_color, Tool::none);
    g.pending.point_count = static_cast<int16_t>(corners.size());
    g.pending.insert_index = g.pending.point_count;
    std::copy(corners.begin(), corners.end(), g.pending.points.begin());
    tool_key(s, polygon);
    // Ready for the next box.
    finish_figure(s, filled ? Tool::rect_filled : Tool::rect_outline);
}
