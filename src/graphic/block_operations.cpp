#include "app.hpp"
#include "dialogs/colour_commands.hpp"
#include "dialogs/pel_texture_editors.hpp"
#include "graphic/block.hpp"
#include "graphic/block_members.hpp"
#include "graphic/panel.hpp"
#include "graphic/points.hpp"
#include "graphic/redraw.hpp"
#include "picture/playback.hpp"
#include "platform/pointer.hpp"

namespace {

// The transform of the next move or copy, about the block's centre.
FigureTransform block_transform(const App& app, int32_t dx, int32_t dy) {
    const BlockState& b = app.block;
    return {app.graphic.transform,
            block_centre(b, app.settings.snap_mask),
            dx,
            dy,
            transform_grid_mask(app.settings.step),
            b.size};
}

// The offset that brings the block's centre onto the cursor.
struct Offset {
    int16_t dx, dy;
};
Offset to_cursor(const App& app) {
    const UnitPoint c = block_centre(app.block, app.settings.snap_mask);
    return {static_cast<int16_t>(app.graphic.cursor_x - c.x),
            static_cast<int16_t>(app.graphic.cursor_y - c.y)};
}

// Whether every member can be written again whole and stays in the unit
// square under the transform; the picture state and the current line are
// left as they were.
bool members_fit(App& app, const FigureTransform& t) {
    const PictureState saved = app.picture;
    const int16_t line = app.buffer.current_line;
    bool fit = true;
    for_each_member(app, [&](const FigureHit& hit) {
        PointList moved = app.graphic.pending;
        fit = figure_owns_its_lines(app, hit) &&
              transform_points({moved.points.data(), static_cast<size_t>(moved.point_count)}, t);
        return Visited{fit ? Next::go_on : Next::stop};
    });
    app.picture = saved;
    app.buffer.current_line = line;
    return fit;
}

// The block rectangle taken along by a move.
void move_rectangle(App& app, const FigureTransform& t) {
    BlockState& b = app.block;
    const Corners moved = transformed_rectangle(b, t);
    b.lower_left = moved.lower_left;
    b.upper_right = moved.upper_right;
}

// After an operation: the panel showing the current line where it now is,
// the block cursor back, the state as before it.
void operation_done(App& app, const PictureState& saved) {
    point_status(app);
    pointer_set_shape(app, &pointer_diagonal_cross);
    app.picture = saved;
    app.graphic.after_boundary = app.buffer.last_line;
}

int line_count(const FigureHit& hit) {
    return hit.end_line - hit.start_line + 1;
}

// Before a copy at the end of the script: the lines that give it its
// member's pel size, texture and colours where the state there differs,
// always after the last line (replacing one of its kind there would change a
// line of the script that D:Undo cannot bring back).
void write_member_settings(App& app, const PictureState& at_member) {
    emit_domain(app, at_member, LinePlacement::after_current);
    emit_texture(app, at_member, LinePlacement::after_current);
    commit_colours(app, at_member, ColourCommit::selected_entries, LinePlacement::after_current);
}

} // namespace

void block_move(App& app) {
    EditorState& g = app.graphic;
    TextBuffer& tb = app.buffer;
    BlockState& b = app.block;
    pointer_set_shape(app, &pointer_hourglass);
    const PictureState saved = app.picture;
    const Offset d = to_cursor(app);
    const FigureTransform t = block_transform(app, d.dx, d.dy);
    // All members move or none: a block is never left half moved.
    if (!members_fit(app, t)) {
        con_putc(app.console, 7);
        operation_done(app, saved);
        return;
    }
    block_frame(app, app.settings.back_color);
    move_rectangle(app, t);
    block_frame(app, app.settings.draw_color);
    int moved_lines = 0;
    for_each_member(app, [&](const FigureHit& hit) {
        const int before = line_count(hit);
        tb.current_line = hit.end_line;
        if (refigure(app, d.dx, d.dy, t.reference, g.transform, Rewrite::move, b.size) !=
            Status::done)
            return Visited{Next::stop};
        mark_lines(app, g.hit.start_line, g.hit.end_line);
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
    operation_done(app, saved);
}

void block_copy(App& app) {
    EditorState& g = app.graphic;
    TextBuffer& tb = app.buffer;
    BlockState& b = app.block;
    pointer_set_shape(app, &pointer_hourglass);
    const Offset d = to_cursor(app);
    const FigureTransform t = block_transform(app, d.dx, d.dy);
    const PictureState saved = app.picture;
    if (!members_fit(app, t)) {
        con_putc(app.console, 7);
        operation_done(app, saved);
        return;
    }
    b.copy_before = tb.last_line;
    const Interpreter in = interpreter_of(app);
    replay_attributes(in, 1, tb.last_line);
    PictureState at_end = app.picture;
    for_each_member(app, [&](const FigureHit&) {
        const PictureState at_member = app.picture;
        const int16_t line = tb.current_line;
        const int16_t old_last = tb.last_line;
        app.picture = at_end;
        tb.current_line = tb.last_line;
        write_member_settings(app, at_member);
        const Status written =
            refigure(app, d.dx, d.dy, t.reference, g.transform, Rewrite::block_copy, b.size);
        if (tb.last_line > old_last) replay_attributes(in, next_line(tb, old_last), tb.last_line);
        at_end = app.picture;
        app.picture = at_member;
        tb.current_line = line;
        return Visited{written == Status::done ? Next::go_on : Next::stop};
    });
    operation_done(app, saved);
    b.copy_after = tb.last_line;
}

void block_undo(App& app) {
    TextBuffer& tb = app.buffer;
    BlockState& b = app.block;
    if (b.copy_after < b.copy_before + 1) return;
    pointer_set_shape(app, &pointer_hourglass);
    const PictureState saved = app.picture;
    const Interpreter in = interpreter_of(app);
    if (b.copy_before >= 1) replay_attributes(in, 1, b.copy_before);
    const int16_t first = static_cast<int16_t>(b.copy_before + 1);
    for_each_figure(app, FigureQuery{.search = FigureSearch::first_figure}, first, b.copy_after,
                    [&](const FigureHit& hit) {
                        draw_points(app, app.settings.back_color, hit.picked_kind);
                        tb.current_line = hit.end_line;
                        return Visited{};
                    });
    delete_figure_lines(app, first, b.copy_after);
    // Only the most recent copy can be taken back.
    b.copy_after = b.copy_before;
    operation_done(app, saved);
}

void block_hide(App& app, HideOrDelete how) {
    TextBuffer& tb = app.buffer;
    pointer_set_shape(app, &pointer_hourglass);
    const PictureState saved = app.picture;
    for_each_member(app, [&](const FigureHit& hit) {
        draw_points(app, app.settings.back_color, hit.picked_kind);
        const int count = line_count(hit);
        if (how == HideOrDelete::del) {
            delete_figure_lines(app, hit.start_line, hit.end_line);
        } else {
            LineRecord* record = line_record(tb, hit.start_line);
            for (int i = 0; i < count; ++i, record = record->next)
                record->flags |= line_flag_hidden;
        }
        tb.current_line = static_cast<int16_t>(hit.start_line - 1);
        return Visited{Next::go_on, how == HideOrDelete::del ? -count : 0};
    });
    app.block.leave = 1;
    app.picture = saved;
    app.graphic.after_boundary = tb.last_line;
}
