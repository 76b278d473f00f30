/*
 * Keeps the cursor on the grid point under the pointer while graphic mode waits, and turns clicks
 * and wheel turns into pans, zooms and list window actions. The hooks made by graphic_tracking do
 * the work during a wait: pixels become grid points through snapped, and cursor moves go through
 * cursor_set, which also carries a dragged point along. graphic_key loops over such waits, deals
 * with the view actions itself and returns the keys left for its caller.
 */
#include "graphic/modes/tracking.hpp"

#include "buffer/text_buffer.hpp"
#include "core/keys.hpp"
#include "core/settings.hpp"
#include "graphic/model/model.hpp"
#include "graphic/modes/editing.hpp"
#include "graphic/modes/view_keys.hpp"
#include "graphic/session.hpp"
#include "graphic/view/drawing.hpp"
#include "graphic/view/list_window.hpp"
#include "graphic/view/redraw.hpp"
#include "graphic/view/view_state.hpp"
#include "picture/unit.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "ui/input.hpp"
#include "ui/text.hpp"
#include "ui/ui.hpp"

namespace {

struct GridPoint {
    int x, y;
};

// The grid point under a screen position.
GridPoint snapped(const GraphicSession& s, int16_t sx, int16_t sy) {
    const View& v = s.model.view;
    const Settings& settings = s.settings;
    int16_t scale = view_scale(v);
    // Screen rows grow downward and unit y grows upward, hence the reversed subtraction for y.
    return {snap_to_grid(static_cast<int16_t>(sx - v.origin_x), scale, settings.step,
                         settings.snap_mask),
            snap_to_grid(static_cast<int16_t>(v.origin_y - sy), scale, settings.step,
                         settings.snap_mask)};
}

// The shape for the pointer at (x, y): the mode's shape over the drawing
// area, the arrow elsewhere, an arrow of direction over a pan zone.
const PointerShape* shape_at(const GraphicSession& s, const PointerShape* mode_shape, int16_t x,
                             int16_t y) {
    switch (list_window_region(s, x, y)) {
    case region_title:
    case region_close: return &pointer_arrow;
    case region_upper: return &pointer_arrow_up;
    case region_lower: return &pointer_arrow_down;
    case region_none: break;
    }
    switch (edge_zone(s, x, y)) {
    case 1: return &pointer_arrow_up;
    case 2: return &pointer_arrow_down;
    case 3: return &pointer_arrow_left;
    case 4: return &pointer_arrow_right;
    default: return within_columns(drawing_hit_area, x) ? mode_shape : &pointer_arrow;
    }
}

// The strip a pan of each direction uncovers, to be drawn anew.
constexpr Rect exposed_strips[] = {
    {64, 0, 575, 63}, {64, 336, 575, 399}, {64, 0, 127, 399}, {512, 0, 575, 399}};

// Moves the view by 64 pixels, shifting what is on the screen and drawing only the uncovered
// strip. Direction must be 1 to 4, as it indexes exposed_strips. Direction 1 takes origin_y from
// 712 to 776: the picture slides down and rows 0-63 are drawn anew.
void pan(GraphicSession& s, int direction) {
    GraphicModel& g = s.model;
    Screen& screen = s.ui.platform.screen;
    // The rubber band is erased before the origin changes, while the view still places it where it
    // was drawn.
    if (g.drag) rubber_band(s, s.settings.back_color);
    g.view.scroll_direction = static_cast<int16_t>(direction);
    constexpr int16_t shift = 64;
    switch (direction) {
    case 1: g.view.origin_y = static_cast<int16_t>(g.view.origin_y + shift); break;
    case 2: g.view.origin_y = static_cast<int16_t>(g.view.origin_y - shift); break;
    case 3: g.view.origin_x = static_cast<int16_t>(g.view.origin_x + shift); break;
    default: g.view.origin_x = static_cast<int16_t>(g.view.origin_x - shift); break;
    }
    pointer_show(s.ui.platform, 0);
    // The clip keeps the shift to the columns of the drawing area, so the side panels stay put.
    gfx_set_clip(screen, drawing_area.x0, 0, drawing_area.x1, 399);
    gfx_shift_picture(screen, direction);
    gfx_set_clip(screen, 0, 0, 639, 399);
    const Rect& strip = exposed_strips[direction - 1];
    set_redraw_region(g.view, strip.x0, strip.y0, strip.x1, strip.y1);
    redraw_picture(s);
    // Back to the whole drawing area; otherwise later redraws would stay confined to the strip.
    set_redraw_region(g.view, drawing_area.x0, 0, drawing_area.x1, 399);
    g.view.scroll_direction = 0;
}

} // namespace

// Adding half a step before masking rounds to the nearest grid point; the mask must clear the bits
// below the step. With step 64, mask ~63 and scale 512, offset 103 is 1648 units, plus 32 is 1680,
// masked to 1664.
int16_t snap_to_grid(int16_t offset, int16_t scale, int16_t step, int16_t snap_mask) {
    return static_cast<int16_t>((unit_div(offset, scale) + step / 2) & snap_mask);
}

int16_t clamp_to_grid(int16_t u, int16_t step) {
    if (u < 0) return 0;
    // The right and top edges themselves are outside the range: with step 64, 8192 becomes 8128,
    // the last grid point.
    if (u >= unit_one) return static_cast<int16_t>(unit_one - step);
    return u;
}

void cursor_set(GraphicSession& s, int16_t x, int16_t y) {
    GraphicModel& g = s.model;
    int16_t step = s.settings.step;
    g.cursor.x = clamp_to_grid(x, step);
    g.cursor.y = clamp_to_grid(y, step);
    UnitText tx, ty;
    text_printf(s.ui, "\e[8;2HX=%-5s\e[9;2HY=%-5s", unit_to_text(tx, g.cursor.x),
                unit_to_text(ty, g.cursor.y));
    if (g.drag) {
        // The band must be erased while drag->at still holds the old place, then moved and drawn
        // again; moving first would leave the old lines on the screen.
        rubber_band(s, s.settings.back_color);
        g.drag->at = g.cursor;
        rubber_band(s, s.settings.edit_color);
    }
    text_printf(s.ui, "\e[1;2H%c", s.buffer.modified ? '*' : '-');
}

void cursor_warp(GraphicSession& s, int16_t x, int16_t y) {
    cursor_set(s, x, y);
    const GraphicModel& g = s.model;
    // The pointer has to follow, since the next poll would otherwise set the cursor back to the
    // grid point under it. The clamped cursor is used, not x and y.
    pointer_move_to(s.ui.platform, screen_x(g.view, g.cursor.x), screen_y(g.view, g.cursor.y));
}

int edge_zone(const GraphicSession& s, int16_t x, int16_t y) {
    const GraphicModel& g = s.model;
    if (s.view.list_window.wanted || !within_columns(drawing_hit_area, x)) return 0;
    if (g.view.zoom == 1 && !s.settings.normal_mode_scroll) return 0;
    // A zone pans only while the picture reaches past that edge. At zoom 2 the scale is 1024; with
    // origin_y 712 the top lies at -312, so a click in rows 0-7 pans up. Five pans bring the top
    // to 8 and the zone closes. In a corner the vertical direction wins.
    int scale = view_scale(g.view);
    if (y < 8 && g.view.origin_y - scale < 8) return 1;
    if (y >= 392 && g.view.origin_y >= 392) return 2;
    if (x < 72 && g.view.origin_x < 72) return 3;
    if (x >= 568 && g.view.origin_x + scale >= 568) return 4;
    return 0;
}

Tracking graphic_tracking(GraphicSession& s) {
    Tracking t;
    t.shape_at = [&s](const PointerShape* mode_shape, Pixel at) {
        return shape_at(s, mode_shape, at.x, at.y);
    };
    t.poll = [&s](Pixel at, int buttons) -> std::optional<int> {
        GraphicModes::Blink& blink = s.modes.blink;
        const GridPoint p = snapped(s, at.x, at.y);
        if (p.x != s.model.cursor.x || p.y != s.model.cursor.y) {
            cursor_set(s, static_cast<int16_t>(p.x), static_cast<int16_t>(p.y));
            blink.count = blink.phase = 0;
        }
        // The band changes colour on the 51st poll without a move. Phase 0 hides it first, because
        // cursor_set has just drawn it in edit_color.
        if (s.model.drag && ++blink.count > 50) {
            rubber_band(s, blink.phase ? s.settings.edit_color : s.settings.back_color);
            blink.count = 0;
            blink.phase = !blink.phase;
        }
        // While capturing, a held button yields Return on every poll; its release ends the capture
        // and yields one space.
        if (!s.modes.capturing) return std::nullopt;
        if (buttons & 1) return key_return;
        s.modes.capturing = false;
        return key_space;
    };
    t.key_taken = [&s] { s.modes.capturing = false; };
    t.moves = [&s](const Event& e) {
        // The offset counts from the pointer's grid point. False hands any other key back to the
        // wait as an ordinary one.
        const GridPoint p = snapped(s, e.at.x, e.at.y);
        int16_t dx = 0, dy = 0;
        if (!movement_offset(e.key, s.settings.step, dx, dy)) return false;
        cursor_warp(s, static_cast<int16_t>(p.x + dx), static_cast<int16_t>(p.y + dy));
        return true;
    };
    t.arrived = [&s](const Event& e) {
        const GridPoint p = snapped(s, e.at.x, e.at.y);
        cursor_set(s, static_cast<int16_t>(p.x), static_cast<int16_t>(p.y));
    };
    return t;
}

Event track_event(GraphicSession& s, WheelKeys wheel) {
    s.modes.blink = {};
    s.modes.tracking.wheel = wheel == WheelKeys::made;
    return wait_event(s.ui, s.modes.tracking);
}

int track_key(GraphicSession& s, WheelKeys wheel) {
    return track_event(s, wheel).key;
}

void grid_point_of(const GraphicSession& s, Pixel at, int& x, int& y) {
    const GridPoint p = snapped(s, at.x, at.y);
    x = p.x;
    y = p.y;
}

int list_window_key(GraphicSession& s) {
    // With a key already waiting the window is not drawn, so queued keys are taken without a
    // redraw between them.
    if (!key_waiting(s.ui)) show_list_window(s, figure_picked(s) ? Picked::yes : Picked::no);
    return track_key(s, WheelKeys::made);
}

int graphic_key(GraphicSession& s) {
    // A click on the script list window acts as these keys.
    constexpr int region_keys[] = {key_return, '|', key_ctrl_e, key_ctrl_x, '\\'};
    for (;;) {
        int key = s.view.list_window.wanted ? list_window_key(s) : track_key(s, WheelKeys::made);
        if (key == key_wheel_up || key == key_wheel_down) {
            wheel_zoom(s, key == key_wheel_up ? 1 : -1, pointer_at(s.ui));
            continue;
        }
        // Return stands for a click, so the pointer's place decides what it means. The region's
        // value indexes region_keys, whose order must match; the result may be '|' or '\\', which
        // is why those are tested afterwards.
        if (key == key_return) {
            int16_t sx = 0, sy = 0;
            pointer_read(s.ui.platform, sx, sy);
            if (int direction = edge_zone(s, sx, sy)) {
                pan(s, direction);
                continue;
            }
            key = region_keys[list_window_region(s, sx, sy)];
        }
        if (key == '\\') {
            list_window_toggle(s);
            continue;
        }
        if (key == '|') {
            list_window_variant(s);
            continue;
        }
        return key;
    }
}

Event graphic_event(GraphicSession& s) {
    const int key = graphic_key(s);
    return {key, key == key_return ? pointer_at(s.ui) : Pixel{}};
}
