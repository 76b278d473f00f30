/*
 * Changes the zoom and origin of the view, then shows its name and redraws the picture. The normal
 * and half views have fixed origins, while the other zooms are centred on a unit point by
 * centre_view. Where a zoom moves the picture under the pointer, the pointer is moved too, because
 * tracking takes the cursor from it.
 */
#include "graphic/modes/view_keys.hpp"

#include "core/keys.hpp"
#include "core/settings.hpp"
#include "graphic/model/model.hpp"
#include "graphic/modes/tracking.hpp"
#include "graphic/session.hpp"
#include "graphic/view/panel.hpp"
#include "graphic/view/redraw.hpp"
#include "picture/unit.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "ui/menu.hpp"
#include "ui/mode.hpp"
#include "ui/ui.hpp"

#include <algorithm>

namespace {

constexpr int lupe_row = 17;

const View normal_view{};
const View half_view{.zoom = 0, .origin_x = 192, .origin_y = 327};

bool same_view(const View& a, const View& b) {
    return a.zoom == b.zoom && a.origin_x == b.origin_x && a.origin_y == b.origin_y;
}

// Copies the three members that same_view compares; the redraw region and scroll direction kept in
// the same View stay as they are.
void set_view(GraphicSession& s, const View& named) {
    View& v = s.model.view;
    v.zoom = named.zoom;
    v.origin_x = named.origin_x;
    v.origin_y = named.origin_y;
}

// The zoom one wheel step from zoom: in from the half view is the normal one.
int16_t wheel_step(int16_t zoom, int direction) {
    // Inward the steps run 0, 1, 2, 4, 8 and stop; outward 8, 4, 2, 1. An unchanged result tells
    // wheel_zoom to do nothing.
    if (direction > 0) return zoom == 0 ? 1 : std::min<int16_t>(8, static_cast<int16_t>(zoom * 2));
    return zoom <= 1 ? zoom : static_cast<int16_t>(zoom / 2);
}

// The view at zoom centred on the unit point (x, y); zoom 1 is the normal view.
void centre_view(GraphicSession& s, int16_t zoom, int16_t x, int16_t y) {
    if (zoom == 1) return set_view(s, normal_view);
    View& v = s.model.view;
    v.zoom = zoom;
    // The unit square is 512 pixels wide per zoom, and (320, 200) is the middle of the screen.
    // Zoom 2 at (4096, 4096) gives scale 1024 and origin (-192, 712).
    const int16_t scale = static_cast<int16_t>(512 * zoom);
    v.origin_x = static_cast<int16_t>(320 - unit_mul(x, scale));
    v.origin_y = static_cast<int16_t>(200 - unit_mul(static_cast<int16_t>(-y), scale));
}

} // namespace

void view_normal(GraphicSession& s) {
    if (same_view(s.model.view, normal_view)) return;
    set_view(s, normal_view);
    view_status(s);
    redraw_picture(s);
}

void view_half(GraphicSession& s) {
    if (s.model.view.zoom == 0) return;
    set_view(s, half_view);
    view_status(s);
    redraw_picture(s);
}

void zoom_in(GraphicSession& s) {
    GraphicModel& g = s.model;
    View& v = g.view;
    if (v.zoom == 1 || v.zoom == 2 || v.zoom == 4)
        centre_view(s, static_cast<int16_t>(v.zoom * 2), g.cursor.x, g.cursor.y);
    else
        set_view(s, normal_view);
    // The cursor keeps its unit coordinates, but their place on the screen has changed; without
    // the warp the next poll would pick another point.
    cursor_warp(s, g.cursor.x, g.cursor.y);
    view_status(s);
    redraw_picture(s);
}

void wheel_zoom(GraphicSession& s, int direction, Pixel at) {
    View& v = s.model.view;
    const int16_t zoom = wheel_step(v.zoom, direction);
    if (!within_columns(drawing_hit_area, at.x) || zoom == v.zoom) return;
    int x = 0, y = 0;
    // Must come before centre_view, since the conversion uses the view still on the screen.
    // Clamping keeps the centre inside the picture when the pointer is beside it.
    grid_point_of(s, at, x, y);
    const int16_t step = s.settings.step;
    const int16_t ux = clamp_to_grid(static_cast<int16_t>(x), step);
    const int16_t uy = clamp_to_grid(static_cast<int16_t>(y), step);
    centre_view(s, zoom, ux, uy);
    pointer_move_to(s.ui.platform, screen_x(v, ux), screen_y(v, uy));
    view_status(s);
    redraw_picture(s);
}

void lupe_mode(GraphicSession& s) {
    const PointerShape* shape = pointer_set_shape(s.ui.platform, &pointer_magnifier);
    menu_row(s.ui, lupe_row, true);
    // Each click in the drawing area zooms in; anything else ends the mode
    // and is not acted on.
    Mode mode{.read = [&] { return graphic_event(s); },
              .handle =
                  [&](const Event& e) {
                      if (upper_key(e.key) != key_return ||
                          !within_columns(drawing_hit_area, e.at.x))
                          return Answer::leave;
                      // The click's point is already the cursor, on which zoom_in centres. Pans
                      // and wheel turns are dealt with inside graphic_event and do not end the
                      // mode.
                      zoom_in(s);
                      return Answer::stay;
                  }};
    run_modal(s.ui, mode);
    menu_row(s.ui, lupe_row, false);
    pointer_set_shape(s.ui.platform, shape);
}
