/*
 * Turns two pending points into an ordered rectangle, marks the lines of the figures that pass its
 * test and runs a modal menu on them. One BlockState, local to the command, is shared by the keys,
 * clicks and menu actions; those that end the block set its leave flag, which block_key turns into
 * the loop's answer. The command then erases the frame and only after that replays a requested
 * undo or redo.
 */
#include "graphic/modes/block_mode.hpp"

#include "buffer/text_buffer.hpp"
#include "core/keys.hpp"
#include "core/messages.hpp"
#include "core/settings.hpp"
#include "graphic/model/model.hpp"
#include "graphic/model/searches.hpp"
#include "graphic/modes/editing.hpp"
#include "graphic/modes/points.hpp"
#include "graphic/modes/range_keys.hpp"
#include "graphic/modes/status.hpp"
#include "graphic/modes/tracking.hpp"
#include "graphic/modes/view_keys.hpp"
#include "graphic/session.hpp"
#include "graphic/view/drawing.hpp"
#include "graphic/view/frames.hpp"
#include "graphic/view/panel.hpp"
#include "graphic/view/rendered_view.hpp"
#include "picture/interpreter.hpp"
#include "picture/picture_state.hpp"
#include "picture/playback.hpp"
#include "picture/unit.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "ui/menu.hpp"
#include "ui/mode.hpp"
#include "ui/ui.hpp"

#include <algorithm>
#include <cmath>

namespace {

// These must match the positions of Move and Copy in block_menu's rows.
constexpr int block_row_move = 0, block_row_copy = 1;

// Step 6 of the block command: every figure of the display range that passes
// the rectangle test is marked and drawn in the edit colour.
bool select_members(GraphicSession& s, const BlockState& b) {
    const FigureQuery query{.search = FigureSearch::in_rectangle,
                            .corner0 = b.lower_left,
                            .corner1 = b.upper_right,
                            .touch = s.model.options.touch ? Touch::any_inside : Touch::all_inside};
    const PointCountsHeld held(s);
    bool selected = false;
    for_each_in_range(interpreter_of(s), s.model, query, [&](const FigureHit& hit) {
        draw_points(s, s.settings.edit_color, tool_of_kind(hit.picked_kind));
        mark_lines(s.buffer, hit.start_line, hit.end_line);
        selected = true;
        return Visited{};
    });
    return selected;
}

// BS, right click and space: the members back in their colours.
void block_leave(GraphicSession& s, BlockState& b) {
    pointer_set_shape(s.ui.platform, &pointer_hourglass);
    block_redraw_members(s, MemberColour::normal);
    b.leave = true;
}

void leave_graphic_mode(GraphicSession& s, BlockState& b) {
    s.modes.leaving = true;
    block_leave(s, b);
}

void block_click(GraphicSession& s, BlockState& b, Pixel at) {
    if (within_columns(drawing_hit_area, at.x)) {
        if (b.copy)
            block_copy(s, b);
        else
            block_move(s, b);
    } else if (at.x >= 576 && at.y >= 16 && (at.y - 16) / 16 < menu_rows) {
        // The menu rows are 16 pixels high from y 16: y 50 gives row 2, Hrev. Without the lower
        // bound on y, a click at y 10 would give row 0, since division rounds toward zero.
        menu_run(s.ui, (at.y - 16) / 16);
    }
}

Answer block_key(GraphicSession& s, BlockState& b, const Event& e) {
    const int key = upper_key(e.key);
    switch (key) {
    case 'V': zoom_in(s); break;
    case key_bs:
    case key_space: block_leave(s, b); break;
    case key_return: block_click(s, b, e.at); break;
    // The members' line marks and the last copy do not survive an undo.
    case key_ctrl_u:
    case key_ctrl_y:
        // Only noted here: block_command replays the step once the loop is over and the frame
        // erased.
        b.replay_after = key == key_ctrl_u ? HistoryKey::undo : HistoryKey::redo;
        block_leave(s, b);
        break;
    // Ctrl-C and a closed window end block mode and then graphic mode.
    case key_ctrl_c: leave_graphic_mode(s, b); break;
    case key_esc:
        // A plain ESC does nothing; it ends the modes only when the window reports that it was
        // closed.
        if (s.ui.platform.window && s.ui.platform.window->take_closed()) leave_graphic_mode(s, b);
        break;
    default: menu_by_key(s.ui, key); break;
    }
    // Menu actions and clicks can set b.leave as well, so it is tested after the switch, whatever
    // the key was.
    if (!b.leave) keep_rendered_view_current(s);
    return b.leave ? Answer::leave : Answer::stay;
}

// The end of a full redraw while the block menu runs: members and frame again.
void block_full_redraw(GraphicSession& s, const BlockState& b) {
    const PointerShape* kept = pointer_set_shape(s.ui.platform, &pointer_hourglass);
    block_redraw_members(s, MemberColour::given, s.settings.edit_color);
    block_frame(s, b, s.settings.draw_color);
    pointer_set_shape(s.ui.platform, kept);
}

// Choosing the active transform again turns it off, and choosing another replaces it, so one at
// most is in force: R sets 3, a second R gives 0, P after R gives 4.
void block_transform_select(GraphicSession& s, int16_t code) {
    s.modes.transform = s.modes.transform == code ? int16_t{transform_none} : code;
    highlight_transform(s, s.modes.transform);
}

// The operations on a block; rows without a label are the main menu's.
Menu block_menu(GraphicSession& s, BlockState& b) {
    const MenuRow blank{"        ", 0, nullptr};
    auto transform = [&s](int16_t code) { return [&s, code] { block_transform_select(s, code); }; };
    return {{{
                {N_(" L:Move "), 'L', [&] { block_select(s, b, false); }},
                {N_(" K:Copy "), 'K', [&] { block_select(s, b, true); }},
                {N_(" A:Hrev "), 'A', transform(transform_hrev)},
                {N_(" B:Vrev "), 'B', transform(transform_vrev)},
                {N_(" R:90\xDF  "), 'R', transform(transform_quarter)},
                {N_(" P: x2  "), 'P', transform(transform_double)},
                {N_(" F:1/2  "), 'F', transform(transform_half)},
                {N_(" S:Size "), 'S', [&] { block_size(s, b); }},
                blank,
                {N_(" N:Hide "), 'N', [&] { block_hide(s, b, HideOrDelete::hide); }},
                blank,
                blank,
                blank,
                blank,
                blank,
                {N_(" D:Undo "), 'D', [&] { block_undo(s, b); }},
                {N_(" E:Del  "), 'E', [&] { block_hide(s, b, HideOrDelete::del); }},
                {},
                blank,
                {},
                blank,
                {},
                {},
                blank,
            }},
            &s.modes.main_menu};
}

// The block menu, until BS, space, " N:Hide " or " E:Del  " ends it.
void block_loop(GraphicSession& s, BlockState& b) {
    const Menu menu = block_menu(s, b);
    Mode mode{.read = [&] { return graphic_event(s); },
              .handle = [&](const Event& e) { return block_key(s, b, e); },
              .menu = &menu,
              .start =
                  [&] {
                      pointer_set_shape(s.ui.platform, &pointer_diagonal_cross);
                      menu_show(s);
                      block_select(s, b, false);
                  },
              .redraw = [&] { block_full_redraw(s, b); }};
    run_modal(s.ui, mode);
    menu_for_mode(s);
    tool_highlights(s);
}

} // namespace

// Each factor divides the new distance from the centre by the old one: centre x 4096, lower left
// 2048 and corner 8192 give 4096 / 2048 = 2. Distances are absolute, so a corner dragged past the
// centre scales the block but does not mirror it.
SizeFactors size_factors(UnitPoint centre, UnitPoint lower_left, UnitPoint corner) {
    // No extent on an axis: no factor (NaN), replaced as a small one is.
    auto factor = [](int c, int p, int low) {
        // Zero extent is caught before dividing: the quotient could be infinite, which the test
        // below would let through.
        return c == low ? NAN : std::abs(c - p) / static_cast<double>(std::abs(c - low));
    };
    auto unusable = [](double f) { return std::isnan(f) || f < 0.1; };
    SizeFactors f{factor(centre.x, corner.x, lower_left.x),
                  factor(centre.y, corner.y, lower_left.y)};
    if (unusable(f.sy)) f.sy = f.sx;
    if (unusable(f.sx)) f.sx = f.sy;
    // Testing x is enough: it is still NaN only after taking a NaN from y. A block without width
    // and with a y factor of 0.05 gets here too, as y took x's NaN.
    if (std::isnan(f.sx)) f = {1.0, 1.0};
    return f;
}

Corners transformed_rectangle(const BlockState& block, const FigureTransform& t) {
    // Held at the 16-bit limits rather than wrapped: 40000 becomes 32767 and stays on its own side
    // of the picture.
    auto in_16_bits = [](int32_t v) {
        return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
    };
    const WidePoint p = transform_point(block.lower_left, t);
    const WidePoint q = transform_point(block.upper_right, t);
    // A mirror in x about 2048 sends 1024 to 3072 and 3072 to 1024; taking minimum and maximum per
    // axis puts the smaller one back at the lower left.
    return {{in_16_bits(std::min(p.x, q.x)), in_16_bits(std::min(p.y, q.y))},
            {in_16_bits(std::max(p.x, q.x)), in_16_bits(std::max(p.y, q.y))}};
}

UnitPoint block_centre(const GraphicSession& s, const BlockState& block) {
    return block_centre(block.lower_left, block.upper_right, s.settings.snap_mask);
}

void block_frame(GraphicSession& s, const BlockState& block, int16_t colour) {
    draw_block_frame(s, block.lower_left, block.upper_right, colour);
}

void block_command(GraphicSession& s) {
    GraphicModel& g = s.model;
    TextBuffer& tb = s.buffer;
    const Settings& settings = s.settings;
    if (in_pick_mode(s)) return;
    draw_points(s, settings.back_color, Tool::none);
    g.options.rect = true;
    g.tool = Tool::none;
    tool_highlights(s);
    // Without exactly two corners the command only prepares for them: rectangle mode is on, no
    // tool is selected and the points are cleared.
    if (g.pending.point_count != 2) {
        clear_points(s);
        return;
    }
    BlockState b;
    const UnitPoint p0 = g.pending.points[0], p1 = g.pending.points[1];
    b.lower_left = {std::min(p0.x, p1.x), std::min(p0.y, p1.y)};
    b.upper_right = {std::max(p0.x, p1.x), std::max(p0.y, p1.y)};
    // The corners are the rectangle now: no status refresh draws them again.
    drop_points(g);
    block_frame(s, b, settings.draw_color);
    go_to_end(s);
    const PointerShape* kept = pointer_set_shape(s.ui.platform, &pointer_hourglass);
    // Members are known by their line marks, so old marks have to go before select_members sets
    // new ones.
    clear_line_marks(tb);
    const bool selected = select_members(s, b);
    g.after_boundary = display_range(tb).last;
    tb.current_line = tb.last_line;
    catch_up_state(interpreter_of(s), g.after_boundary);
    if (selected) block_loop(s, b);
    pointer_set_shape(s.ui.platform, kept);
    // The rectangle may have changed by now, since block_move takes it along; the frame is erased
    // where it last stood.
    block_frame(s, b, settings.back_color);
    tb.current_line = tb.last_line;
    drop_points(g);
    pick_status(s);
    if (b.replay_after) history_key(s, *b.replay_after);
}

void block_all(GraphicSession& s) {
    GraphicModel& g = s.model;
    if (in_pick_mode(s) || g.pending.point_count != 0) return;
    g.pending.points[0] = {0, 0};
    g.pending.points[1] = {unit_one, unit_one};
    // block_command then finds two pending corners, (0, 0) and (8192, 8192), as if they had been
    // set by hand.
    g.pending.point_count = g.pending.insert_index = 2;
    g.options.rect = true;
    block_command(s);
}

void block_redraw_members(GraphicSession& s, MemberColour which, int16_t colour) {
    GraphicModel& g = s.model;
    TextBuffer& tb = s.buffer;
    // Walking the members changes the picture state and the current line, so both are kept here
    // and put back after the walk.
    const PictureState saved = s.picture;
    const int16_t line = tb.current_line;
    const PointCountsHeld held(s);
    for_each_member(interpreter_of(s), g, [&](const FigureHit& hit) {
        // The normal colour is asked for inside the walk since it can differ from member to
        // member; the colour argument is ignored then.
        draw_points(
            s, which == MemberColour::given ? colour : figure_normal_colour(s, Standing::before),
            tool_of_kind(hit.picked_kind));
        return Visited{};
    });
    s.picture = saved;
    tb.current_line = line;
    g.after_boundary = line;
}

void block_select(GraphicSession& s, BlockState& b, bool copy) {
    b.copy = copy;
    menu_row(s.ui, block_row_move, !copy);
    menu_row(s.ui, block_row_copy, copy);
}
