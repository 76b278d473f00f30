/*
 * Replays the script lines of the display range into the drawing area, then lays the pending
 * points, the pick marker and the rubber band over the result. The playback runs on the shared
 * picture state and current line, so both are saved first and put back before those overlays are
 * drawn.
 */
#include "graphic/redraw.hpp"

#include "app/app.hpp"
#include "graphic/block.hpp"
#include "graphic/pick.hpp"
#include "graphic/point_edit.hpp"
#include "graphic/points.hpp"
#include "picture/mesh.hpp"
#include "picture/playback.hpp"
#include "platform/pointer.hpp"

#include <algorithm>

void display_range(App& app, int16_t& first, int16_t& last) {
    TextBuffer& tb = app.buffer;
    first = 1;
    last = tb.last_line;
    int16_t start = 0, end = 0;
    if (find_mark(tb, 'b' - 'a', start) == Status::done) first = start;
    if (find_mark(tb, 'k' - 'a', end) == Status::done) last = end;
    // An empty buffer still comes out as 1 to 0, which the redraw takes as nothing to draw.
    if (last < first) {
        first = 1;
        last = tb.last_line;
    }
}

void redraw_picture(App& app) {
    redraw_picture_up_to(app, max_lines);
}

void redraw_picture_up_to(App& app, int16_t end) {
    Screen& s = app.platform.screen;
    TextBuffer& tb = app.buffer;
    EditorState& g = app.graphic;
    gfx_enable_16_colours(s);
    load_default_palette(s);
    int16_t first = 1, last = 0;
    display_range(app, first, last);
    // An end before the first line of the range leaves last below first, so the area is cleared
    // and no script line is drawn.
    last = std::min(last, end);
    pointer_show(app.platform, 0);
    prepare_drawing_area(app.platform.screen, app.graphic.view, app.settings);
    const int16_t line = tb.current_line;
    g.after_boundary = line;
    const PictureState saved = app.picture;
    const Interpreter in = interpreter_of(app);
    if (first >= 1 && first <= last) {
        replay_attributes(in, 1, first);
        draw_lines(in, first, last, DrawOptions{.after_boundary = line});
    }
    app.picture = saved;
    tb.current_line = line;
    g.after_boundary = line;
    pointer_show(app.platform, 1);
    draw_points(app, app.settings.edit_color, g.pick_mode ? g.hit.picked_kind : 0);
    pick_marker(app, MarkerBefore::cleared);
    if (g.dragging) rubber_band(app, app.settings.edit_color);
    block_full_redraw(app);
}
