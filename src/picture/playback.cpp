#include "picture/playback.hpp"

#include "app.hpp"
#include "interrupt.hpp"
#include "picture/keywords.hpp"

#include <algorithm>
#include <cstdlib>

namespace {

bool is_collecting(int16_t mode) {
    return mode == play_pick_vertex || mode == play_first_figure || mode == play_in_rectangle ||
           mode == play_marked_figure;
}

bool is_drawing(int16_t mode) {
    return mode == play_draw || mode == play_step || mode == play_draw_no_wait;
}

int16_t colour_for_class(const Settings& s, int16_t colour_class) {
    if (colour_class == class_after) return s.after_color;
    if (colour_class == class_aid) return s.aid_color;
    return s.draw_color;
}

bool skipped(const App& app, int16_t mode, const Keyword& k) {
    if (k.flags & keyword_attribute) return false;
    return mode == play_attributes || (mode == play_marked_figure && app.reader.record->mark == 0);
}

void whole_screen_clip(Screen& screen) {
    gfx_set_clip(screen, 0, 0, 639, 399);
}

bool near_pick(const App& app, UnitPoint q) {
    const EditorState& g = app.graphic;
    int32_t step = app.settings.step;
    return std::abs(int32_t{q.x} - g.pick_x) <= step && std::abs(int32_t{q.y} - g.pick_y) <= step;
}

bool in_pick_rectangle(const EditorState& g, UnitPoint q) {
    return q.x >= std::min(g.pick_x0, g.pick_x1) && q.x <= std::max(g.pick_x0, g.pick_x1) &&
           q.y >= std::min(g.pick_y0, g.pick_y1) && q.y <= std::max(g.pick_y0, g.pick_y1);
}

bool passes_rectangle_test(const EditorState& g) {
    if (g.point_count == 0) return false;
    auto first = g.points.begin(), last = g.points.begin() + g.point_count;
    auto inside = [&](UnitPoint q) { return in_pick_rectangle(g, q); };
    return g.touch_mode ? std::any_of(first, last, inside) : std::all_of(first, last, inside);
}

// Whether the command just handled is the figure the search mode looks for;
// sets insert_index when it is.
bool figure_found(App& app, int16_t mode) {
    EditorState& g = app.graphic;
    switch (mode) {
    case play_pick_vertex:
        for (int16_t i = 0; i < g.point_count; ++i)
            if (near_pick(app, g.points[i])) {
                g.insert_index = static_cast<int16_t>(i + 1);
                return true;
            }
        return false;
    case play_first_figure:
    case play_marked_figure:
    case play_in_rectangle:
        if (g.point_count == 0) return false;
        if (mode == play_in_rectangle && !passes_rectangle_test(g)) return false;
        g.insert_index = g.point_count;
        return true;
    default: return false;
    }
}

bool quits_step(int key) {
    return key == 'Q' || key == 'q' || key == 3 || key == '.';
}

} // namespace

void prepare_graphics(App& app) {
    if (app.graphic.graphics_ready) return;
    app.graphic.graphics_ready = true;
    Screen& screen = app.screen;
    gfx_init(screen);
    text_display(screen, true);
    gfx_display(screen, false);
    gfx_enable_16_colours(screen);
    load_default_palette(screen);
}

void load_default_palette(Screen& screen) {
    // Black, blue, red, magenta, green, cyan, yellow, white, twice; 8 and 9
    // belong to the graphic editor.
    for (int16_t i = 0; i < 16; ++i) {
        if (i == 8 || i == 9) continue;
        palette_set(screen, i, i & 4 ? 15 : 0, i & 2 ? 15 : 0, i & 1 ? 15 : 0);
    }
}

Status play_lines(App& app, int16_t first, int16_t last, int16_t mode, int16_t screen) {
    TextBuffer& tb = app.buffer;
    // A range beyond the buffer would never end: the reader wraps past it.
    if (first < 1 || last < first || first > tb.last_line) return Status::error;
    last = std::min(last, tb.last_line);
    ScriptReader& r = app.reader;
    EditorState& g = app.graphic;
    r.collecting = is_collecting(mode);
    prepare_graphics(app);
    if (is_drawing(mode))
        gfx_set_clip(app.screen, g.redraw_xmin, g.redraw_ymin, g.redraw_xmax, g.redraw_ymax);
    reader_start_lines(app, first, last, 0, mode == play_attributes);
    app.command.text_mode_restore = 0;
    if (screen) {
        text_display(app.screen, false);
        gfx_display(app.screen, true);
    }
    int16_t keyword_class = class_normal;
    Token t = read_token(r);
    while (t != Token::end) {
        const Keyword* k = t == Token::word ? find_keyword(r.token.data()) : nullptr;
        if (!k) {
            t = read_token(r);
            continue;
        }
        if (mode != play_attributes) {
            r.drawing_colour = colour_for_class(app.settings, r.colour_class);
            keyword_class = r.colour_class;
        }
        if (r.collecting) g.point_count = g.insert_index = 0;
        if (skipped(app, mode, *k)) {
            t = read_token(r);
            continue;
        }
        r.kind = k->kind;
        int16_t keyword_line = r.line;
        t = k->handler(app, k->flags & keyword_relative);
        check_interrupt();
        // The reader has already moved on to the next command's line; quitting
        // stays on the line of the command just shown.
        if (mode == play_step && quits_step(key_wait(app))) {
            tb.current_line = keyword_line;
            whole_screen_clip(app.screen);
            return Status::done;
        }
        if (r.collecting && figure_found(app, mode)) {
            g.picked_keyword = k->name;
            g.picked_kind = k->kind;
            g.picked_class = keyword_class;
            tb.current_line = mode == play_pick_vertex || mode == play_first_figure
                                  ? prev_line(tb, g.figure_start_line)
                                  : g.figure_end_line;
            return Status::found;
        }
        if (is_drawing(mode) && key_peek_live(app)) break;
        if (t == Token::number || t == Token::string) t = read_token(r);
    }
    if (r.collecting) g.point_count = g.insert_index = 0;
    if (screen && mode != play_draw_no_wait) {
        con_putc(app.console, 7);
        key_wait(app);
    }
    whole_screen_clip(app.screen);
    tb.current_line = last;
    return Status::done;
}

void catch_up_state(App& app) {
    TextBuffer& tb = app.buffer;
    EditorState& g = app.graphic;
    int16_t current = tb.current_line;
    if (current > g.after_boundary)
        play_lines(app, next_line(tb, g.after_boundary), current, play_attributes, 0);
    g.after_boundary = current;
}
