#include "buffer/text_buffer.hpp"
#include "core/settings.hpp"
#include "dialogs/colour_commands.hpp"
#include "dialogs/pel_texture_editors.hpp"
#include "graphic/model/model.hpp"
#include "graphic/model/script_writer.hpp"
#include "graphic/model/searches.hpp"
#include "graphic/modes/block_mode.hpp"
#include "graphic/modes/editing.hpp"
#include "graphic/modes/status.hpp"
#include "graphic/session.hpp"
#include "graphic/view/drawing.hpp"
#include "graphic/view/panel.hpp"
#include "picture/interpreter.hpp"
#include "picture/picture_state.hpp"
#include "picture/playback.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "ui/ui.hpp"

namespace {

// The transform of the next move or copy, about the block's centre.
FigureTransform block_transform(const GraphicSession& s, const BlockState& b, int32_t dx,
                                int32_t dy) {
    return {s.modes.transform,
            block_centre(s, b),
            dx,
            dy,
            transform_grid_mask(s.settings.step),
            b.size};
}

// The offset that brings the block's centre onto the cursor.
struct Offset {
    int16_t dx, dy;
};
Offset to_cursor(const GraphicSession& s, const BlockState& b) {
    const UnitPoint c = block_centre(s, b);
    return {static_cast<int16_t>(s.model.cursor.x - c.x),
            static_cast<int16_t>(s.model.cursor.y - c.y)};
}

// Whether every member can be written again whole and stays in the unit
// square under the transform; the picture state and the current line are
// left as they were.
bool members_fit(GraphicSession& s, const FigureTransform& t) {
    const PictureState saved = s.picture;
    const int16_t line = s.buffer.current_line;
    bool fit = true;
    for_each_member(interpreter_of(s), s.model, [&](const FigureHit& hit) {
        PointList moved = s.model.pending;
        fit = figure_owns_its_lines(s.buffer, hit) &&
              transform_points({moved.points.data(), static_cast<size_t>(moved.point_count)}, t);
        return Visited{fit ? Next::go_on : Next::stop};
    });
    s.picture = saved;
    s.buffer.current_line = line;
    return fit;
}

// The block rectangle taken along by a move.
void move_rectangle(BlockState& b, const FigureTransform& t) {
    const Corners moved = transformed_rectangle(b, t);
    b.lower_left = moved.lower_left;
    b.upper_right = moved.upper_right;
}

// After an operation: the panel showing the current line where it now is,
// the block cursor back, the state as before it.
void operation_done(GraphicSession& s, const PictureState& saved) {
    point_status(s);
    pointer_set_shape(s.ui.platform, &pointer_diagonal_cross);
    s.picture = saved;
    s.model.after_boundary = s.buffer.last_line;
}

int line_count(const FigureHit& hit) {
    return hit.end_line - hit.start_line + 1;
}

// Before a copy at the end of the script: the lines that give it its
// member's pel size, texture and colours where the state there differs,
// always after the last line (replacing one of its kind there would change a
// line of the script that D:Undo cannot bring back).
void write_member_settings(GraphicSession& s, const PictureState& at_member) {
    emit_domain(s.dialogs, at_member, LinePlacement::after_current);
    emit_texture(s.dialogs, at_member, LinePlacement::after_current);
    commit_colours(s.dialogs, at_member, ColourCommit::selected_entries,
                   LinePlacement::after_current);
}

} // namespace

void block_move(GraphicSession& s, BlockState& b) {
    const PointCountsHeld held(s);
    GraphicModel& g = s.model;
    TextBuffer& tb = s.buffer;
    pointer_set_shape(s.ui.platform, &pointer_hourglass);
    const PictureState saved = s.picture;
    const Offset d = to_cursor(s, b);
    const FigureTransform t = block_transform(s, b, d.dx, d.dy);
    // All members move or none: a block is never left half moved.
    if (!members_fit(s, t)) {
        bell(s.ui);
        operation_done(s, saved);
        return;
    }
    block_frame(s, b, s.settings.back_color);
    move_rectangle(b, t);
    block_frame(s, b, s.settings.draw_color);
    int moved_lines = 0;
    for_each_member(interpreter_of(s), g, [&](const FigureHit& hit) {
        const int before = line_count(hit);
        tb.current_line = hit.end_line;
        if (refigure(s, d.dx, d.dy, t.reference, s.modes.transform, Rewrite::block_move, b.size) !=
            Status::done)
            return Visited{Next::stop};
        mark_lines(tb, g.hit.start_line, g.hit.end_line);
        tb.current_line = g.hit.end_line;
        const int delta = line_count(g.hit) - before;
        moved_lines += delta;
        return Visited{Next::go_on, delta};
    });
    // The copies lie after every member: their lines shift with the members'.
    if (b.copy_after != 0) {
        b.copy_before = static_cast<int16_t>(b.copy_before + moved_lines);
        b.copy_after = static_cast<int16_t>(b.copy_after + moved_lines);
    }
    operation_done(s, saved);
}

void block_copy(GraphicSession& s, BlockState& b) {
    const PointCountsHeld held(s);
    TextBuffer& tb = s.buffer;
    pointer_set_shape(s.ui.platform, &pointer_hourglass);
    const Offset d = to_cursor(s, b);
    const FigureTransform t = block_transform(s, b, d.dx, d.dy);
    const PictureState saved = s.picture;
    if (!members_fit(s, t)) {
        bell(s.ui);
        operation_done(s, saved);
        return;
    }
    b.copy_before = tb.last_line;
    const Interpreter in = interpreter_of(s);
    replay_attributes(in, 1, tb.last_line);
    PictureState at_end = s.picture;
    for_each_member(in, s.model, [&](const FigureHit&) {
        const PictureState at_member = s.picture;
        const int16_t line = tb.current_line;
        const int16_t old_last = tb.last_line;
        s.picture = at_end;
        tb.current_line = tb.last_line;
        write_member_settings(s, at_member);
        const Status written =
            refigure(s, d.dx, d.dy, t.reference, s.modes.transform, Rewrite::block_copy, b.size);
        if (tb.last_line > old_last) replay_attributes(in, next_line(tb, old_last), tb.last_line);
        at_end = s.picture;
        s.picture = at_member;
        tb.current_line = line;
        return Visited{written == Status::done ? Next::go_on : Next::stop};
    });
    operation_done(s, saved);
    b.copy_after = tb.last_line;
}

void block_undo(GraphicSession& s, BlockState& b) {
    TextBuffer& tb = s.buffer;
    if (b.copy_after < b.copy_before + 1) return;
    const PointCountsHeld held(s);
    pointer_set_shape(s.ui.platform, &pointer_hourglass);
    const PictureState saved = s.picture;
    const Interpreter in = interpreter_of(s);
    if (b.copy_before >= 1) replay_attributes(in, 1, b.copy_before);
    const int16_t first = static_cast<int16_t>(b.copy_before + 1);
    for_each_figure(in, s.model, FigureQuery{.search = FigureSearch::first_figure}, first,
                    b.copy_after, [&](const FigureHit& hit) {
                        draw_points(s, s.settings.back_color, tool_of_kind(hit.picked_kind));
                        tb.current_line = hit.end_line;
                        return Visited{};
                    });
    delete_lines(s.writer, first, b.copy_after);
    // Only the most recent copy can be taken back.
    b.copy_after = b.copy_before;
    operation_done(s, saved);
}

void block_hide(GraphicSession& s, BlockState& b, HideOrDelete how) {
    const PointCountsHeld held(s);
    TextBuffer& tb = s.buffer;
    pointer_set_shape(s.ui.platform, &pointer_hourglass);
    const PictureState saved = s.picture;
    for_each_member(interpreter_of(s), s.model, [&](const FigureHit& hit) {
        draw_points(s, s.settings.back_color, tool_of_kind(hit.picked_kind));
        const int count = line_count(hit);
        if (how == HideOrDelete::del)
            delete_lines(s.writer, hit.start_line, hit.end_line);
        else
            set_hidden(s.writer, hit.start_line, hit.end_line, Hidden::on);
        tb.current_line = static_cast<int16_t>(hit.start_line - 1);
        return Visited{Next::go_on, how == HideOrDelete::del ? -count : 0};
    });
    b.leave = true;
    s.picture = saved;
    s.model.after_boundary = tb.last_line;
}
