/*
 * Moves or inserts pending points with two clicks: the first call of edit_click picks up a vertex
 * or an edge near the cursor, the second puts it down. In between, the array keeps the old vertex,
 * and the drag lives in dragging, insert_index, drag_prev_index, drag_x and drag_y. rubber_band
 * draws the legs to the drag position and, called with the background colour, erases them, so it
 * has to run before that state changes.
 */
#include "graphic/point_edit.hpp"

#include "app/app.hpp"
#include "graphic/cursor.hpp"
#include "graphic/panel.hpp"
#include "graphic/points.hpp"

#include <cstdlib>

namespace {

bool near(int16_t a, int16_t b, int16_t step) {
    return std::abs(a - b) <= step;
}

// The first index i, from insert_index on and wrapping to 0, for which
// found(i) holds; -1 when none does.
template <typename Test>
int first_from_insert_index(const PointList& pending, Test found) {
    // Starting at insert_index lets repeated clicks reach points that lie on each other: with 5
    // points and vertex 2 picked last, insert_index is 3 and the order is 3, 4, 0, 1, 2.
    for (int k = 0; k < pending.point_count; ++k) {
        int i = (pending.insert_index + k) % pending.point_count;
        if (found(i)) return i;
    }
    return -1;
}

// The edge from point i to point i + 1 passing within one grid step of the
// cursor, in the same cyclic order as the vertices; -1 when none.
int edge_under_cursor(const App& app) {
    const EditorState& g = app.graphic;
    const UnitPoint c{g.cursor_x, g.cursor_y};
    const auto& p = g.pending.points;
    return first_from_insert_index(g.pending, [&](int i) {
        return i + 1 < g.pending.point_count && collinear(c, p[i], p[i + 1], app.settings.step);
    });
}

void redraw_pending(App& app) {
    draw_points(app, app.settings.edit_color, 0);
}

} // namespace

int vertex_under_cursor(const App& app) {
    const EditorState& g = app.graphic;
    const int16_t step = app.settings.step;
    const auto& p = g.pending.points;
    return first_from_insert_index(g.pending, [&](int i) {
        return near(p[i].x, g.cursor_x, step) && near(p[i].y, g.cursor_y, step);
    });
}

void point_edit_toggle(App& app) {
    EditorState& g = app.graphic;
    if (g.pick_mode || g.pending.point_count == 0) return;
    if (g.dragging) cancel_drag(app);
    g.point_edit = !g.point_edit;
    menu_for_mode(app);
}

void edit_click(App& app) {
    EditorState& g = app.graphic;
    const Settings& s = app.settings;
    if (g.dragging) {
        rubber_band(app, s.back_color);
        // The difference tells the two pick-ups apart: vertex 3 gives insert_index 4 and
        // drag_prev_index 2, the edge from 3 to 4 gives 4 and 3.
        if (g.pending.insert_index - g.drag_prev_index == 1) {
            // Picked up on an edge: the cursor becomes a new vertex between its ends.
            g.dragging = 0;
            // add_point may refuse the cursor position; the redraw below then restores the old
            // edge.
            add_point(app);
        } else {
            // The figure is erased while the array still holds the old vertex, since its old edges
            // are computed from it.
            draw_points(app, s.back_color, 0);
            g.pending.points[g.pending.insert_index - 1] = {g.cursor_x, g.cursor_y};
            g.dragging = 0;
        }
        redraw_pending(app);
        return;
    }
    int i = vertex_under_cursor(app);
    if (i >= 0) {
        g.pending.insert_index = static_cast<int16_t>(i + 1);
        g.drag_prev_index = static_cast<int16_t>(i - 1);
    } else if (!g.rect_mode && g.tool != 2 && g.tool != 3 && (i = edge_under_cursor(app)) >= 0) {
        g.pending.insert_index = static_cast<int16_t>(i + 1);
        g.drag_prev_index = static_cast<int16_t>(i);
    } else {
        return;
    }
    g.dragging = 1;
    g.drag_x = g.pending.points[g.pending.insert_index - 1].x;
    g.drag_y = g.pending.points[g.pending.insert_index - 1].y;
    point_status(app);
}

void rubber_band(App& app, int16_t c) {
    EditorState& g = app.graphic;
    const UnitPoint drag{g.drag_x, g.drag_y};
    const int current = g.pending.insert_index - 1;
    // Here the moved point reshapes the whole figure, so the drag position stands in for it during
    // one full draw; the stored point then returns, which is what lets cancel_drag restore the
    // figure.
    if ((g.rect_mode && current == 1 && g.pending.point_count > 1) || g.tool == 2 || g.tool == 3) {
        UnitPoint& p = g.pending.points[current];
        const UnitPoint kept = p;
        p = drag;
        draw_points(app, c, 0);
        p = kept;
        return;
    }
    ProvisionalDrawing scope(app);
    // Vertex 0 has drag_prev_index -1 and so no leg before it; the last vertex has none after it.
    if (g.drag_prev_index >= 0)
        draw_edge(app, g.pending.points[g.drag_prev_index], drag, c,
                  g.drag_prev_index == 0 ? FromFirst::yes : FromFirst::no);
    if (g.pending.insert_index < g.pending.point_count)
        draw_edge(app, drag, g.pending.points[g.pending.insert_index], c, FromFirst::no);
}

void cancel_drag(App& app) {
    EditorState& g = app.graphic;
    rubber_band(app, app.settings.back_color);
    g.dragging = 0;
    const UnitPoint& p = g.pending.points[g.pending.insert_index - 1];
    cursor_warp(app, p.x, p.y);
    redraw_pending(app);
}
