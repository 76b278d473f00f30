/*
 * Redraws the picture in the drawing area, rendered or as a skeleton, then lets the running modes
 * draw over it. The picture state and the current line are saved first and put back before the
 * modes draw, so a redraw leaves the editing position as it was.
 */
#include "graphic/view/redraw.hpp"

#include "buffer/text_buffer.hpp"
#include "graphic/model/model.hpp"
#include "graphic/model/searches.hpp"
#include "graphic/session.hpp"
#include "graphic/view/rendered_view.hpp"
#include "picture/interpreter.hpp"
#include "picture/mesh.hpp"
#include "picture/picture_state.hpp"
#include "picture/playback.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "ui/mode.hpp"
#include "ui/ui.hpp"

#include <algorithm>

void redraw_picture(GraphicSession& s) {
    redraw_picture_up_to(s, max_lines);
}

void redraw_picture_up_to(GraphicSession& s, int16_t end) {
    Screen& screen = s.ui.platform.screen;
    TextBuffer& tb = s.buffer;
    GraphicModel& m = s.model;
    gfx_enable_16_colours(screen);
    load_default_palette(screen);
    LineRange range = display_range(tb);
    // A range 10-80 with end 40 becomes 10-40; with end 5 it becomes empty, and the skeleton
    // branch then draws no lines.
    range.last = std::min(range.last, end);
    pointer_show(s.ui.platform, 0);
    const int16_t line = tb.current_line;
    m.after_boundary = line;
    const PictureState saved = s.picture;
    if (rendered_view_on(s)) {
        draw_rendered_range(s, range);
    } else {
        prepare_drawing_area(screen, m.view, s.settings);
        const Interpreter in = interpreter_of(s);
        if (range.first >= 1 && range.first <= range.last) {
            // Replayed for their attributes, so that the first figure of the range starts with the
            // state the earlier lines set.
            replay_attributes(in, 1, range.first);
            draw_lines(in, range.first, range.last, DrawOptions{.after_boundary = line});
        }
    }
    s.picture = saved;
    tb.current_line = line;
    m.after_boundary = line;
    pointer_show(s.ui.platform, 1);
    // What the modes draw over the picture, from the bottom one up.
    for (Mode* mode : std::vector<Mode*>(s.ui.modes))
        if (mode->redraw) mode->redraw();
}
