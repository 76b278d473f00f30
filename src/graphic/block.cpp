/*
 * Turns two pending points into a rectangle, marks the script lines of the figures found inside
 * it, and runs a key loop that works on them until the leave flag is set. No list of members is
 * kept: later steps search for the marked lines again, so old marks must go before a new
 * selection. The menu actions and the loop share their state through app.block, where copy_flag
 * decides what a click does and leave ends the loop.
 */
#include "graphic/block.hpp"

#include "app.hpp"
#include "graphic/block_members.hpp"
#include "graphic/cursor.hpp"
#include "graphic/menus.hpp"
#include "graphic/panel.hpp"
#include "graphic/points.hpp"
#include "graphic/range_keys.hpp"
#include "graphic/redraw.hpp"
#include "graphic/view.hpp"
#include "picture/playback.hpp"
#include "picture/rasteriser.hpp"
#include "picture/unit.hpp"
#include "platform/pointer.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr int key_ctrl_c = 3, key_bs = 8, key_return = 13, key_esc = 27, key_space = ' ';
constexpr int block_row_move = 0, block_row_copy = 1;

// The records form a ring closed by head, so an empty buffer ends the loop at once.
void clear_all_line_marks(TextBuffer& tb) {
    for (LineRecord* r = tb.head->next; r != tb.head; r = r->next) r->mark = 0;
}

// Step 6 of the block command: every figure of the display range that passes
// the rectangle test is marked and drawn in the edit colour.
bool select_members(App& app) {
    const EditorState& g = app.graphic;
    const BlockState& b = app.block;
    const FigureQuery query{.search = FigureSearch::in_rectangle,
                            .corner0 = b.lower_left,
                            .corner1 = b.upper_right,
                            .touch = g.touch_mode ? Touch::any_inside : Touch::all_inside};
    bool selected = false;
    for_each_in_range(app, query, [&](const FigureHit& hit) {
        draw_points(app, app.settings.edit_color, hit.picked_kind);
        mark_lines(app, hit.start_line, hit.end_line);
        selected = true;
        return Visited{};
    });
    return selected;
}

int upper(int key) {
    return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
}

// BS, right click and space: the members back in their colours.
void block_leave(App& app) {
    pointer_set_shape(app, &pointer_hourglass);
    block_redraw_members(app, MemberColour::normal);
    app.block.leave = 1;
}

// Two flags are needed: leave ends block_loop, while exit_requested stays set after it has
// returned.
void leave_graphic_mode(App& app) {
    app.graphic.exit_requested = 1;
    block_leave(app);
}

void block_click(App& app) {
    int16_t x = 0, y = 0;
    pointer_read(app, x, y);
    if (x >= hit_x0 && x <= hit_x1) {
        if (app.block.copy_flag)
            block_copy(app);
        else
            block_move(app);
    } else if (x >= 576 && y >= 16 && (y - 16) / 16 < menu_rows) {
        // Rows are 16 pixels high from y = 16, so y = 50 gives row (50 - 16) / 16 = 2. Without the
        // lower bound, y = 5 would truncate to row 0.
        menu_run(app, (y - 16) / 16);
    }
}

void block_loop(App& app) {
    BlockState& b = app.block;
    pointer_set_shape(app, &pointer_diagonal_cross);
    menu_show(app, block_menu);
    block_select_move(app);
    // The previous block ended with this at 1; left so, the loop would not run at all.
    b.leave = 0;
    while (!b.leave) {
        const int key = upper(graphic_key(app));
        switch (key) {
        case 'V': zoom_in(app); break;
        case key_bs:
        case key_space: block_leave(app); break;
        case key_return: block_click(app); break;
        // Ctrl-C and a closed window end block mode and then graphic mode.
        case key_ctrl_c: leave_graphic_mode(app); break;
        // ESC leaves only when the window reports that it was closed; otherwise it does nothing
        // here.
        case key_esc:
            if (app.window && app.window->take_closed()) leave_graphic_mode(app);
            break;
        default: menu_by_key(app, key); break;
        }
    }
    menu_for_mode(app);
    tool_highlights(app);
}

} // namespace

// The sums are formed in int, so two large coordinates cannot overflow. The mask then rounds down:
// x from 100 to 210 has its middle at 155, which a mask of -8 turns into 152.
UnitPoint block_centre(const BlockState& block, int16_t snap_mask) {
    const int x = (block.lower_left.x + block.upper_right.x) / 2;
    const int y = (block.lower_left.y + block.upper_right.y) / 2;
    return {static_cast<int16_t>(x & snap_mask), static_cast<int16_t>(y & snap_mask)};
}

SizeFactors size_factors(UnitPoint centre, UnitPoint lower_left, UnitPoint corner) {
    // No extent on an axis: no factor (NaN), replaced as a small one is.
    auto factor = [](int c, int p, int low) {
        // Distance from centre to corner over distance from centre to lower left: centre 100, low
        // 60 and corner 180 give 80 / 40 = 2. Both are absolute, so a corner beyond the centre
        // scales and never mirrors.
        return c == low ? NAN : std::abs(c - p) / static_cast<double>(std::abs(c - low));
    };
    auto unusable = [](double f) { return std::isnan(f) || f < 0.1; };
    SizeFactors f{factor(centre.x, corner.x, lower_left.x),
                  factor(centre.y, corner.y, lower_left.y)};
    // With sx = 2 and sy = 0.05, sy becomes 2 and the block keeps its proportions.
    if (unusable(f.sy)) f.sy = f.sx;
    if (unusable(f.sx)) f.sx = f.sy;
    // Testing sx is enough: it is still NaN here only if sy, which it was just given, is NaN too.
    if (std::isnan(f.sx)) f = {1.0, 1.0};
    return f;
}

Corners transformed_rectangle(const BlockState& block, const FigureTransform& t) {
    // A bare cast would wrap, turning 40000 into -25536 and throwing the corner to the other side;
    // clamping gives 32767.
    auto in_16_bits = [](int32_t v) {
        return static_cast<int16_t>(std::clamp<int32_t>(v, INT16_MIN, INT16_MAX));
    };
    const WidePoint p = transform_point(block.lower_left, t);
    const WidePoint q = transform_point(block.upper_right, t);
    return {{in_16_bits(std::min(p.x, q.x)), in_16_bits(std::min(p.y, q.y))},
            {in_16_bits(std::max(p.x, q.x)), in_16_bits(std::max(p.y, q.y))}};
}

void draw_block_frame(App& app, UnitPoint lower_left, UnitPoint upper_right, int16_t colour) {
    const View& view = app.graphic.view;
    const BlockState corners{.lower_left = lower_left, .upper_right = upper_right};
    const UnitPoint c = block_centre(corners, app.settings.snap_mask);
    ProvisionalDrawing scope(app);
    draw_unit_box(interpreter_of(app), lower_left.x, lower_left.y, upper_right.x, upper_right.y,
                  colour, CornerMarks::both);
    const int16_t x = screen_x(view, c.x), y = screen_y(view, c.y);
    auto at = [](int16_t v, int d) { return static_cast<int16_t>(v + d); };
    gfx_line(app.screen, at(x, -8), at(y, -8), at(x, 8), at(y, 8), colour);
    gfx_line(app.screen, at(x, -8), at(y, 8), at(x, 8), at(y, -8), colour);
}

// Uses the rectangle as it stands, so erasing with back_color must come before the corners change,
// as block_move does.
void block_frame(App& app, int16_t colour) {
    draw_block_frame(app, app.block.lower_left, app.block.upper_right, colour);
}

void block_command(App& app) {
    EditorState& g = app.graphic;
    TextBuffer& tb = app.buffer;
    const Settings& s = app.settings;
    BlockState& b = app.block;
    if (g.pick_mode) return;
    draw_points(app, s.back_color, 0);
    g.rect_mode = 1;
    g.tool = 0;
    tool_highlights(app);
    if (g.pending.point_count != 2) {
        clear_points(app);
        return;
    }
    // Copied before drop_points discards them. Sorting each axis lets the points come in any
    // order: (300, 50) and (100, 200) give (100, 50) and (300, 200).
    const UnitPoint p0 = g.pending.points[0], p1 = g.pending.points[1];
    b.lower_left = {std::min(p0.x, p1.x), std::min(p0.y, p1.y)};
    b.upper_right = {std::max(p0.x, p1.x), std::max(p0.y, p1.y)};
    // The corners are the rectangle now: no status refresh draws them again.
    drop_points(app);
    block_frame(app, s.draw_color);
    go_to_end(app);
    const PointerShape* kept = pointer_set_shape(app, &pointer_hourglass);
    // A mark left from an earlier block would make its figure a member of this one.
    clear_all_line_marks(tb);
    const bool selected = select_members(app);
    int16_t first = 1, last = 0;
    display_range(app, first, last);
    g.after_boundary = last;
    tb.current_line = tb.last_line;
    catch_up_state(interpreter_of(app), g.after_boundary);
    // Equal values make block_undo return at once until a copy has been made.
    b.copy_before = b.copy_after = 0;
    // Without members the menu is skipped, and the steps below erase the frame straight away.
    if (selected) {
        // Off again however the loop ends, Ctrl-C's unwinding included.
        struct ActiveScope {
            BlockState& b;
            explicit ActiveScope(BlockState& block) : b(block) { b.active = 1; }
            ~ActiveScope() { b.active = 0; }
        } scope(b);
        block_loop(app);
    }
    pointer_set_shape(app, kept);
    // block_move keeps the rectangle up to date, so this erases the frame where it now lies.
    block_frame(app, s.back_color);
    tb.current_line = tb.last_line;
    drop_points(app);
    pick_status(app);
}

void block_all(App& app) {
    EditorState& g = app.graphic;
    if (g.pick_mode || g.pending.point_count != 0) return;
    // Opposite corners are staged as if entered by hand, so the count test in block_command
    // passes.
    g.pending.points[0] = {0, 0};
    g.pending.points[1] = {unit_one, unit_one};
    g.pending.point_count = g.pending.insert_index = 2;
    g.rect_mode = 1;
    block_command(app);
}

void block_redraw_members(App& app, MemberColour which, int16_t colour) {
    EditorState& g = app.graphic;
    TextBuffer& tb = app.buffer;
    const PictureState saved = app.picture;
    const int16_t line = tb.current_line;
    for_each_member(app, [&](const FigureHit& hit) {
        draw_points(app,
                    which == MemberColour::given ? colour
                                                 : figure_normal_colour(app, Standing::before),
                    hit.picked_kind);
        return Visited{};
    });
    // The search replays attributes and moves the current line, so both are put back for the
    // caller.
    app.picture = saved;
    tb.current_line = line;
    g.after_boundary = line;
}

void block_full_redraw(App& app) {
    if (!app.block.active) return;
    const PointerShape* kept = pointer_set_shape(app, &pointer_hourglass);
    block_redraw_members(app, MemberColour::given, app.settings.edit_color);
    block_frame(app, app.settings.draw_color);
    pointer_set_shape(app, kept);
}

// Moves nothing itself; block_click reads the flag on the next click in the picture.
void block_select_move(App& app) {
    app.block.copy_flag = 0;
    menu_row(app, block_row_move, true);
    menu_row(app, block_row_copy, false);
}

void block_select_copy(App& app) {
    app.block.copy_flag = 1;
    menu_row(app, block_row_move, false);
    menu_row(app, block_row_copy, true);
}

void block_transform_select(App& app, int16_t code) {
    EditorState& g = app.graphic;
    // Choosing the active transform a second time switches it off.
    g.transform = g.transform == code ? int16_t{transform_none} : code;
    highlight_transform(app);
}

// The lines stay in the script with their hidden flag set, and block_hide sets leave, which ends
// block_loop.
void block_hide_action(App& app) {
    block_hide(app, HideOrDelete::hide);
}

// Takes the members' lines out of the script and ends the loop in the same way.
void block_delete_action(App& app) {
    block_hide(app, HideOrDelete::del);
}
