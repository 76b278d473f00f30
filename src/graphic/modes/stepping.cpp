/*
 * Moves the current line over a whole figure at a time, or by other steps when no figure adjoins
 * it. step_forward and step_back choose a helper by mode, then refresh the status and the pick
 * marker. The helpers have find_figure load a figure into g.pending, draw it from there in its new
 * colour and then drop the points. This is why the unpicked steps refuse to run while the user has
 * points pending. In pick mode the loaded points stay, as the picked figure.
 */
#include "graphic/modes/stepping.hpp"

#include "buffer/text_buffer.hpp"
#include "core/settings.hpp"
#include "graphic/model/model.hpp"
#include "graphic/model/searches.hpp"
#include "graphic/modes/editing.hpp"
#include "graphic/modes/pick_mode.hpp"
#include "graphic/modes/status.hpp"
#include "graphic/session.hpp"
#include "graphic/view/drawing.hpp"
#include "picture/interpreter.hpp"
#include "picture/keywords.hpp"
#include "picture/picture_state.hpp"
#include "picture/playback.hpp"

#include <optional>

namespace {

const FigureQuery next_figure{.search = FigureSearch::first_figure};

bool after_colour_shows(const GraphicSession& s) {
    return s.settings.after_color != s.settings.draw_color;
}

void step_forward_picked(GraphicSession& s) {
    GraphicModel& g = s.model;
    // Presses alternate: one picks the next figure, the following one releases it and makes its
    // end line current.
    if (!figure_picked(s)) {
        pick_at(s, PickSearch::next_figure);
        return;
    }
    s.modes.pick_op = PickOp::none;
    // Drawn before drop_points, since the colour change needs the points still loaded.
    draw_points(s, figure_normal_colour(s, Standing::before), tool_of_kind(g.hit.picked_kind));
    s.buffer.current_line = g.after_boundary = g.hit.end_line;
    drop_points(g);
}

void step_forward_unpicked(GraphicSession& s) {
    GraphicModel& g = s.model;
    TextBuffer& tb = s.buffer;
    if (g.pending.point_count > 0 || tb.current_line == tb.last_line) return;
    const PictureState saved = s.picture;
    const int16_t next = static_cast<int16_t>(tb.current_line + 1);
    g.after_boundary = tb.current_line;
    const std::optional<FigureHit> hit =
        find_figure(interpreter_of(s), next, tb.last_line, next_figure, g.pending);
    if (hit && hit->start_line == next) {
        g.hit = *hit;
        tb.current_line = g.after_boundary = hit->end_line;
        if (after_colour_shows(s))
            draw_points(s, figure_normal_colour(s, Standing::before),
                        tool_of_kind(hit->picked_kind));
    } else {
        tb.current_line = next;
        // The search has read past the line now current, so the picture state goes back to what it
        // was.
        s.picture = saved;
    }
    drop_points(g);
}

void step_back_picked(GraphicSession& s) {
    GraphicModel& g = s.model;
    TextBuffer& tb = s.buffer;
    if (figure_picked(s)) {
        draw_points(s, figure_normal_colour(s, Standing::after), tool_of_kind(g.hit.picked_kind));
        // The figure now lies after the current line, hence the colour for Standing::after above.
        tb.current_line = prev_line(tb, g.hit.start_line);
        g.after_boundary = tb.current_line;
        drop_points(g);
    } else {
        const int16_t first = display_range(tb).first;
        const Interpreter in = interpreter_of(s);
        // Each turn looks between the next drawing position further back and
        // where the turn began.
        for (;;) {
            const int16_t began = tb.current_line;
            if (began < first || find_figure_start(in, began, first) != Status::done) {
                drop_points(g);
                break;
            }
            const int16_t scanned = tb.current_line;
            if (std::optional<FigureHit> hit =
                    find_figure(in, next_line(tb, scanned), began, next_figure, g.pending)) {
                g.hit = *hit;
                draw_points(s, s.settings.edit_color, tool_of_kind(hit->picked_kind));
                break;
            }
            tb.current_line = scanned;
        }
    }
    g.after_boundary = 0;
}

void step_back_unpicked(GraphicSession& s) {
    GraphicModel& g = s.model;
    TextBuffer& tb = s.buffer;
    if (g.pending.point_count > 0 || tb.current_line == 0) return;
    const PictureState saved = s.picture;
    const int16_t old = tb.current_line;
    const Interpreter in = interpreter_of(s);
    if (find_figure_start(in, old, 1) == Status::done) {
        const int16_t scanned = tb.current_line;
        const std::optional<FigureHit> hit =
            find_figure(in, next_line(tb, scanned), old, next_figure, g.pending);
        // Only a figure ending exactly on the old line is stepped back over whole: from 14, a
        // figure on 11 to 14 makes the line before 11 current. Otherwise the line stays where
        // find_figure_start stopped.
        if (hit && hit->end_line == old) {
            g.hit = *hit;
            tb.current_line = prev_line(tb, hit->start_line);
            if (after_colour_shows(s))
                draw_points(s, figure_normal_colour(s, Standing::after),
                            tool_of_kind(hit->picked_kind));
        } else {
            tb.current_line = scanned;
        }
    } else {
        // No figure start was found, so it goes back a single line; old is at least 1 here, so the
        // result is never negative.
        tb.current_line = static_cast<int16_t>(old - 1);
    }
    s.picture = saved;
    drop_points(g);
    g.after_boundary = 0;
}

} // namespace

void step_forward(GraphicSession& s) {
    if (in_pick_mode(s))
        step_forward_picked(s);
    else
        step_forward_unpicked(s);
    // Runs after the helper because it shows the current line's state and whatever points the
    // helper left loaded.
    pick_status(s);
    show_pick_marker(s);
}

void step_back(GraphicSession& s) {
    if (in_pick_mode(s))
        step_back_picked(s);
    else
        step_back_unpicked(s);
    pick_status(s);
    show_pick_marker(s);
}
