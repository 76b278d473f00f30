/*
 * Draws the marks that lie over the picture beside the figures: the cross at the picked figure's
 * current point, and the block rectangle with its centre. The cross is remembered in the session's
 * view so that the next call can erase it, whereas the block frame is left to its caller to erase.
 */
#include "graphic/view/frames.hpp"

#include "core/settings.hpp"
#include "graphic/model/model.hpp"
#include "graphic/session.hpp"
#include "graphic/view/drawing.hpp"
#include "graphic/view/view_state.hpp"
#include "picture/interpreter.hpp"
#include "picture/rasteriser.hpp"
#include "platform/platform.hpp"
#include "ui/ui.hpp"

namespace {

void marker_cross(Screen& screen, int16_t x, int16_t y, int colour) {
    gfx_line(screen, static_cast<int16_t>(x - 8), y, static_cast<int16_t>(x + 8), y, colour);
    gfx_line(screen, x, static_cast<int16_t>(y - 8), x, static_cast<int16_t>(y + 8), colour);
}

} // namespace

// insert_index counts one past the point meant: 3 gives points[2], and 0 falls back to the first
// point.
UnitPoint current_point(const GraphicSession& s) {
    const PointList& p = s.model.pending;
    return p.points[p.insert_index > 0 ? p.insert_index - 1 : 0];
}

void pick_marker(GraphicSession& s, Operation operation, MarkerBefore before) {
    PickMarker& m = s.view.marker;
    Screen& screen = s.ui.platform.screen;
    const Settings& settings = s.settings;
    if (before == MarkerBefore::cleared) m.shown = false;
    ProvisionalDrawing scope(s);
    if (m.shown) {
        marker_cross(screen, m.x, m.y, settings.back_color);
        m.shown = false;
    }
    if (operation == Operation::none) return;
    const UnitPoint p = current_point(s);
    // The position is kept in screen pixels, so the next call erases the cross where it was drawn
    // even if the point has changed since.
    m = {true, screen_x(s.model.view, p.x), screen_y(s.model.view, p.y)};
    marker_cross(screen, m.x, m.y, settings.draw_color);
    // The middle pixel gets the opposite colour number, for example 5 on a cross of colour 2.
    gfx_pixel(screen, m.x, m.y, 7 - settings.draw_color);
}

// The sums are formed as int, so two large coordinates do not overflow. Masking rounds down: 10
// and 25 give 17, which a mask of -8 turns into 16.
UnitPoint block_centre(UnitPoint lower_left, UnitPoint upper_right, int16_t snap_mask) {
    const int x = (lower_left.x + upper_right.x) / 2;
    const int y = (lower_left.y + upper_right.y) / 2;
    return {static_cast<int16_t>(x & snap_mask), static_cast<int16_t>(y & snap_mask)};
}

void draw_block_frame(GraphicSession& s, UnitPoint lower_left, UnitPoint upper_right,
                      int16_t colour) {
    const View& view = s.model.view;
    const UnitPoint c = block_centre(lower_left, upper_right, s.settings.snap_mask);
    ProvisionalDrawing scope(s);
    draw_unit_box(interpreter_of(s), lower_left.x, lower_left.y, upper_right.x, upper_right.y,
                  colour, CornerMarks::both);
    Screen& screen = s.ui.platform.screen;
    // The X is laid out in pixels from the converted centre, so it keeps its size at each zoom.
    const int16_t x = screen_x(view, c.x), y = screen_y(view, c.y);
    auto at = [](int16_t v, int d) { return static_cast<int16_t>(v + d); };
    gfx_line(screen, at(x, -8), at(y, -8), at(x, 8), at(y, 8), colour);
    gfx_line(screen, at(x, -8), at(y, 8), at(x, 8), at(y, -8), colour);
}
