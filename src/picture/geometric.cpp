/*
 * Turns the figure keywords into either drawing calls or a recorded list of vertices, depending on
 * whether playback is collecting. Each handler wraps the play context in a short-lived helper that
 * reads points, resolves relative ones, and records or draws them. The current point in the
 * picture state links everything: a segment starts there, relative coordinates are added to it,
 * and the next keyword continues from it. Because of that, both modes must move it alike.
 */
#include "picture/geometric.hpp"

#include "picture/interpreter.hpp"
#include "picture/keywords.hpp"
#include "picture/picture_state.hpp"
#include "picture/rasteriser.hpp"

#include <cstring>

namespace {

// Adds with 16-bit wraparound, so 32767 plus 1 gives -32768 and no signed overflow occurs.
int16_t add16(int16_t a, int16_t b) {
    return static_cast<int16_t>(static_cast<uint16_t>(a) + static_cast<uint16_t>(b));
}

// What every handler works with.
struct Figure {
    PlayContext& play;
    const Interpreter& in;
    ScriptReader& r;
    PictureState& p;
    bool collecting;
    bool relative;

    Figure(PlayContext& context, bool rel)
        : play(context), in(context.in), r(context.reader), p(context.picture),
          collecting(context.collecting), relative(rel) {}

    UnitPoint current() const { return {p.current_x, p.current_y}; }
    void move_to(UnitPoint q) {
        p.current_x = q.x;
        p.current_y = q.y;
    }
    // A point read, made relative to the current point when the keyword says so.
    Token next(UnitPoint& q) {
        // The current point is added only after a successful read. Since callers move the current
        // point after each vertex, relative points chain, each measured from the one before.
        Token t = read_point(r, q.x, q.y);
        if (t == Token::number && relative) q = {add16(q.x, p.current_x), add16(q.y, p.current_y)};
        return t;
    }
    Token next_set_point(UnitPoint& q) { return read_point(r, q.x, q.y); }

    // The point list holds max_points; a command with more points keeps
    // the first ones and records no more, while the current point moves on.
    void record(UnitPoint q) {
        // The points pointer is null by default, so this may be called only while collecting.
        PointList& list = *play.points;
        if (list.point_count < max_points) list.points[list.point_count++] = q;
    }
    void mark_start() { play.start_line = r.line; }
    void mark_end() { play.end_line = r.line; }
    // Starts a separate figure at a set point (the set forms).
    void begin_set_figure(UnitPoint q) {
        // The move comes first in both modes, because the point that follows may be relative to
        // this set point.
        move_to(q);
        if (!collecting) return;
        mark_start();
        mark_end();
        // Emptying the list makes each set figure replace the one before it, so after a row of
        // them only the last is left.
        play.points->point_count = 0;
        record(q);
    }
    // Ends a segment from the current point at q: recorded, or drawn.
    void line_to(UnitPoint q) {
        if (collecting) {
            mark_end();
            record(q);
        } else {
            draw_unit_line(in, p.current_x, p.current_y, q.x, q.y, play.drawing_colour);
        }
        // Must follow the drawing, which takes the current point as the segment's start.
        move_to(q);
    }
    void dot(UnitPoint q) { draw_unit_line(in, q.x, q.y, q.x, q.y, play.drawing_colour); }
};

// The vertices of a polygon that starts at the current point.
Token polygon_vertices(Figure& f) {
    UnitPoint start = f.current();
    UnitPoint q;
    Token t;
    while ((t = f.next(q)) == Token::number) f.line_to(q);
    // The closing edge is drawn but not recorded, so the list holds the start vertex once. The
    // current point then returns to the start, not to the last vertex.
    if (!f.collecting)
        draw_unit_line(f.in, f.p.current_x, f.p.current_y, start.x, start.y, f.play.drawing_colour);
    f.move_to(start);
    return t;
}

// A rectangle from the current point to the corner q; the next one of the
// row starts at the corner's x.
void rectangle_corner(Figure& f, UnitPoint q, CornerMarks marks) {
    if (f.collecting) {
        f.mark_end();
        f.record(q);
    } else {
        draw_unit_box(f.in, f.p.current_x, f.p.current_y, q.x, q.y, f.play.drawing_colour, marks);
    }
    // Only x moves on, so the row shares a base line. From (0, 0), corners (100, 50) and (200, 80)
    // give a box from (0, 0) to (100, 50) and one from (100, 0) to (200, 80).
    f.p.current_x = q.x;
}

// The points of an arc; set_form: the points at 0, 3, 6, ... are set points.
Token arc_points(Figure& f, bool set_form) {
    // The count n includes the start point, so the plain form begins at 1 and the set form at 0.
    // The first three points are held back in ends, because whether they make an arc is known only
    // when the list stops.
    UnitPoint ends[3] = {};
    UnitPoint first{0, 0};
    int n = 0;
    if (!set_form) {
        ends[0] = first = f.current();
        n = 1;
        if (f.collecting) f.record(first);
    }
    Token t;
    for (;;) {
        UnitPoint q;
        // Set points are read as absolute even when the keyword is relative.
        bool set_point = set_form && n % 3 == 0;
        t = set_point ? f.next_set_point(q) : f.next(q);
        if (t != Token::number) break;
        if (set_point && n == 0) first = q;
        if (f.collecting) {
            if (n == 0) f.mark_start();
            f.mark_end();
            f.record(q);
        } else if (n < 3) {
            ends[n] = q;
        } else {
            // A fourth point means this is no arc but a chain of lines: the three points held back
            // are drawn first, then a line for this point and each later one.
            if (n == 3) draw_polyline(f.in, ends, 3, f.play.drawing_colour, Closure::open);
            draw_unit_line(f.in, f.p.current_x, f.p.current_y, q.x, q.y, f.play.drawing_colour);
        }
        f.move_to(q);
        ++n;
    }
    // With one or two points the current point goes back to the first; from three on it stays at
    // the last.
    if (n == 1 || n == 2) f.move_to(first);
    if (f.collecting) return t;
    bool filled = f.play.kind == kind_arc_filled;
    // Two or three points are drawn as an arc. For the filled kind, a chain of four or more is
    // closed with a line back to its first point.
    if (n == 2 || n == 3)
        draw_arc_through(f.in, ends, n, f.play.drawing_colour,
                         filled ? Fill::filled : Fill::outline);
    else if (filled)
        draw_unit_line(f.in, f.p.current_x, f.p.current_y, first.x, first.y, f.play.drawing_colour);
    return t;
}

} // namespace

// While collecting, this sets the figure's start and end lines and moves the current point but
// records no vertex; a following line, rectangle or polygon records that point itself. When
// drawing, each point leaves a dot.
Token cmd_set_point(PlayContext& play, bool relative) {
    Figure f(play, relative);
    UnitPoint q;
    Token t;
    while ((t = f.next(q)) == Token::number) {
        if (f.collecting) {
            f.mark_start();
            f.mark_end();
        }
        f.move_to(q);
        if (!f.collecting) f.dot(q);
    }
    return t;
}

Token cmd_point(PlayContext& play, bool relative) {
    Figure f(play, relative);
    if (f.collecting) {
        // Marked before any point is read, so the figure starts at the keyword's line even if its
        // points run over later lines.
        f.mark_start();
        f.mark_end();
    }
    UnitPoint q;
    Token t;
    while ((t = f.next(q)) == Token::number) {
        if (f.collecting) {
            f.mark_end();
            f.record(q);
        } else {
            f.dot(q);
        }
        f.move_to(q);
    }
    return t;
}

Token cmd_line(PlayContext& play, bool relative) {
    Figure f(play, relative);
    // The first vertex is the current point left by an earlier command, so it has to be recorded
    // here. The start line is not touched and keeps the value that command gave it.
    if (f.collecting) f.record(f.current());
    UnitPoint q;
    Token t;
    while ((t = f.next(q)) == Token::number) f.line_to(q);
    return t;
}

// The SET forms: each figure is a set point and one more point.
template <typename Finish>
Token each_set_figure(Figure& f, Finish finish) {
    for (;;) {
        UnitPoint set, q;
        Token t = f.next_set_point(set);
        // The loop ends on either read. If the second point is missing, the current point has
        // already moved to the set point and, while collecting, the list holds that point alone.
        if (t != Token::number) return t;
        f.begin_set_figure(set);
        t = f.next(q);
        if (t != Token::number) return t;
        finish(q);
    }
}

Token cmd_set_line(PlayContext& play, bool relative) {
    Figure f(play, relative);
    return each_set_figure(f, [&](UnitPoint q) { f.line_to(q); });
}

Token cmd_arc(PlayContext& play, bool relative) {
    Figure f(play, relative);
    return arc_points(f, false);
}

Token cmd_set_arc(PlayContext& play, bool relative) {
    Figure f(play, relative);
    return arc_points(f, true);
}

Token cmd_rect(PlayContext& play, bool relative) {
    Figure f(play, relative);
    if (f.collecting) f.record(f.current());
    CornerMarks marks = CornerMarks::both;
    UnitPoint q;
    Token t;
    while ((t = f.next(q)) == Token::number) {
        rectangle_corner(f, q, marks);
        // From the second box on, only the second corner is marked; each box starts at the x where
        // the previous one ended.
        marks = CornerMarks::second_only;
    }
    return t;
}

Token cmd_set_rect(PlayContext& play, bool relative) {
    Figure f(play, relative);
    return each_set_figure(f, [&](UnitPoint q) { rectangle_corner(f, q, CornerMarks::both); });
}

Token cmd_poly(PlayContext& play, bool relative) {
    Figure f(play, relative);
    if (f.collecting) f.record(f.current());
    return polygon_vertices(f);
}

Token cmd_set_poly(PlayContext& play, bool relative) {
    Figure f(play, relative);
    UnitPoint set;
    Token t = f.next_set_point(set);
    if (t != Token::number) return t;
    // Done before the vertices are read, as polygon_vertices takes the current point as its start
    // and returns to it.
    f.move_to(set);
    if (f.collecting) {
        f.mark_start();
        f.mark_end();
        f.record(set);
    }
    return polygon_vertices(f);
}

Token cmd_type(PlayContext& play, bool) {
    Figure f(play, false);
    Token t = read_token(f.r);
    if (t != Token::string) return t;
    const char* text = f.r.token.data();
    if (!f.collecting) {
        draw_text_cells(f.in, f.p.current_x, f.p.current_y, f.p.field_width, f.p.field_height,
                        f.play.drawing_colour, text);
        return Token::string;
    }
    std::array<char, 256>& store = f.in.text_store;
    // Copies the full 256 bytes whatever the text's length, so the token buffer must be at least
    // that large. The last byte is then forced to zero to keep the text terminated.
    std::memcpy(store.data(), text, store.size());
    store.back() = '\0';
    UnitPoint cell = cell_vector(f.p.rotation, f.p.field_width, f.p.field_height);
    // The text is recorded as two vertices, the current point and the opposite corner of its first
    // cell, before the advance moves the current point.
    f.record(f.current());
    f.record({add16(f.p.current_x, cell.x), add16(f.p.current_y, cell.y)});
    // The ratio of the spacing, in 16-bit arithmetic as the cells are counted.
    int16_t numerator = f.p.spacing == 1 ? 5 : f.p.spacing == 2 ? 3 : 1;
    int16_t denominator = f.p.spacing == 1 ? 4 : f.p.spacing == 2 ? 2 : 1;
    // Works out how far the text reaches along one axis. With 3 characters, a size of 204 and
    // spacing 1, the product is 3 * 204 * 5 = 3060, and dividing by 4 gives 765. Multiplying first
    // keeps the fraction of the ratio; products over 32767 wrap.
    auto advance = [&](int16_t size) {
        auto m = static_cast<uint16_t>(size < 0 ? 0u - static_cast<uint16_t>(size) : size);
        auto product = static_cast<int16_t>(static_cast<uint16_t>(
            static_cast<uint16_t>(count_characters(text)) * m * static_cast<uint16_t>(numerator)));
        return static_cast<int16_t>(product / denominator);
    };
    // The advance uses the size's magnitude, so the path alone picks the direction: 0 and 1 add to
    // and subtract from x, 2 and 3 do so for y. Any other path leaves the current point where it
    // is.
    switch (f.p.path) {
    case 0: f.p.current_x = add16(f.p.current_x, advance(cell.x)); break;
    case 1: f.p.current_x = add16(f.p.current_x, static_cast<int16_t>(-advance(cell.x))); break;
    case 2: f.p.current_y = add16(f.p.current_y, advance(cell.y)); break;
    case 3: f.p.current_y = add16(f.p.current_y, static_cast<int16_t>(-advance(cell.y))); break;
    default: break;
    }
    f.mark_end();
    return Token::string;
}
