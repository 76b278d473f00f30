/*
 * Switches the drawing area between the normal view, the half view and magnified views round the
 * cursor. Each change sets the shared view first, then updates the status and redraws the picture
 * through it.
 */
#include "graphic/view.hpp"

#include "app/app.hpp"
#include "core/keys.hpp"
#include "graphic/cursor.hpp"
#include "graphic/panel.hpp"
#include "graphic/redraw.hpp"
#include "picture/unit.hpp"
#include "platform/pointer.hpp"
#include "ui/mode.hpp"
#include "ui/ui.hpp"

namespace {

constexpr int lupe_row = 17;

const View normal_view{};
const View half_view{.zoom = 0, .origin_x = 192, .origin_y = 327};

bool same_view(const View& a, const View& b) {
    return a.zoom == b.zoom && a.origin_x == b.origin_x && a.origin_y == b.origin_y;
}

// Copies zoom and origin alone, so the view's redraw region stays as it was.
void set_view(App& app, const View& named) {
    View& v = app.graphic.view;
    v.zoom = named.zoom;
    v.origin_x = named.origin_x;
    v.origin_y = named.origin_y;
}

} // namespace

void view_normal(App& app) {
    if (same_view(app.graphic.view, normal_view)) return;
    set_view(app, normal_view);
    view_status(app);
    redraw_picture(app);
}

void view_half(App& app) {
    // Testing the zoom is enough, as zoom 0 is set here only together with the origin of
    // half_view.
    if (app.graphic.view.zoom == 0) return;
    set_view(app, half_view);
    view_status(app);
    redraw_picture(app);
}

void zoom_in(App& app) {
    EditorState& g = app.graphic;
    View& v = g.view;
    if (v.zoom == 1 || v.zoom == 2 || v.zoom == 4) {
        v.zoom = static_cast<int16_t>(v.zoom * 2);
        const int16_t scale = static_cast<int16_t>(512 * v.zoom);
        // Brings the cursor's point to pixel 320, 200, the middle of the drawing area; y is
        // negated because screen rows count downward. Going from zoom 4 to 8 makes the scale 4096,
        // and a further call returns to the normal view.
        v.origin_x = static_cast<int16_t>(320 - unit_mul(g.cursor_x, scale));
        v.origin_y = static_cast<int16_t>(200 - unit_mul(static_cast<int16_t>(-g.cursor_y), scale));
    } else {
        set_view(app, normal_view);
    }
    cursor_warp(app, g.cursor_x, g.cursor_y);
    view_status(app);
    redraw_picture(app);
}

void lupe_mode(App& app) {
    const PointerShape* shape = pointer_set_shape(app.platform, &pointer_magnifier);
    menu_row(app, lupe_row, true);
    // Each click in the drawing area zooms in; anything else ends the mode
    // and is not acted on.
    Mode mode{.read = [&] { return graphic_event(app); },
              .handle =
                  [&](const Event& e) {
                      // Just the column of the click is tested, not its row.
                      if (upper_key(e.key) != key_return ||
                          !within_columns(drawing_hit_area, e.at.x))
                          return Answer::leave;
                      zoom_in(app);
                      return Answer::stay;
                  }};
    run_modal(app.ui, mode);
    menu_row(app, lupe_row, false);
    pointer_set_shape(app.platform, shape);
}
