#include "graphic/modes/view_keys.hpp"

#include "core/keys.hpp"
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

namespace {

constexpr int lupe_row = 17;

const View normal_view{};
const View half_view{.zoom = 0, .origin_x = 192, .origin_y = 327};

bool same_view(const View& a, const View& b) {
    return a.zoom == b.zoom && a.origin_x == b.origin_x && a.origin_y == b.origin_y;
}

void set_view(GraphicSession& s, const View& named) {
    View& v = s.model.view;
    v.zoom = named.zoom;
    v.origin_x = named.origin_x;
    v.origin_y = named.origin_y;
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
    if (v.zoom == 1 || v.zoom == 2 || v.zoom == 4) {
        v.zoom = static_cast<int16_t>(v.zoom * 2);
        const int16_t scale = static_cast<int16_t>(512 * v.zoom);
        v.origin_x = static_cast<int16_t>(320 - unit_mul(g.cursor.x, scale));
        v.origin_y = static_cast<int16_t>(200 - unit_mul(static_cast<int16_t>(-g.cursor.y), scale));
    } else {
        set_view(s, normal_view);
    }
    cursor_warp(s, g.cursor.x, g.cursor.y);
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
                      zoom_in(s);
                      return Answer::stay;
                  }};
    run_modal(s.ui, mode);
    menu_row(s.ui, lupe_row, false);
    pointer_set_shape(s.ui.platform, shape);
}
