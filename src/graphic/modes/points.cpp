/*
 * Edits the list of pending points around insert_index, the gap where the next point goes; the
 * point at insert_index - 1 is the current one. Adding and deleting shift the array and repair
 * only the edges touched, while arcs, and rectangles in some cases, are redrawn whole. Erasing
 * means drawing in back_color from the points in the array, so an old shape has to be erased while
 * its points are still there. The commands for BS, DEL and the stepping keys first deal with pick
 * mode or a drag, because a drag relies on insert_index staying put.
 */
#include "graphic/modes/points.hpp"

#include "core/settings.hpp"
#include "graphic/model/model.hpp"
#include "graphic/model/point_rules.hpp"
#include "graphic/modes/editing.hpp"
#include "graphic/modes/pick_mode.hpp"
#include "graphic/modes/point_edit.hpp"
#include "graphic/modes/status.hpp"
#include "graphic/modes/tracking.hpp"
#include "graphic/session.hpp"
#include "graphic/view/drawing.hpp"

#include <algorithm>

namespace {

// Whether the cursor can be a new point: inside the unit square, not on the
// place of either neighbour, and not past the last of 512.
bool takes_point(const PointList& pending, UnitPoint c) {
    const auto& [p, point_count, insert_index] = pending;
    if (c.x < 0 || c.x > 8191 || c.y < 0 || c.y > 8191) return false;
    if (insert_index > 0 && p[insert_index - 1] == c) return false;
    if (insert_index < point_count && p[insert_index] == c) return false;
    return point_count < max_points;
}

// The edges round a point just put in at insert_index - 1.
void draw_new_edges(GraphicSession& s, UnitPoint c) {
    const Settings& settings = s.settings;
    const PointList& pending = s.model.pending;
    const int16_t at = pending.insert_index;
    ProvisionalDrawing scope(s);
    // A point put inside the list splits an old edge. With three points and at == 2, edge 0-2 is
    // erased, then 0-1 and 1-2 are drawn; erasing last would cut into new edges that run close to
    // the old one.
    if (at > 1 && at < pending.point_count) draw_segment(s, at - 2, at, settings.back_color);
    if (at > 1)
        draw_segment(s, at - 2, at - 1, settings.edit_color);
    else
        draw_dot(s, c, settings.edit_color);
    if (at < pending.point_count) draw_segment(s, at - 1, at, settings.edit_color);
}

} // namespace

void add_point(GraphicSession& s) {
    GraphicModel& g = s.model;
    const Settings& settings = s.settings;
    auto& [p, point_count, insert_index] = g.pending;
    const UnitPoint c = g.cursor;
    if (!takes_point(g.pending, c)) return;

    // In a straight run the middle point is dropped: with (0,0) and (10,0) before the cursor at
    // (20,0), (10,0) goes and the list becomes (0,0), (20,0). point_count and insert_index are
    // references into g.pending, so the code below sees them already lowered by delete_point.
    if (insert_index >= 2 && !g.options.rect && (s.modes.capturing || g.options.merge) &&
        collinear(p[insert_index - 1], p[insert_index - 2], c, 1))
        delete_point(s);

    const bool arc = is_arc(g.tool);
    bool replaced = false;
    if (arc) {
        draw_figure(s, settings.back_color, Tool::none);
        // An arc has three points: a further one takes the third one's place.
        if (point_count >= 3) {
            // The slot before insert_index is overwritten: slot 2 when insert_index is 3, slot 0
            // when it is 1 or 0. The count drops here and rises again below, so three points stay
            // three.
            if (insert_index > 0) --insert_index;
            --point_count;
            replaced = true;
        }
    } else if (g.options.rect) {
        // A rectangle keeps two corners.
        if (point_count >= 2) delete_point(s);
        // The new point becomes the first corner, which changes the whole rectangle, so the old
        // drawing has to go before the array changes.
        if (insert_index == 0) draw_figure(s, settings.back_color, Tool::none);
    }
    // Moves the tail up one slot, starting from its end because the ranges overlap. takes_point
    // has made sure that a slot is free.
    if (!replaced)
        std::copy_backward(p.begin() + insert_index, p.begin() + point_count,
                           p.begin() + point_count + 1);
    p[insert_index] = c;
    ++point_count;
    ++insert_index;

    if (arc || (g.options.rect && insert_index == 1)) {
        draw_points(s, settings.edit_color, Tool::none);
        return;
    }
    draw_new_edges(s, c);
    point_status(s);
}

void delete_point(GraphicSession& s) {
    GraphicModel& g = s.model;
    const Settings& settings = s.settings;
    auto& [p, point_count, insert_index] = g.pending;
    if (insert_index == 0) return;
    const int k = insert_index - 1;
    // Arcs, and a rectangle losing its first corner, change as a whole.
    const bool whole = is_arc(g.tool) || (g.options.rect && k == 0);
    if (whole) {
        draw_figure(s, settings.back_color, Tool::none);
    } else {
        // With k == 0 the segment runs from the first point to itself and so erases its dot.
        draw_segment(s, k > 0 ? k - 1 : k, k, settings.back_color);
        if (k + 1 < point_count) draw_segment(s, k, k + 1, settings.back_color);
    }
    // Closes the hole: with four points and k == 1, points 2 and 3 move to slots 1 and 2.
    std::copy(p.begin() + k + 1, p.begin() + point_count, p.begin() + k);
    --point_count;
    --insert_index;

    const int16_t at = insert_index;
    if (whole || (g.options.rect && point_count == 1)) {
        draw_figure(s, settings.edit_color, Tool::none);
        point_status(s);
        return;
    }
    {
        ProvisionalDrawing scope(s);
        // Deleting point 2 of five leaves at == 2. Edge 0-1 is drawn again because the erased edge
        // shared its vertex, then 1-2 joins the former neighbours of the deleted point.
        if (at >= 2) draw_segment(s, at - 2, at - 1, settings.edit_color);
        if (at >= 1 && at < point_count) draw_segment(s, at - 1, at, settings.edit_color);
        // The first point loses its mark with the erased edges; nothing else redraws it.
        if (point_count > 0 && at <= 1) draw_dot(s, p[0], settings.edit_color);
    }
    point_status(s);
}

void clear_points(GraphicSession& s) {
    if (s.model.drag) rubber_band(s, s.settings.back_color);
    draw_figure(s, s.settings.back_color, Tool::none);
    drop_points(s.model);
    point_status(s);
}

void del_command(GraphicSession& s) {
    GraphicModel& g = s.model;
    if (g.drag) cancel_drag(s);
    if (in_pick_mode(s)) {
        pick_hide(s, HideOrDelete::del);
        return;
    }
    if (g.pending.point_count > 0) {
        // Has to be saved before clear_points, after which the count is gone.
        g.undo_count = g.pending.point_count;
        clear_points(s);
    } else if (g.undo_count > 0) {
        // The cleared points are still in the array.
        g.pending.point_count = g.pending.insert_index = g.undo_count;
        draw_points(s, s.settings.edit_color, Tool::none);
    }
}

void undo_command(GraphicSession& s) {
    GraphicModel& g = s.model;
    if (in_pick_mode(s)) {
        pick_release(s);
        return;
    }
    if (g.drag) {
        cancel_drag(s);
        return;
    }
    if (in_point_edit(s)) {
        int i = vertex_under_cursor(s);
        if (i < 0) return;
        // delete_point removes the point before insert_index, so i + 1 makes it take exactly
        // vertex i.
        g.pending.insert_index = static_cast<int16_t>(i + 1);
    }
    delete_point(s);
}

namespace {

void jump_to_insert_point(GraphicSession& s) {
    GraphicModel& g = s.model;
    if (g.pending.insert_index >= 1) {
        const UnitPoint& p = g.pending.points[g.pending.insert_index - 1];
        cursor_warp(s, p.x, p.y);
    }
    point_status(s);
}

} // namespace

void next_point(GraphicSession& s) {
    GraphicModel& g = s.model;
    // put_down and cancel_drag find the dragged vertex through insert_index, so it must not move
    // during a drag.
    if (g.drag) return;
    if (g.pending.insert_index < g.pending.point_count) ++g.pending.insert_index;
    jump_to_insert_point(s);
}

void previous_point(GraphicSession& s) {
    GraphicModel& g = s.model;
    if (g.drag) return;
    if (g.pending.insert_index > 0) --g.pending.insert_index;
    jump_to_insert_point(s);
}

void rect_toggle(GraphicSession& s) {
    GraphicModel& g = s.model;
    // Erased before the option flips, since the same points make a different shape afterwards. The
    // tool is dropped too, or tool_highlights would set rect back to that tool's takes_box.
    draw_figure(s, s.settings.back_color, Tool::none);
    g.options.rect = !g.options.rect;
    g.tool = Tool::none;
    draw_points(s, s.settings.edit_color, Tool::none);
    tool_highlights(s);
}
