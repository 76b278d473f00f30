#include "graphic/modes/point_edit.hpp"

#include "core/settings.hpp"
#include "graphic/model/model.hpp"
#include "graphic/model/point_rules.hpp"
#include "graphic/modes/editing.hpp"
#include "graphic/modes/points.hpp"
#include "graphic/modes/status.hpp"
#include "graphic/modes/tracking.hpp"
#include "graphic/session.hpp"
#include "graphic/view/drawing.hpp"

#include <cstdlib>

namespace {

bool near(int16_t a, int16_t b, int16_t step) {
    return std::abs(a - b) <= step;
}

// The first index i, from insert_index on and wrapping to 0, for which
// found(i) holds; -1 when none does.
template <typename Test>
int first_from_insert_index(const PointList& pending, Test found) {
    for (int k = 0; k < pending.point_count; ++k) {
        int i = (pending.insert_index + k) % pending.point_count;
        if (found(i)) return i;
    }
    return -1;
}

// The edge from point i to point i + 1 passing within one grid step of the
// cursor, in the same cyclic order as the vertices; -1 when none.
int edge_under_cursor(const GraphicSession& s) {
    const GraphicModel& g = s.model;
    const auto& p = g.pending.points;
    return first_from_insert_index(g.pending, [&](int i) {
        return i + 1 < g.pending.point_count &&
               collinear(g.cursor, p[i], p[i + 1], s.settings.step);
    });
}

void redraw_pending(GraphicSession& s) {
    draw_points(s, s.settings.edit_color, Tool::none);
}

// The drag ends: picked up on an edge, the cursor becomes a new vertex
// between its ends; else the dragged vertex goes to the cursor.
void put_down(GraphicSession& s) {
    GraphicModel& g = s.model;
    rubber_band(s, s.settings.back_color);
    if (g.pending.insert_index - g.drag->prev_index == 1) {
        g.drag.reset();
        add_point(s);
    } else {
        draw_points(s, s.settings.back_color, Tool::none);
        g.pending.points[g.pending.insert_index - 1] = g.cursor;
        g.drag.reset();
    }
    redraw_pending(s);
}

} // namespace

int vertex_under_cursor(const GraphicSession& s) {
    const GraphicModel& g = s.model;
    const int16_t step = s.settings.step;
    const auto& p = g.pending.points;
    return first_from_insert_index(g.pending, [&](int i) {
        return near(p[i].x, g.cursor.x, step) && near(p[i].y, g.cursor.y, step);
    });
}

void point_edit_toggle(GraphicSession& s) {
    GraphicModel& g = s.model;
    if (in_pick_mode(s) || g.pending.point_count == 0) return;
    if (g.drag) cancel_drag(s);
    switch_editing_mode(s, in_point_edit(s) ? s.modes.draw : s.modes.point_edit);
    menu_for_mode(s);
}

void edit_click(GraphicSession& s) {
    GraphicModel& g = s.model;
    if (g.drag) {
        put_down(s);
        return;
    }
    int i = vertex_under_cursor(s);
    int16_t prev_index = 0;
    if (i >= 0) {
        prev_index = static_cast<int16_t>(i - 1);
    } else if (!g.options.rect && !is_arc(g.tool) && (i = edge_under_cursor(s)) >= 0) {
        prev_index = static_cast<int16_t>(i);
    } else {
        return;
    }
    g.pending.insert_index = static_cast<int16_t>(i + 1);
    g.drag = Drag{prev_index, g.pending.points[g.pending.insert_index - 1]};
    point_status(s);
}

void cancel_drag(GraphicSession& s) {
    GraphicModel& g = s.model;
    rubber_band(s, s.settings.back_color);
    g.drag.reset();
    const UnitPoint& p = g.pending.points[g.pending.insert_index - 1];
    cursor_warp(s, p.x, p.y);
    redraw_pending(s);
}
