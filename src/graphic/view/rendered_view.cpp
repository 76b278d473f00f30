/*
 * Keeps and shows the rendered form of the picture, as the alternative to its skeleton. The
 * session's RenderedView holds the last rendering with the script's edit count at that time; a
 * differing count is what triggers a new redraw. Marks drawn over the picture are bracketed by
 * begin_marks and end_marks, which save the area and afterwards uncover the picture.
 */
#include "graphic/view/rendered_view.hpp"

#include "core/messages.hpp"
#include "core/settings.hpp"
#include "graphic/model/model.hpp"
#include "graphic/model/script_writer.hpp"
#include "graphic/model/searches.hpp"
#include "graphic/session.hpp"
#include "graphic/view/redraw.hpp"
#include "graphic/view/view_state.hpp"
#include "platform/platform.hpp"
#include "render/screen_view.hpp"
#include "ui/text.hpp"
#include "ui/ui.hpp"

bool rendered_view_on(const GraphicSession& s) {
    return s.view.rendered.on;
}

void switch_picture_view(GraphicSession& s) {
    RenderedView& r = s.view.rendered;
    r.on = !r.on;
    if (!r.on) r.picture = {};
    // The flag must be switched by now, as redraw_picture reads it to choose the view.
    redraw_picture(s);
    show_view_kind(s);
}

void show_view_kind(GraphicSession& s) {
    text_printf(s.ui, "\e[4;2H%s", rendered_view_on(s) ? tr("Render") : "      ");
}

void draw_rendered_range(GraphicSession& s, const LineRange& range) {
    RenderedView& r = s.view.rendered;
    const View& view = s.model.view;
    Screen& screen = s.ui.platform.screen;
    render_view(s.buffer, range.first, range.last, view, s.settings.back_color, r.picture);
    // Without this note keep_rendered_view_current would redraw at each call, changed script or
    // not.
    r.script_edits = s.writer.edits;
    // A pan's strip alone would do for the skeleton; here the colours the
    // palette gives depend on what is in sight, so the whole area is put.
    if (view.scroll_direction != 0)
        gfx_set_clip(screen, drawing_area.x0, drawing_area.y0, drawing_area.x1, drawing_area.y1);
    else
        gfx_set_clip(screen, view.redraw_xmin, view.redraw_ymin, view.redraw_xmax,
                     view.redraw_ymax);
    show_picture(screen, r.picture);
    gfx_set_clip(screen, 0, 0, 639, 399);
}

void keep_rendered_view_current(GraphicSession& s) {
    const RenderedView& r = s.view.rendered;
    if (r.on && r.script_edits != s.writer.edits) redraw_picture(s);
}

void rendered_palette(GraphicSession& s) {
    if (rendered_view_on(s)) load_picture_palette(s.ui.platform.screen, s.view.rendered.picture);
}

void begin_marks(GraphicSession& s) {
    RenderedView& r = s.view.rendered;
    if (!r.on) return;
    // Only the outermost begin saves the area; a nested save would take in marks already drawn.
    if (r.marking++ == 0) save_drawing_area(s.ui.platform.screen, r.before);
}

void end_marks(GraphicSession& s) {
    RenderedView& r = s.view.rendered;
    // The count goes down even if the view was switched off meanwhile; an end whose begin was not
    // counted finds 0 and does nothing.
    if (r.marking == 0 || --r.marking > 0 || !r.on) return;
    uncover_picture(s.ui.platform.screen, r.picture, r.before, s.settings.back_color);
}
