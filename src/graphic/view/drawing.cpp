/*
 * Draws the unfinished figure over the picture: its points as the tool would join them, single
 * edges, and the edges that follow a drag. The drawing goes through an interpreter built from the
 * session, mostly inside a ProvisionalDrawing that hides the pointer and limits the clip. Nothing
 * here remembers what was drawn, so erasing means the same call again in the back colour, with the
 * points and the drag unchanged since.
 */
#include "graphic/view/drawing.hpp"

#include "core/settings.hpp"
#include "graphic/model/model.hpp"
#include "graphic/session.hpp"
#include "graphic/view/list_window.hpp"
#include "graphic/view/panel.hpp"
#include "graphic/view/rendered_view.hpp"
#include "picture/interpreter.hpp"
#include "picture/picture_state.hpp"
#include "picture/rasteriser.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "ui/ui.hpp"

// Built afresh at each call, so the drawing goes by the session's settings as they stand at that
// moment.
Interpreter interpreter_of(GraphicSession& s) {
    const Settings& settings = s.settings;
    return Interpreter{.buffer = s.buffer,
                       .picture = s.picture,
                       .reader = s.reader,
                       .view = s.model.view,
                       .platform = s.ui.platform,
                       .settings = {.draw_color = settings.draw_color,
                                    .after_color = settings.after_color,
                                    .aid_color = settings.aid_color,
                                    .back_color = settings.back_color,
                                    .step = settings.step,
                                    .arc_draw_mode = settings.arc_draw_mode,
                                    .aid_line_display = settings.aid_line_display != 0},
                       .text_store = s.model.text_store,
                       .text_mode_restore = s.editor.displays_changed};
}

namespace {

// The text store's character cells from point 0; the preview must not move
// the drawing position the next figure starts from.
void draw_text_preview(GraphicSession& s, UnitPoint at, int16_t colour) {
    PictureState& pic = s.picture;
    const int16_t x = pic.current_x, y = pic.current_y;
    draw_text_cells(interpreter_of(s), at.x, at.y, pic.field_width, pic.field_height, colour,
                    s.model.text_store.data());
    pic.current_x = x;
    pic.current_y = y;
}

} // namespace

// The pointer is hidden in the initialiser, before anything is drawn, and its former state is
// kept. These scopes may nest, as in rubber_band round draw_edge: the inner one saves the outer
// one's clip and hidden pointer and gives them back.
ProvisionalDrawing::ProvisionalDrawing(GraphicSession& s)
    : s_(s), visible_(pointer_show(s.ui.platform, 0)) {
    const Screen& screen = s.ui.platform.screen;
    clip_[0] = screen.clip_xmin;
    clip_[1] = screen.clip_ymin;
    clip_[2] = screen.clip_xmax;
    clip_[3] = screen.clip_ymax;
    const Rect area = drawing_clip(s);
    gfx_set_clip(s.ui.platform.screen, area.x0, area.y0, area.x1, area.y1);
    begin_marks(s);
}

// Undoes the constructor in reverse order, so the pointer reappears only once the old clip is in
// force.
ProvisionalDrawing::~ProvisionalDrawing() {
    end_marks(s_);
    gfx_set_clip(s_.ui.platform.screen, clip_[0], clip_[1], clip_[2], clip_[3]);
    pointer_show(s_.ui.platform, visible_);
}

void draw_figure(GraphicSession& s, int16_t colour, Tool tool) {
    const GraphicModel& m = s.model;
    const int n_points = m.pending.point_count;
    const UnitPoint* p = m.pending.points.data();
    if (n_points == 0) return;
    // Without a tool named, an arc tool's points are still shown as an arc rather than as straight
    // edges.
    if (tool == Tool::none && is_arc(m.tool)) tool = m.tool;
    const ToolRow& row = tool_row(tool);
    ProvisionalDrawing scope(s);
    const Interpreter in = interpreter_of(s);
    switch (row.preview) {
    // The returns from this switch still restore pointer and clip, through the destructor of
    // scope.
    case Preview::text: draw_text_preview(s, p[0], colour); return;
    case Preview::arc:
        draw_arc_through(in, p, n_points, colour,
                         tool == Tool::arc_filled ? Fill::filled : Fill::outline);
        return;
    default: break;
    }
    // Four points give four edges when closed, the last one back to point 0, and three when open.
    // A single point counts as one edge to itself and so shows as a dot.
    const int edges = row.closed || n_points == 1 ? n_points : n_points - 1;
    const bool boxes = row.preview == Preview::boxes || (tool == Tool::none && m.options.rect);
    for (int i = 0; i < edges; ++i) {
        const UnitPoint& to = p[i + 1 < n_points ? i + 1 : 0];
        // Each box stands on the height of point 0: with points (0,0), (10,20) and (30,50), the
        // first runs from (0,0) to (10,20) and the second from (10,0) to (30,50).
        if (boxes)
            draw_unit_box(in, p[i].x, p[0].y, to.x, to.y, colour,
                          i == 0 ? CornerMarks::both : CornerMarks::second_only);
        else if (row.preview == Preview::dots)
            draw_unit_line(in, p[i].x, p[i].y, p[i].x, p[i].y, colour);
        else
            draw_unit_line(in, p[i].x, p[i].y, to.x, to.y, colour);
    }
}

// The counters are shown again whatever the colour, so also after erasing; with no points they are
// left alone.
void draw_points(GraphicSession& s, int16_t colour, Tool tool) {
    if (s.model.pending.point_count == 0) return;
    draw_figure(s, colour, tool);
    show_point_counts(s);
}

// Sets no clip and does not hide the pointer; a caller that needs either holds a
// ProvisionalDrawing round the call.
void draw_dot(GraphicSession& s, UnitPoint p, int16_t colour) {
    draw_unit_line(interpreter_of(s), p.x, p.y, p.x, p.y, colour);
}

void draw_edge(GraphicSession& s, UnitPoint from, UnitPoint to, int16_t colour, FromFirst first) {
    const GraphicModel& m = s.model;
    ProvisionalDrawing scope(s);
    // Point 0 gives the frame's base height even when the edge starts elsewhere, so the pending
    // list must already hold its first point.
    if (m.options.rect)
        draw_unit_box(interpreter_of(s), from.x, m.pending.points[0].y, to.x, to.y, colour,
                      first == FromFirst::yes ? CornerMarks::both : CornerMarks::second_only);
    else
        draw_unit_line(interpreter_of(s), from.x, from.y, to.x, to.y, colour);
}

void draw_segment(GraphicSession& s, int i, int j, int16_t colour) {
    const GraphicModel& m = s.model;
    draw_edge(s, m.pending.points[i], m.pending.points[j], colour,
              i == 0 ? FromFirst::yes : FromFirst::no);
}

void rubber_band(GraphicSession& s, int16_t colour) {
    GraphicModel& m = s.model;
    if (!m.drag) return;
    const Drag drag = *m.drag;
    PointList& pending = m.pending;
    const int current = pending.insert_index - 1;
    // In these cases moving one point changes more than its two edges, so the whole figure is
    // drawn with the dragged position put in the list for the moment. The kept point must go back,
    // or drawing the band would itself move the vertex.
    if ((m.options.rect && current == 1 && pending.point_count > 1) || is_arc(m.tool)) {
        UnitPoint& p = pending.points[current];
        const UnitPoint kept = p;
        p = drag.at;
        draw_points(s, colour, Tool::none);
        p = kept;
        return;
    }
    ProvisionalDrawing scope(s);
    // A negative index means that no edge leads to the dragged vertex. With prev_index 0,
    // insert_index 2 and four points, the band runs from point 0 to the drag and on to point 2.
    if (drag.prev_index >= 0)
        draw_edge(s, pending.points[drag.prev_index], drag.at, colour,
                  drag.prev_index == 0 ? FromFirst::yes : FromFirst::no);
    // When insert_index equals the point count, the dragged vertex is the last one and no edge
    // follows it.
    if (pending.insert_index < pending.point_count)
        draw_edge(s, drag.at, pending.points[pending.insert_index], colour, FromFirst::no);
}
