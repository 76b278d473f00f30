/*
 * Keeps the list of pending points and its preview on the screen in step. insert_index runs from 0
 * to point_count; points are added there and deleted just before it. A change erases the affected
 * edges in the background colour, alters the array and draws the new edges in the edit colour.
 * Erasing means drawing the same shape again, so it has to come while the points, the tool and
 * rect_mode are still those it was drawn with. Polylines are updated edge by edge, arcs as a
 * whole.
 */
#include "graphic/points.hpp"

#include "app.hpp"
#include "dialogs/list_window.hpp"
#include "graphic/cursor.hpp"
#include "graphic/panel.hpp"
#include "graphic/pick.hpp"
#include "graphic/point_edit.hpp"
#include "picture/rasteriser.hpp"
#include "platform/pointer.hpp"

#include <algorithm>

namespace {

bool is_arc_tool(int16_t tool) {
    return tool == 2 || tool == 3;
}

void dot(App& app, UnitPoint p, int16_t colour) {
    draw_unit_line(interpreter_of(app), p.x, p.y, p.x, p.y, colour);
}

// The pending points as the figure of a tool; no status refresh.
void draw_figure(App& app, int16_t colour, int16_t tool) {
    EditorState& g = app.graphic;
    const int n_points = g.pending.point_count;
    const UnitPoint* p = g.pending.points.data();
    if (n_points == 0) return;
    // Tool 0 means the preview, but the selected arc tool still decides its shape; other tools
    // preview as lines or, in rectangle mode, boxes.
    if (tool == 0 && is_arc_tool(g.tool)) tool = g.tool;
    ProvisionalDrawing scope(app);
    if (tool == 8) {
        // The preview must not move the drawing position the next figure starts from.
        PictureState& pic = app.picture;
        int16_t x = pic.current_x, y = pic.current_y;
        draw_text_cells(interpreter_of(app), p[0].x, p[0].y, pic.field_width, pic.field_height,
                        colour, g.text_store.data());
        pic.current_x = x;
        pic.current_y = y;
        return;
    }
    if (is_arc_tool(tool)) {
        draw_arc_through(interpreter_of(app), p, n_points, colour,
                         tool == 3 ? Fill::filled : Fill::outline);
        return;
    }
    // Tools from 6 on also take the step from the last point back to the first: four points give 3
    // edges for tool 1 and 4 for tool 6. A single point gives one edge onto itself, which shows as
    // a dot.
    const int edges = tool >= 6 || n_points == 1 ? n_points : n_points - 1;
    // Boxes share the first point's y as their base: (0,100), (50,300), (90,200) give the boxes
    // (0,100)-(50,300) and (50,100)-(90,200).
    const bool rect = tool == 4 || tool == 5 || tool == 10 || (tool == 0 && g.rect_mode);
    for (int i = 0; i < edges; ++i) {
        const UnitPoint& to = p[i + 1 < n_points ? i + 1 : 0];
        if (rect)
            draw_unit_box(interpreter_of(app), p[i].x, p[0].y, to.x, to.y, colour,
                          i == 0 ? CornerMarks::both : CornerMarks::second_only);
        else if (tool == 9)
            dot(app, p[i], colour);
        else
            draw_unit_line(interpreter_of(app), p[i].x, p[i].y, to.x, to.y, colour);
    }
}

} // namespace

bool collinear(UnitPoint m, UnitPoint a, UnitPoint b, int16_t tolerance) {
    if (m.x < std::min(a.x, b.x) || m.x > std::max(a.x, b.x)) return false;
    if (m.y < std::min(a.y, b.y) || m.y > std::max(a.y, b.y)) return false;
    // Past the rectangle tests m equals both ends here; returning now avoids a division by zero
    // below.
    if (a == b) return true;
    const double dx = b.x - a.x, dy = b.y - a.y;
    // The squared distance from the line is cross squared over length squared, so no root is
    // needed. For a (0,0), b (100,100) and m (50,52), cross is -200 and the result 40000 / 20000 =
    // 2: too far for tolerance 1, near enough for 2.
    const double cross = (m.x - a.x) * dy - (m.y - a.y) * dx;
    const double t = tolerance;
    return cross * cross / (dx * dx + dy * dy) < t * t;
}

// Scopes may nest: an inner one saves the pointer already hidden and the clip already narrowed,
// and puts back just that, so the outer one stays in force until its own end.
ProvisionalDrawing::ProvisionalDrawing(App& app) : app_(app), visible_(pointer_show(app, 0)) {
    const Screen& s = app.screen;
    clip_[0] = s.clip_xmin;
    clip_[1] = s.clip_ymin;
    clip_[2] = s.clip_xmax;
    clip_[3] = s.clip_ymax;
    const Rect area = drawing_clip(app);
    gfx_set_clip(app.screen, area.x0, area.y0, area.x1, area.y1);
}

ProvisionalDrawing::~ProvisionalDrawing() {
    gfx_set_clip(app_.screen, clip_[0], clip_[1], clip_[2], clip_[3]);
    pointer_show(app_, visible_);
}

void draw_points(App& app, int16_t colour, int16_t tool) {
    if (app.graphic.pending.point_count == 0) return;
    draw_figure(app, colour, tool);
    point_status(app);
}

void draw_edge(App& app, UnitPoint from, UnitPoint to, int16_t colour, FromFirst first) {
    const EditorState& g = app.graphic;
    ProvisionalDrawing scope(app);
    if (g.rect_mode)
        draw_unit_box(interpreter_of(app), from.x, g.pending.points[0].y, to.x, to.y, colour,
                      first == FromFirst::yes ? CornerMarks::both : CornerMarks::second_only);
    else
        draw_unit_line(interpreter_of(app), from.x, from.y, to.x, to.y, colour);
}

void draw_segment(App& app, int i, int j, int16_t colour) {
    const EditorState& g = app.graphic;
    draw_edge(app, g.pending.points[i], g.pending.points[j], colour,
              i == 0 ? FromFirst::yes : FromFirst::no);
}

void add_point(App& app) {
    EditorState& g = app.graphic;
    const Settings& s = app.settings;
    auto& [p, point_count, insert_index] = g.pending;
    const UnitPoint c{g.cursor_x, g.cursor_y};
    if (c.x < 0 || c.x > 8191 || c.y < 0 || c.y > 8191) return;
    // A point equal to either neighbour would add an edge of no length.
    if (insert_index > 0 && p[insert_index - 1] == c) return;
    if (insert_index < point_count && p[insert_index] == c) return;
    if (point_count >= max_points) return;

    // When the previous point lies on the straight way to the new one it is dropped first: (0,0),
    // (10,0) and then (20,0) leaves (0,0), (20,0). The names bound above are references into
    // pending, so they already show the deletion afterwards.
    if (insert_index >= 2 && !g.rect_mode && (g.continuous_capture || g.merge_points) &&
        collinear(p[insert_index - 1], p[insert_index - 2], c, 1))
        delete_point(app);

    const bool arc = is_arc_tool(g.tool);
    bool replaced = false;
    if (arc) {
        draw_figure(app, s.back_color, 0);
        // An arc has three points: a further one takes the third one's place.
        if (point_count >= 3) {
            // Stepping back makes the store below overwrite the point before insert_index, with no
            // shift: A B C with insert_index 3 becomes A B D, with 1 it becomes D B C.
            if (insert_index > 0) --insert_index;
            --point_count;
            replaced = true;
        }
    } else if (g.rect_mode) {
        // A rectangle keeps two corners.
        if (point_count >= 2) delete_point(app);
        // The first corner's y is the base of the whole frame, so what is left is erased before
        // that corner changes.
        if (insert_index == 0) draw_figure(app, s.back_color, 0);
    }
    // Opens a slot by shifting the tail up one place, from the back because the ranges overlap.
    // The check against max_points above guarantees the room.
    if (!replaced)
        std::copy_backward(p.begin() + insert_index, p.begin() + point_count,
                           p.begin() + point_count + 1);
    p[insert_index] = c;
    ++point_count;
    ++insert_index;

    const int16_t at = insert_index;
    if (arc || (g.rect_mode && at == 1)) {
        draw_points(app, s.edit_color, 0);
        return;
    }
    {
        ProvisionalDrawing scope(app);
        // An insertion in the middle replaces one edge by two: a point put in at index 3 gives at
        // = 4, so the old edge, now from 2 to 4, is erased and 2 to 3 and 3 to 4 are drawn.
        if (at > 1 && at < point_count) draw_segment(app, at - 2, at, s.back_color);
        if (at > 1)
            draw_segment(app, at - 2, at - 1, s.edit_color);
        else
            dot(app, c, s.edit_color);
        if (at < point_count) draw_segment(app, at - 1, at, s.edit_color);
    }
    point_status(app);
}

void delete_point(App& app) {
    EditorState& g = app.graphic;
    const Settings& s = app.settings;
    auto& [p, point_count, insert_index] = g.pending;
    if (insert_index == 0) return;
    const int k = insert_index - 1;
    // Arcs, and a rectangle losing its first corner, change as a whole.
    const bool whole = is_arc_tool(g.tool) || (g.rect_mode && k == 0);
    if (whole) {
        draw_figure(app, s.back_color, 0);
    } else {
        // For the first point this is a segment onto itself, which erases its dot.
        draw_segment(app, k > 0 ? k - 1 : k, k, s.back_color);
        if (k + 1 < point_count) draw_segment(app, k, k + 1, s.back_color);
    }
    std::copy(p.begin() + k + 1, p.begin() + point_count, p.begin() + k);
    --point_count;
    --insert_index;

    const int16_t at = insert_index;
    if (whole || (g.rect_mode && point_count == 1)) {
        draw_figure(app, s.edit_color, 0);
        point_status(app);
        return;
    }
    {
        ProvisionalDrawing scope(app);
        // Erasing also wiped the pixel shared with the edge before, so that edge is drawn again.
        // Deleting index 3 gives at = 3: edge 1 to 2 is repaired, then 2 to 3 closes the gap.
        if (at >= 2) draw_segment(app, at - 2, at - 1, s.edit_color);
        if (at >= 1 && at < point_count) draw_segment(app, at - 1, at, s.edit_color);
        // The first point loses its mark with the erased edges; nothing else redraws it.
        if (point_count > 0 && at <= 1) dot(app, p[0], s.edit_color);
    }
    point_status(app);
}

void clear_points(App& app) {
    // The rubber band goes first, because drop_points ends the drag whose state it is drawn from.
    if (app.graphic.dragging) rubber_band(app, app.settings.back_color);
    draw_figure(app, app.settings.back_color, 0);
    drop_points(app);
    point_status(app);
}

void del_command(App& app) {
    EditorState& g = app.graphic;
    if (g.dragging) cancel_drag(app);
    if (g.pick_mode) {
        pick_hide(app, HideOrDelete::del);
        return;
    }
    if (g.pending.point_count > 0) {
        // The count is saved before clear_points forgets it; a second call takes it back and puts
        // insert_index after the last point.
        g.undo_count = g.pending.point_count;
        clear_points(app);
    } else if (g.undo_count > 0) {
        // The cleared points are still in the array.
        g.pending.point_count = g.pending.insert_index = g.undo_count;
        draw_points(app, app.settings.edit_color, 0);
    }
}

void undo_command(App& app) {
    EditorState& g = app.graphic;
    if (g.pick_mode) {
        pick_release(app);
        return;
    }
    if (g.dragging) {
        cancel_drag(app);
        return;
    }
    // In point-edit mode the vertex under the cursor goes, not the latest one; with none there,
    // nothing is deleted.
    if (g.point_edit) {
        int i = vertex_under_cursor(app);
        if (i < 0) return;
        g.pending.insert_index = static_cast<int16_t>(i + 1);
    }
    delete_point(app);
}

namespace {

void jump_to_insert_point(App& app) {
    EditorState& g = app.graphic;
    if (g.pending.insert_index >= 1) {
        const UnitPoint& p = g.pending.points[g.pending.insert_index - 1];
        cursor_warp(app, p.x, p.y);
    }
    point_status(app);
}

} // namespace

void next_point(App& app) {
    EditorState& g = app.graphic;
    // A drag finds its vertex through insert_index, so the index must not move until the drag
    // ends.
    if (g.dragging) return;
    if (g.pending.insert_index < g.pending.point_count) ++g.pending.insert_index;
    jump_to_insert_point(app);
}

void previous_point(App& app) {
    EditorState& g = app.graphic;
    if (g.dragging) return;
    if (g.pending.insert_index > 0) --g.pending.insert_index;
    jump_to_insert_point(app);
}

void rect_toggle(App& app) {
    EditorState& g = app.graphic;
    // Erased before the flip: afterwards the same points would trace a different shape and leave
    // the old one standing.
    draw_figure(app, app.settings.back_color, 0);
    g.rect_mode = !g.rect_mode;
    g.tool = 0;
    draw_points(app, app.settings.edit_color, 0);
    tool_highlights(app);
}
