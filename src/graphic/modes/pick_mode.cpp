/*
 * Finds a figure of the script, loads its points and rewrites, hides, deletes or releases it. The
 * pending points hold the picked figure while pick mode runs, and the hit record names its kind
 * and lines. A click goes through pick_at to find a figure, or through refigure once an operation
 * is selected. Since figure_picked looks at the mode and the point count, the functions here ask
 * it, and draw the figure, before they switch the mode or drop the points.
 */
#include "graphic/modes/pick_mode.hpp"

#include "buffer/text_buffer.hpp"
#include "core/settings.hpp"
#include "graphic/model/model.hpp"
#include "graphic/model/script_writer.hpp"
#include "graphic/model/searches.hpp"
#include "graphic/modes/editing.hpp"
#include "graphic/modes/figure_tools.hpp"
#include "graphic/modes/point_edit.hpp"
#include "graphic/modes/points.hpp"
#include "graphic/modes/status.hpp"
#include "graphic/session.hpp"
#include "graphic/view/drawing.hpp"
#include "graphic/view/frames.hpp"
#include "graphic/view/panel.hpp"
#include "graphic/view/rendered_view.hpp"
#include "picture/interpreter.hpp"
#include "picture/picture_state.hpp"
#include "picture/playback.hpp"
#include "picture/script_reader.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "ui/menu.hpp"
#include "ui/ui.hpp"

#include <algorithm>
#include <optional>

namespace {

// Row numbers in pick_menu, used to light the two rows; they follow the order of that table.
constexpr int pick_row_move = 0, pick_row_copy = 1;

Tool picked_tool(const GraphicSession& s) {
    return tool_of_kind(s.model.hit.picked_kind);
}

void draw_picked(GraphicSession& s, int16_t colour) {
    if (figure_picked(s)) draw_points(s, colour, picked_tool(s));
}

// Lines from to to drawn as they stand against a new current line, from the
// saved state; the rendered picture has no colours for where lines stand.
void redraw_lines_up_to(GraphicSession& s, int16_t from, int16_t to) {
    const Settings& settings = s.settings;
    // With equal colours a new boundary would change nothing on the screen.
    if (settings.after_color == settings.draw_color || rendered_view_on(s)) return;
    const LineRange range = display_range(s.buffer);
    from = std::max(from, range.first);
    to = std::min(to, range.last);
    if (from > to) return;
    ProvisionalDrawing scope(s);
    draw_lines(interpreter_of(s), from, to, {.after_boundary = s.buffer.current_line});
}

void unlight_operations(GraphicSession& s) {
    menu_row(s.ui, pick_row_move, false);
    menu_row(s.ui, pick_row_copy, false);
}

} // namespace

bool figure_picked(const GraphicSession& s) {
    // The mode is part of the test, as in the other modes the same points are an unfinished
    // figure.
    return in_pick_mode(s) && s.model.pending.point_count != 0;
}

// The rendered view comes first, then the aid class; only for the other figures does it matter on
// which side of the current line they stand.
int16_t figure_normal_colour(const GraphicSession& s, Standing standing) {
    const Settings& settings = s.settings;
    // Over the rendered picture a figure is back as it was where the marks
    // on it are erased.
    if (rendered_view_on(s)) return settings.back_color;
    if (s.model.hit.picked_class == class_aid) return settings.aid_color;
    return standing == Standing::after ? settings.after_color : settings.draw_color;
}

void show_pick_marker(GraphicSession& s, MarkerBefore before) {
    // An operation without a picked figure does not count as selected, so the marker shows it only
    // when a click would act.
    const bool selected = s.modes.pick_op != PickOp::none && figure_picked(s);
    pick_marker(s, selected ? Operation::selected : Operation::none, before);
}

// Leaving with a figure takes it out of the script and keeps its points for editing; leaving
// without one, or entering, changes no line.
void pick_toggle(GraphicSession& s) {
    GraphicModel& g = s.model;
    // Read before the switch, because figure_picked is false as soon as pick mode is left.
    const bool leaving_with_figure = figure_picked(s);
    s.modes.pick_op = PickOp::none;
    s.modes.transform = 0;
    if (leaving_with_figure) {
        // The figure's points stay loaded and become the pending points.
        show_picked_keyword(s, nullptr);
        delete_lines(s.writer, g.hit.start_line, g.hit.end_line);
        draw_points(s, s.settings.back_color, picked_tool(s));
    }
    const bool entering = !in_pick_mode(s);
    switch_editing_mode(s, entering ? s.modes.pick : s.modes.draw);
    g.undo_count = 0;
    // Points left from drawing must go, or figure_picked would take them for a picked figure.
    if (entering) clear_points(s);
    menu_for_mode(s);
    if (leaving_with_figure) {
        // The figure's own tool becomes current, so the space bar in draw mode writes it back as
        // the same kind.
        g.tool = picked_tool(s);
        tool_highlights(s);
        draw_points(s, s.settings.edit_color, Tool::none);
    } else if (!entering) {
        tool_highlights(s);
    }
    pick_status(s);
    show_pick_marker(s);
}

// With points pending outside pick mode the key turns to point editing, so pick_toggle does not
// clear them.
void pick_key(GraphicSession& s) {
    if (!in_pick_mode(s) && s.model.pending.point_count > 0) {
        point_edit_toggle(s);
        return;
    }
    pick_toggle(s);
}

void pick_space(GraphicSession& s) {
    // Read first, since pick_toggle leaves pick mode and would make the answer false.
    const bool to_point_edit = figure_picked(s);
    pick_toggle(s);
    if (to_point_edit) point_edit_toggle(s);
}

// Searches from the line after the current one to the end of the range. At the cursor it then goes
// on from the top of the range down to the old line, so repeated clicks step through figures lying
// on one another.
void pick_at(GraphicSession& s, PickSearch search) {
    GraphicModel& g = s.model;
    TextBuffer& tb = s.buffer;
    const LineRange range = display_range(tb);
    draw_picked(s, figure_normal_colour(s, Standing::before));
    FigureQuery query{.search = search == PickSearch::at_cursor ? FigureSearch::pick_vertex
                                                                : FigureSearch::first_figure,
                      .pick = g.cursor};
    pointer_set_shape(s.ui.platform, &pointer_hourglass);
    // Steps over the picked figure, so the search goes on behind it. This must come before
    // drop_points, after which no figure counts as picked.
    if (figure_picked(s)) tb.current_line = g.hit.end_line;
    // The search runs the script's lines through the interpreter, which changes the picture state;
    // it is put back below.
    const PictureState saved = s.picture;
    drop_points(g);
    const int16_t old = tb.current_line;
    const Interpreter in = interpreter_of(s);
    // The search keeps to the display range, whatever line is current; from
    // the last line on nothing follows (next_line would wrap to the top).
    const int16_t after_old = old < range.last ? static_cast<int16_t>(old + 1) : 0;
    std::optional<FigureHit> hit;
    if (after_old != 0)
        hit = find_figure(in, std::max(after_old, range.first), range.last, query, g.pending);
    if (!hit && search == PickSearch::at_cursor) {
        // A range that starts further down depends on attributes set above it, so these are
        // replayed before the second search.
        if (range.first != 1) replay_attributes(in, 1, range.first);
        hit = find_figure(in, range.first, std::min(old, range.last), query, g.pending);
    }
    // A failed search leaves the end of the range current, so the next one at the cursor begins
    // with the part from the top.
    if (!hit) tb.current_line = range.last;
    g.after_boundary = tb.current_line;
    if (hit) {
        g.hit = *hit;
        draw_points(s, s.settings.edit_color, picked_tool(s));
    }
    redraw_lines_up_to(s, next_line(tb, old), tb.current_line);
    s.picture = saved;
    pointer_set_shape(s.ui.platform, &pointer_crosshair);
    pick_status(s);
    show_pick_marker(s);
}

// Without both an operation and a figure the click picks; with both it moves or copies the figure
// to the cursor.
void pick_click(GraphicSession& s) {
    GraphicModel& g = s.model;
    if (s.modes.pick_op == PickOp::none || !figure_picked(s)) {
        pick_at(s, PickSearch::at_cursor);
        return;
    }
    const UnitPoint reference = current_point(s);
    s.buffer.current_line = g.hit.end_line;
    // The shift leads from the current point to the cursor: from (480, 310) to (500, 300) it is 20
    // and -10.
    refigure(s, static_cast<int16_t>(g.cursor.x - reference.x),
             static_cast<int16_t>(g.cursor.y - reference.y), reference, s.modes.transform,
             s.modes.pick_op == PickOp::copy ? Rewrite::copy : Rewrite::move);
    pick_status(s);
    show_pick_marker(s);
}

void pick_release(GraphicSession& s) {
    GraphicModel& g = s.model;
    s.modes.pick_op = PickOp::none;
    s.modes.transform = 0;
    // The points are still loaded here; after drop_points the figure could no longer be drawn back
    // or its last line found.
    draw_picked(s, figure_normal_colour(s, Standing::before));
    if (figure_picked(s)) s.buffer.current_line = g.hit.end_line;
    drop_points(g);
    show_picked_keyword(s, nullptr);
    unlight_operations(s);
    highlight_transform(s, s.modes.transform);
    pick_status(s);
    show_pick_marker(s);
}

void pick_op_select(GraphicSession& s, PickOp op) {
    PickOp& chosen = s.modes.pick_op;
    // Choosing the operation that is already on switches it off, and with it the transform, which
    // would otherwise wait for the next click.
    chosen = chosen == op ? PickOp::none : op;
    if (chosen == PickOp::none) s.modes.transform = 0;
    menu_row(s.ui, pick_row_move, chosen == PickOp::move);
    menu_row(s.ui, pick_row_copy, chosen == PickOp::copy);
    highlight_transform(s, s.modes.transform);
    show_pick_marker(s);
}

void transform_select(GraphicSession& s, int16_t code) {
    if (!figure_picked(s)) return;
    // With move or copy selected the transform is only noted for the click, and the same code
    // again clears it. Without one it is applied at once, around the current point and with no
    // shift.
    if (s.modes.pick_op != PickOp::none) {
        s.modes.transform = s.modes.transform == code ? int16_t{0} : code;
        highlight_transform(s, s.modes.transform);
        return;
    }
    s.buffer.current_line = s.model.hit.end_line;
    refigure(s, 0, 0, current_point(s), code, Rewrite::move);
    pick_status(s);
    show_pick_marker(s);
}

// Writes the picked figure again with its points transformed, after the current line, so the
// caller sets that line first. On an error the script and the loaded points are as before.
Status refigure(GraphicSession& s, int16_t dx, int16_t dy, UnitPoint reference, int16_t code,
                Rewrite how, SizeFactors size) {
    GraphicModel& g = s.model;
    TextBuffer& tb = s.buffer;
    const Settings& settings = s.settings;
    const Tool kind = picked_tool(s);
    const FigureTransform t{code, reference, dx, dy, transform_grid_mask(settings.step), size};
    // Worked on as a copy, so a transform that fails halfway leaves the loaded points intact.
    std::array<UnitPoint, max_points> moved = g.pending.points;
    const int16_t count = g.pending.point_count;
    const bool moving = how == Rewrite::move || how == Rewrite::block_move;
    const int freed = moving ? g.hit.end_line - g.hit.start_line + 1 : 0;
    // A move writes the figure's lines anew: where they hold more than this
    // figure (several rectangles of one SRECTLA, a second command), the rest
    // would be lost.
    const std::span<UnitPoint> points{moved.data(), static_cast<size_t>(count)};
    // All tests come before the first change, as the old lines are deleted before the new ones are
    // written.
    if ((how == Rewrite::move && !figure_owns_its_lines(tb, g.hit)) ||
        !transform_points(points, t) || !figure_fits(s, kind, points, freed)) {
        bell(s.ui);
        return Status::error;
    }
    RangeMarks noted;
    if (how == Rewrite::copy) {
        // A copy leaves the original in its normal colour; a move erases it, while the pending
        // points still hold the old place.
        draw_points(s, figure_normal_colour(s, Standing::before), kind);
    } else if (moving) {
        noted = delete_lines_for_rewrite(s.writer, g.hit.start_line, g.hit.end_line);
        draw_points(s, settings.back_color, kind);
    }
    g.pending.points = moved;
    g.hit.start_line = static_cast<int16_t>(tb.current_line + 1);
    g.figure_colour =
        g.options.aid && g.tool != Tool::text ? settings.aid_color : settings.draw_color;
    emit_figure(s, kind);
    draw_points(s, how == Rewrite::block_copy ? g.figure_colour : settings.edit_color, kind);
    g.hit.end_line = tb.current_line;
    // Range marks that stood on the deleted lines are set again on the new ones; for a copy, noted
    // is still empty.
    put_marks_back(s.writer, noted, g.hit.start_line, g.hit.end_line);
    tb.current_line = prev_line(tb, g.hit.start_line);
    return Status::done;
}

// Both ways erase the figure from the picture and let it go; they differ in whether its lines stay
// in the script as hidden ones.
void pick_hide(GraphicSession& s, HideOrDelete how) {
    GraphicModel& g = s.model;
    if (!figure_picked(s)) return;
    s.modes.pick_op = PickOp::none;
    show_picked_keyword(s, nullptr);
    if (how == HideOrDelete::del)
        delete_lines(s.writer, g.hit.start_line, g.hit.end_line);
    else
        set_hidden(s.writer, g.hit.start_line, g.hit.end_line, Hidden::on);
    // Drawn out before the points are dropped, as they are its only shape here.
    draw_points(s, s.settings.back_color, picked_tool(s));
    drop_points(g);
    unlight_operations(s);
    pick_status(s);
    show_pick_marker(s);
}

// The editing mode stays pick, so the next entry starts there with nothing picked. The script's
// lines are not touched.
void pick_drop_on_exit(GraphicSession& s) {
    s.modes.pick_op = PickOp::none;
    draw_picked(s, figure_normal_colour(s, Standing::after));
    drop_points(s.model);
}
