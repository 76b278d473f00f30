/*
 * Picks a figure from the script and moves, copies, transforms, hides or deletes it. pick_at
 * searches the lines and loads the figure's points into the pending list, with its lines and kind
 * in hit; the other operations work on that pair. refigure is the shared way to write a figure
 * anew, and it leaves hit naming the new lines. Figures are erased or recoloured by drawing their
 * points again, so drawing has to precede drop_points. The operations end with pick_status and
 * pick_marker to bring the screen up to date.
 */
#include "graphic/pick.hpp"

#include "app.hpp"
#include "graphic/block_members.hpp"
#include "graphic/emission.hpp"
#include "graphic/figure_tools.hpp"
#include "graphic/panel.hpp"
#include "graphic/point_edit.hpp"
#include "graphic/points.hpp"
#include "graphic/redraw.hpp"
#include "picture/playback.hpp"
#include "picture/script_reader.hpp"
#include "platform/pointer.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int pick_row_move = 0, pick_row_copy = 1;

void draw_picked(App& app, int16_t colour) {
    if (figure_picked(app)) draw_points(app, colour, app.graphic.hit.picked_kind);
}

// The point that was hit, or the last one.
UnitPoint current_point(const App& app) {
    const PointList& p = app.graphic.pending;
    // insert_index counts from 1: 3 gives points[2], and 0 gives points[0].
    return p.points[p.insert_index > 0 ? p.insert_index - 1 : 0];
}

void blank_keyword(App& app) {
    panel_printf(app, "\e[11;2H      ");
}

// Lines of a figure with the marks on them, by their place in the figure.
struct MarksOnLines {
    struct Mark {
        int letter;
        int16_t offset;
        bool on_last;
    };
    std::vector<Mark> marks;
};

// Marks refer to line records, which go when a figure's lines are deleted. Noting the offset
// within the figure lets put_marks_back set them on the lines written in their place.
MarksOnLines note_marks(TextBuffer& tb, int16_t first, int16_t last) {
    MarksOnLines noted;
    // int: a figure may end on line 32767.
    for (int n = first; n <= last && n >= 1; ++n) {
        const LineRecord* record = line_record(tb, static_cast<int16_t>(n));
        for (int letter = 0; letter < 26; ++letter)
            if (tb.marks[letter] == record)
                noted.marks.push_back({letter, static_cast<int16_t>(n - first), n == last});
    }
    return noted;
}

void put_marks_back(TextBuffer& tb, const MarksOnLines& noted, int16_t first, int16_t last) {
    if (last < first) return;
    for (const MarksOnLines::Mark& m : noted.marks) {
        const int16_t n =
            m.on_last ? last : static_cast<int16_t>(std::min<int>(first + m.offset, last));
        set_mark(tb, m.letter, line_record(tb, n));
    }
}

} // namespace

void delete_figure_lines(App& app, int16_t first, int16_t last) {
    TextBuffer& tb = app.buffer;
    // Both neighbours are looked up before the deletion, while the line numbers still hold.
    LineRecord* before = line_record(tb, static_cast<int16_t>(first - 1));
    LineRecord* after =
        last < tb.last_line ? line_record(tb, static_cast<int16_t>(last + 1)) : nullptr;
    const MarksOnLines noted = note_marks(tb, first, last);
    delete_lines(tb, first, last);
    for (const MarksOnLines::Mark& m : noted.marks) {
        if (m.letter == 'b' - 'a') set_mark(tb, m.letter, after);
        if (m.letter == 'k' - 'a') set_mark(tb, m.letter, before == tb.head ? nullptr : before);
    }
}

namespace {

// Lines a-b drawn as they stand against a new current line, from the saved state.
void redraw_lines_up_to(App& app, int16_t from, int16_t to) {
    const Settings& s = app.settings;
    // With equal colours the lines would look the same, so there is nothing to draw.
    if (s.after_color == s.draw_color) return;
    int16_t first = 1, last = 0;
    display_range(app, first, last);
    from = std::max(from, first);
    to = std::min(to, last);
    if (from > to) return;
    ProvisionalDrawing scope(app);
    draw_lines(interpreter_of(app), from, to, {.after_boundary = app.buffer.current_line});
}

} // namespace

void highlight_transform(App& app) {
    // Code n sits on menu row n + 1; transform 0 means none and leaves these rows plain.
    for (int16_t code = transform_hrev; code <= transform_size; ++code)
        menu_row(app, code + 1, app.graphic.transform == code);
}

void drop_points(App& app) {
    EditorState& g = app.graphic;
    g.pending.point_count = g.pending.insert_index = 0;
    // Its indexes would point into points that are gone.
    g.dragging = 0;
}

bool figure_picked(const App& app) {
    // The pending list serves two purposes: in pick mode it holds the picked figure's points,
    // elsewhere the points being entered.
    return app.graphic.pick_mode && app.graphic.pending.point_count != 0;
}

int16_t figure_normal_colour(const App& app, Standing standing) {
    const Settings& s = app.settings;
    if (app.graphic.hit.picked_class == class_aid) return s.aid_color;
    return standing == Standing::after ? s.after_color : s.draw_color;
}

// Leaving with a figure picked turns it back into input: its lines go out of the script, its
// points stay pending and its kind becomes the tool. Leaving without one just returns to the main
// menu; entering clears the pending points.
void pick_toggle(App& app) {
    EditorState& g = app.graphic;
    // Asked before pick_mode flips, since figure_picked depends on it.
    const bool leaving_with_figure = figure_picked(app);
    g.pick_op = 0;
    g.transform = 0;
    if (leaving_with_figure) {
        // The figure's points stay loaded and become the pending points.
        blank_keyword(app);
        delete_figure_lines(app, g.hit.start_line, g.hit.end_line);
        draw_points(app, app.settings.back_color, g.hit.picked_kind);
    }
    g.pick_mode = !g.pick_mode;
    g.undo_count = 0;
    if (g.pick_mode) clear_points(app);
    // Draws the menu rows plain, so the tool highlights must follow it.
    menu_for_mode(app);
    if (leaving_with_figure) {
        g.tool = g.hit.picked_kind;
        tool_highlights(app);
        draw_points(app, app.settings.edit_color, 0);
    } else if (!g.pick_mode) {
        tool_highlights(app);
    }
    pick_status(app);
    pick_marker(app);
}

void pick_key(App& app) {
    if (!app.graphic.pick_mode && app.graphic.pending.point_count > 0) {
        point_edit_toggle(app);
        return;
    }
    pick_toggle(app);
}

void pick_space(App& app) {
    // Noted before the toggle, after which figure_picked is false whatever was loaded.
    const bool to_point_edit = figure_picked(app);
    pick_toggle(app);
    if (to_point_edit) point_edit_toggle(app);
}

void pick_at(App& app, PickSearch search) {
    EditorState& g = app.graphic;
    TextBuffer& tb = app.buffer;
    int16_t first = 1, last = 0;
    display_range(app, first, last);
    draw_picked(app, figure_normal_colour(app, Standing::before));
    FigureQuery query{.search = search == PickSearch::at_cursor ? FigureSearch::pick_vertex
                                                                : FigureSearch::first_figure,
                      .pick = {g.cursor_x, g.cursor_y}};
    pointer_set_shape(app, &pointer_hourglass);
    // Starting behind the figure picked now makes a repeated click on the same spot go on to the
    // next figure there.
    if (figure_picked(app)) tb.current_line = g.hit.end_line;
    const PictureState saved = app.picture;
    drop_points(app);
    const int16_t old = tb.current_line;
    const Interpreter in = interpreter_of(app);
    // The search keeps to the display range, whatever line is current; from
    // the last line on nothing follows (next_line would wrap to the top).
    const int16_t after_old = old < last ? static_cast<int16_t>(old + 1) : 0;
    std::optional<FigureHit> hit;
    if (after_old != 0) hit = find_figure(in, std::max(after_old, first), last, query, g.pending);
    if (!hit && search == PickSearch::at_cursor) {
        // The second pass starts at the top of the range, so attributes set by the lines above it
        // must be in force first.
        if (first != 1) replay_attributes(in, 1, first);
        hit = find_figure(in, first, std::min(old, last), query, g.pending);
    }
    if (!hit) tb.current_line = last;
    g.after_boundary = tb.current_line;
    if (hit) {
        g.hit = *hit;
        draw_points(app, app.settings.edit_color, g.hit.picked_kind);
    }
    // Lines passed on the way down change from after_color to draw_color. When the search went
    // round, the new current line lies above the start and nothing is drawn. pick_status then
    // draws the picked figure in edit_color once more, over this.
    redraw_lines_up_to(app, next_line(tb, old), tb.current_line);
    app.picture = saved;
    pointer_set_shape(app, &pointer_crosshair);
    pick_status(app);
    pick_marker(app);
}

void pick_click(App& app) {
    EditorState& g = app.graphic;
    if (g.pick_op == 0 || !figure_picked(app)) {
        pick_at(app, PickSearch::at_cursor);
        return;
    }
    // The figure moves so that its current point lands on the cursor: from (1024, 2048) to a
    // cursor at (1536, 2048), dx is 512 and dy 0.
    const UnitPoint reference = current_point(app);
    // New lines go in after the current line, so a copy follows the original's last line.
    app.buffer.current_line = g.hit.end_line;
    refigure(app, static_cast<int16_t>(g.cursor_x - reference.x),
             static_cast<int16_t>(g.cursor_y - reference.y), reference, g.transform,
             g.pick_op == 2 ? Rewrite::copy : Rewrite::move);
    pick_status(app);
    pick_marker(app);
}

void pick_release(App& app) {
    EditorState& g = app.graphic;
    g.pick_op = 0;
    g.transform = 0;
    draw_picked(app, figure_normal_colour(app, Standing::before));
    if (figure_picked(app)) app.buffer.current_line = g.hit.end_line;
    drop_points(app);
    blank_keyword(app);
    menu_row(app, pick_row_move, false);
    menu_row(app, pick_row_copy, false);
    highlight_transform(app);
    pick_status(app);
    pick_marker(app);
}

void pick_op_select(App& app, int16_t op) {
    EditorState& g = app.graphic;
    // Choosing the operation already in force turns it off, and a transform waiting for it goes
    // too.
    g.pick_op = g.pick_op == op ? 0 : op;
    if (g.pick_op == 0) g.transform = 0;
    menu_row(app, pick_row_move, g.pick_op == 1);
    menu_row(app, pick_row_copy, g.pick_op == 2);
    highlight_transform(app);
    pick_marker(app);
}

void transform_select(App& app, int16_t code) {
    EditorState& g = app.graphic;
    if (!figure_picked(app)) return;
    // With move or copy chosen, the transform is only noted and pick_click applies it; choosing it
    // again takes it back. Otherwise it is applied at once, in place, about the current point.
    if (g.pick_op != 0) {
        g.transform = g.transform == code ? 0 : code;
        highlight_transform(app);
        return;
    }
    app.buffer.current_line = g.hit.end_line;
    refigure(app, 0, 0, current_point(app), code, Rewrite::move);
    pick_status(app);
    pick_marker(app);
}

// Writes the picked figure anew after the current line, transformed and shifted. The checks work
// on a copy of the points and come before the first change, so a refusal rings the bell and leaves
// script, points and hit untouched.
Status refigure(App& app, int16_t dx, int16_t dy, UnitPoint reference, int16_t code, Rewrite how,
                SizeFactors size) {
    EditorState& g = app.graphic;
    TextBuffer& tb = app.buffer;
    const Settings& s = app.settings;
    const int16_t kind = g.hit.picked_kind;
    const FigureTransform t{code, reference, dx, dy, transform_grid_mask(s.step), size};
    std::array<UnitPoint, max_points> moved = g.pending.points;
    const int16_t count = g.pending.point_count;
    const int freed = how == Rewrite::move ? g.hit.end_line - g.hit.start_line + 1 : 0;
    // A move writes the figure's lines anew: where they hold more than this
    // figure (several rectangles of one SRECTLA, a second command), the rest
    // would be lost.
    const std::span<UnitPoint> points{moved.data(), static_cast<size_t>(count)};
    if ((how == Rewrite::move && !figure_owns_its_lines(app, g.hit)) ||
        !transform_points(points, t) || !figure_fits(app, kind, points, freed)) {
        con_putc(app.console, 7);
        return Status::error;
    }
    MarksOnLines noted;
    if (how == Rewrite::copy) {
        draw_points(app, figure_normal_colour(app, Standing::before), kind);
    } else if (how == Rewrite::move) {
        noted = note_marks(tb, g.hit.start_line, g.hit.end_line);
        delete_lines(tb, g.hit.start_line, g.hit.end_line);
        draw_points(app, s.back_color, kind);
    }
    // Replaced only now, because the drawing above had to find the figure at its old place.
    g.pending.points = moved;
    // The first line written will follow the current one; after emit_figure the current line is
    // the figure's last.
    g.hit.start_line = static_cast<int16_t>(tb.current_line + 1);
    g.figure_colour = g.aid_mode && g.tool != tool_text ? s.aid_color : s.draw_color;
    emit_figure(app, kind);
    draw_points(app, how == Rewrite::block_copy ? g.figure_colour : s.edit_color, kind);
    g.hit.end_line = tb.current_line;
    put_marks_back(tb, noted, g.hit.start_line, g.hit.end_line);
    // The current line ends up before the figure. Callers that must continue behind it set
    // current_line from hit.end_line first.
    tb.current_line = prev_line(tb, g.hit.start_line);
    return Status::done;
}

void pick_hide(App& app, HideOrDelete how) {
    EditorState& g = app.graphic;
    TextBuffer& tb = app.buffer;
    if (!figure_picked(app)) return;
    g.pick_op = 0;
    blank_keyword(app);
    if (how == HideOrDelete::del) {
        delete_figure_lines(app, g.hit.start_line, g.hit.end_line);
    } else {
        // Hidden lines stay in the buffer with a flag, so line numbers and marks are unaffected.
        for (int n = g.hit.start_line; n <= g.hit.end_line; ++n) // int: up to line 32767
            line_record(tb, static_cast<int16_t>(n))->flags |= line_flag_hidden;
    }
    draw_points(app, app.settings.back_color, g.hit.picked_kind);
    drop_points(app);
    menu_row(app, pick_row_move, false);
    menu_row(app, pick_row_copy, false);
    pick_status(app);
    pick_marker(app);
}

void pick_marker(App& app, MarkerBefore before) {
    PickMarker& m = app.pick_marker;
    Screen& screen = app.screen;
    const Settings& s = app.settings;
    // After the screen was cleared the old cross is gone, and erasing it would cut a gap into the
    // new drawing.
    if (before == MarkerBefore::cleared) m.shown = false;
    ProvisionalDrawing scope(app);
    if (m.shown) {
        gfx_line(screen, static_cast<int16_t>(m.x - 8), m.y, static_cast<int16_t>(m.x + 8), m.y,
                 s.back_color);
        gfx_line(screen, m.x, static_cast<int16_t>(m.y - 8), m.x, static_cast<int16_t>(m.y + 8),
                 s.back_color);
        m.shown = false;
    }
    if (app.graphic.pick_op == 0 || !figure_picked(app)) return;
    const UnitPoint p = current_point(app);
    // The screen position is kept, not the unit point, so the cross can be erased where it was
    // drawn even after the view or the point has changed.
    m = {true, screen_x(app.graphic.view, p.x), screen_y(app.graphic.view, p.y)};
    gfx_line(screen, static_cast<int16_t>(m.x - 8), m.y, static_cast<int16_t>(m.x + 8), m.y,
             s.draw_color);
    gfx_line(screen, m.x, static_cast<int16_t>(m.y - 8), m.x, static_cast<int16_t>(m.y + 8),
             s.draw_color);
    // The centre gets the complementary colour to stand out from the cross: with draw_color 7 it
    // is 0, with 2 it is 5.
    gfx_pixel(screen, m.x, m.y, 7 - s.draw_color);
}

// Unlike pick_release it leaves the current line and the menu alone, and gives the figure the
// colour of lines after the current one.
void pick_drop_on_exit(App& app) {
    EditorState& g = app.graphic;
    g.pick_op = 0;
    draw_picked(app, figure_normal_colour(app, Standing::after));
    drop_points(app);
}
