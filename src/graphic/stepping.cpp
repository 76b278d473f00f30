/*
 * Moves the current line over the script's figures, forward or back, and recolours the figure
 * passed for the side it now lies on. In pick mode one step picks a figure and the next moves past
 * it; otherwise a step moves at once, over a whole figure where one adjoins the current line. The
 * searches share the buffer's current line and the picture state with the rest of graphic mode, so
 * the steps set or restore these afterwards.
 */
#include "graphic/stepping.hpp"

#include "app/app.hpp"
#include "graphic/panel.hpp"
#include "graphic/pick.hpp"
#include "graphic/points.hpp"
#include "graphic/redraw.hpp"
#include "picture/keywords.hpp"
#include "picture/playback.hpp"

#include <optional>

namespace {

const FigureQuery next_figure{.search = FigureSearch::first_figure};

// With equal colours a figure looks the same on both sides of the current line, so the unpicked
// steps skip the recolouring.
bool after_colour_shows(const App& app) {
    return app.settings.after_color != app.settings.draw_color;
}

void step_forward_picked(App& app) {
    EditorState& g = app.graphic;
    if (!figure_picked(app)) {
        pick_at(app, PickSearch::next_figure);
        return;
    }
    g.pick_op = 0;
    // The recolouring needs the figure's points, so it comes before drop_points.
    draw_points(app, figure_normal_colour(app, Standing::before), g.hit.picked_kind);
    app.buffer.current_line = g.after_boundary = g.hit.end_line;
    drop_points(app);
}

void step_forward_unpicked(App& app) {
    EditorState& g = app.graphic;
    TextBuffer& tb = app.buffer;
    if (g.pending.point_count > 0 || tb.current_line == tb.last_line) return;
    const PictureState saved = app.picture;
    const int16_t next = static_cast<int16_t>(tb.current_line + 1);
    g.after_boundary = tb.current_line;
    const std::optional<FigureHit> hit =
        find_figure(interpreter_of(app), next, tb.last_line, next_figure, g.pending);
    if (hit && hit->start_line == next) {
        g.hit = *hit;
        tb.current_line = g.after_boundary = hit->end_line;
        if (after_colour_shows(app))
            draw_points(app, figure_normal_colour(app, Standing::before), hit->picked_kind);
    } else {
        tb.current_line = next;
        app.picture = saved;
    }
    drop_points(app);
}

void step_back_picked(App& app) {
    EditorState& g = app.graphic;
    TextBuffer& tb = app.buffer;
    if (figure_picked(app)) {
        draw_points(app, figure_normal_colour(app, Standing::after), g.hit.picked_kind);
        tb.current_line = prev_line(tb, g.hit.start_line);
        g.after_boundary = tb.current_line;
        drop_points(app);
    } else {
        int16_t first = 1, last = 0;
        display_range(app, first, last);
        const Interpreter in = interpreter_of(app);
        // Each turn looks between the next drawing position further back and
        // where the turn began.
        for (;;) {
            const int16_t began = tb.current_line;
            // The search stays inside the display range; when it runs out, nothing is picked and
            // the points are dropped.
            if (began < first || find_figure_start(in, began, first) != Status::done) {
                drop_points(app);
                break;
            }
            const int16_t scanned = tb.current_line;
            if (std::optional<FigureHit> hit =
                    find_figure(in, next_line(tb, scanned), began, next_figure, g.pending)) {
                g.hit = *hit;
                draw_points(app, app.settings.edit_color, hit->picked_kind);
                break;
            }
            // The next turn starts from the earlier position, wherever the figure search left the
            // current line.
            tb.current_line = scanned;
        }
    }
    g.after_boundary = 0;
}

void step_back_unpicked(App& app) {
    EditorState& g = app.graphic;
    TextBuffer& tb = app.buffer;
    if (g.pending.point_count > 0 || tb.current_line == 0) return;
    const PictureState saved = app.picture;
    const int16_t old = tb.current_line;
    const Interpreter in = interpreter_of(app);
    if (find_figure_start(in, old, 1) == Status::done) {
        const int16_t scanned = tb.current_line;
        const std::optional<FigureHit> hit =
            find_figure(in, next_line(tb, scanned), old, next_figure, g.pending);
        if (hit && hit->end_line == old) {
            g.hit = *hit;
            tb.current_line = prev_line(tb, hit->start_line);
            if (after_colour_shows(app))
                draw_points(app, figure_normal_colour(app, Standing::after), hit->picked_kind);
        } else {
            tb.current_line = scanned;
        }
    } else {
        tb.current_line = static_cast<int16_t>(old - 1);
    }
    // The searches may have run the picture state elsewhere, so it is put back on each path.
    app.picture = saved;
    drop_points(app);
    g.after_boundary = 0;
}

} // namespace

void step_forward(App& app) {
    if (app.graphic.pick_mode)
        step_forward_picked(app);
    else
        step_forward_unpicked(app);
    pick_status(app);
    pick_marker(app);
}

void step_back(App& app) {
    if (app.graphic.pick_mode)
        step_back_picked(app);
    else
        step_back_unpicked(app);
    pick_status(app);
    pick_marker(app);
}
