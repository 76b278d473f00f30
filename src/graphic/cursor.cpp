/*
 * Turns pointer positions into grid points, keeps the edit cursor on them and hands keys and
 * clicks on to graphic mode. graphic_event calls graphic_key, which reads from the list window or
 * through track_event and deals itself with pan zones and the two list window keys, so callers see
 * just the other keys. While track_event waits, its callbacks snap the pointer's pixel and call
 * cursor_set when the grid point differs from the cursor in app.graphic. A pan moves the view's
 * origin, so the same pixel then stands for another grid point.
 */
#include "graphic/cursor.hpp"

#include "app/app.hpp"
#include "core/keys.hpp"
#include "graphic/list_window.hpp"
#include "graphic/panel.hpp"
#include "graphic/point_edit.hpp"
#include "graphic/redraw.hpp"
#include "picture/unit.hpp"
#include "platform/pointer.hpp"
#include "ui/input.hpp"

namespace {

struct GridPoint {
    int x, y;
};

// The grid point under a screen position.
GridPoint snapped(const App& app, int16_t sx, int16_t sy) {
    const EditorState& g = app.graphic;
    const Settings& s = app.settings;
    int16_t scale = view_scale(g.view);
    return {snap_to_grid(static_cast<int16_t>(sx - g.view.origin_x), scale, s.step, s.snap_mask),
            snap_to_grid(static_cast<int16_t>(g.view.origin_y - sy), scale, s.step, s.snap_mask)};
}

bool in_hit_area(int16_t x) {
    return x >= hit_x0 && x <= hit_x1;
}

// The shape for the pointer at (x, y): the mode's shape over the drawing
// area, the arrow elsewhere, an arrow of direction over a pan zone.
const PointerShape* shape_at(const App& app, const PointerShape* mode_shape, int16_t x, int16_t y) {
    // The list window is asked first because it lies over the drawing area: a pan arrow or the
    // mode's shape shows just where the window does not.
    switch (list_window_region(app, x, y)) {
    case region_title:
    case region_close: return &pointer_arrow;
    case region_upper: return &pointer_arrow_up;
    case region_lower: return &pointer_arrow_down;
    case region_none: break;
    }
    switch (edge_zone(app, x, y)) {
    case 1: return &pointer_arrow_up;
    case 2: return &pointer_arrow_down;
    case 3: return &pointer_arrow_left;
    case 4: return &pointer_arrow_right;
    default: return in_hit_area(x) ? mode_shape : &pointer_arrow;
    }
}

// The strip a pan of each direction uncovers, to be drawn anew.
constexpr Rect exposed_strips[] = {
    {64, 0, 575, 63}, {64, 336, 575, 399}, {64, 0, 127, 399}, {512, 0, 575, 399}};

// Takes a direction of 1 to 4 as edge_zone returns it; 0 would index before the strip table.
// Direction 1 adds 64 to origin_y, so the picture slides down and rows 0 to 63 need drawing.
void pan(App& app, int direction) {
    EditorState& g = app.graphic;
    Screen& s = app.platform.screen;
    // The band must be wiped while the view still has the origin it was drawn with.
    if (g.dragging) rubber_band(app, app.settings.back_color);
    g.view.scroll_direction = static_cast<int16_t>(direction);
    constexpr int16_t shift = 64;
    switch (direction) {
    case 1: g.view.origin_y = static_cast<int16_t>(g.view.origin_y + shift); break;
    case 2: g.view.origin_y = static_cast<int16_t>(g.view.origin_y - shift); break;
    case 3: g.view.origin_x = static_cast<int16_t>(g.view.origin_x + shift); break;
    default: g.view.origin_x = static_cast<int16_t>(g.view.origin_x - shift); break;
    }
    pointer_show(app.platform, 0);
    gfx_set_clip(s, area_x0, 0, area_x1, 399);
    gfx_shift_picture(s, direction);
    gfx_set_clip(s, 0, 0, 639, 399);
    const Rect& strip = exposed_strips[direction - 1];
    // Redrawing is limited to the uncovered strip, then the region goes back to the whole drawing
    // area for later redraws.
    set_redraw_region(g.view, strip.x0, strip.y0, strip.x1, strip.y1);
    redraw_picture(app);
    set_redraw_region(g.view, area_x0, 0, area_x1, 399);
    g.view.scroll_direction = 0;
}

} // namespace

// Adding half a step before masking rounds to the nearest grid value: with step 64 and mask -64,
// 100 becomes 132 and then 128. The result is not clamped; cursor_set does that.
int16_t snap_to_grid(int16_t offset, int16_t scale, int16_t step, int16_t snap_mask) {
    return static_cast<int16_t>((unit_div(offset, scale) + step / 2) & snap_mask);
}

int16_t clamp_to_grid(int16_t u, int16_t step) {
    if (u < 0) return 0;
    if (u >= unit_one) return static_cast<int16_t>(unit_one - step);
    return u;
}

void cursor_set(App& app, int16_t x, int16_t y) {
    EditorState& g = app.graphic;
    int16_t step = app.settings.step;
    g.cursor_x = clamp_to_grid(x, step);
    g.cursor_y = clamp_to_grid(y, step);
    UnitText tx, ty;
    text_printf(app.ui, "\e[8;2HX=%-5s\e[9;2HY=%-5s", unit_to_text(tx, g.cursor_x),
                unit_to_text(ty, g.cursor_y));
    if (g.dragging) {
        // Wipe the band at its old end before drag_x and drag_y change, then draw it at the new
        // one.
        rubber_band(app, app.settings.back_color);
        g.drag_x = g.cursor_x;
        g.drag_y = g.cursor_y;
        rubber_band(app, app.settings.edit_color);
    }
    text_printf(app.ui, "\e[1;2H%c", app.buffer.modified ? '*' : '-');
}

void cursor_warp(App& app, int16_t x, int16_t y) {
    cursor_set(app, x, y);
    const EditorState& g = app.graphic;
    // Uses the stored cursor, not x and y, so the pointer lands on the clamped point.
    pointer_move_to(app.platform, screen_x(g.view, g.cursor_x), screen_y(g.view, g.cursor_y));
}

// Each test needs both a pointer near the edge and a view origin that leaves room to pan that way.
// The vertical tests come first, so a corner pans up or down if it can.
int edge_zone(const App& app, int16_t x, int16_t y) {
    const EditorState& g = app.graphic;
    if (g.list_view || x < hit_x0 || x > hit_x1) return 0;
    if (g.view.zoom == 1 && !app.settings.normal_mode_scroll) return 0;
    int scale = view_scale(g.view);
    if (y < 8 && g.view.origin_y - scale < 8) return 1;
    if (y >= 392 && g.view.origin_y >= 392) return 2;
    if (x < 72 && g.view.origin_x < 72) return 3;
    if (x >= 568 && g.view.origin_x + scale >= 568) return 4;
    return 0;
}

Event track_event(App& app) {
    EditorState& g = app.graphic;
    int blink_count = 0, blink_phase = 0; // the dragged vertex' rubber band
    Tracking t;
    t.shape_at = [&](const PointerShape* mode_shape, Pixel at) {
        return shape_at(app, mode_shape, at.x, at.y);
    };
    // Returning nothing keeps the wait going. In continuous capture a held left button yields
    // key_return at each poll, and its release ends the capture with one key_space.
    t.poll = [&](Pixel at, int buttons) -> std::optional<int> {
        const GridPoint p = snapped(app, at.x, at.y);
        if (p.x != g.cursor_x || p.y != g.cursor_y) {
            cursor_set(app, static_cast<int16_t>(p.x), static_cast<int16_t>(p.y));
            blink_count = blink_phase = 0;
        }
        if (g.dragging && ++blink_count > 50) {
            rubber_band(app, blink_phase ? app.settings.edit_color : app.settings.back_color);
            blink_count = 0;
            blink_phase = !blink_phase;
        }
        if (!g.continuous_capture) return std::nullopt;
        if (buttons & 1) return key_return;
        g.continuous_capture = 0;
        return key_space;
    };
    t.key_taken = [&] { g.continuous_capture = 0; };
    // Steps from the grid point under the event's pixel; false leaves a key that is no movement to
    // the normal key handling.
    t.moves = [&](const Event& e) {
        const GridPoint p = snapped(app, e.at.x, e.at.y);
        int16_t dx = 0, dy = 0;
        if (!movement_offset(e.key, app.settings.step, dx, dy)) return false;
        cursor_warp(app, static_cast<int16_t>(p.x + dx), static_cast<int16_t>(p.y + dy));
        return true;
    };
    t.arrived = [&](const Event& e) {
        const GridPoint p = snapped(app, e.at.x, e.at.y);
        cursor_set(app, static_cast<int16_t>(p.x), static_cast<int16_t>(p.y));
    };
    return wait_event(app.ui, t);
}

int track_key(App& app) {
    return track_event(app).key;
}

void grid_point_of(const App& app, Pixel at, int& x, int& y) {
    const GridPoint p = snapped(app, at.x, at.y);
    x = p.x;
    y = p.y;
}

int graphic_key(App& app) {
    // A click on the script list window acts as these keys.
    constexpr int region_keys[] = {key_return, '|', key_ctrl_e, key_ctrl_x, '\\'};
    for (;;) {
        int key = app.graphic.list_view ? list_window_read(app) : track_key(app);
        if (key == key_return) {
            int16_t sx = 0, sy = 0;
            pointer_read(app.platform, sx, sy);
            if (int direction = edge_zone(app, sx, sy)) {
                pan(app, direction);
                continue;
            }
            // The table follows the order of ListRegion: region_lower is 3 and gives key_ctrl_x,
            // while region_none is 0 and leaves key_return as it was.
            key = region_keys[list_window_region(app, sx, sy)];
        }
        if (key == '\\') {
            list_window_toggle(app);
            continue;
        }
        if (key == '|') {
            list_window_variant(app);
            continue;
        }
        return key;
    }
}

Event graphic_event(App& app) {
    const int key = graphic_key(app);
    return {key, key == key_return ? pointer_at(app.ui) : Pixel{}};
}
