// The geometric keywords: their points read as the interpreter reads them,
// and the current point moved as it moves it, drawn as the standard says.
#include "render/script_run.hpp"

#include <cstring>

namespace {

// The SET forms: an absolute set point, then one more point, again and again.
template <typename Finish>
Token each_set_figure(ScriptRun& run, const Keyword& k, Finish finish) {
    for (;;) {
        UnitPoint set, q;
        Token t = set_point_operand(run, set);
        if (t != Token::number) return t;
        move_point(run.p, unit_pos(set));
        t = next_point(run, q, relative(k), set);
        if (t != Token::number) return t;
        finish(set, q);
    }
}

// Arcs take their points as the interpreter does (in the SET forms the
// points at 0, 3, 6, ... absolute), and draw one arc or spline through
// them all.
Token arc_points(ScriptRun& run, const Keyword& k, bool set_form) {
    run.points.clear();
    UnitPoint cur = current_point(run), first{0, 0};
    int n = 0;
    if (!set_form) {
        run.points.push_back(unit_pos(cur));
        first = cur;
        n = 1;
    }
    Token t;
    for (;; ++n) {
        UnitPoint q;
        const bool set_point = set_form && n % 3 == 0;
        t = set_point ? set_point_operand(run, q) : next_point(run, q, relative(k), cur);
        if (t != Token::number) break;
        if (set_point && n == 0) first = q;
        run.points.push_back(unit_pos(q));
        cur = q;
    }
    draw_arc(run.p, run.points, fill_of(k));
    if (n > 0) move_point(run.p, unit_pos(n <= 2 ? first : cur));
    return t;
}

// A rectangle from the current point to a corner; the next starts at the
// corner's x.
void rectangle_to(ScriptRun& run, const Keyword& k, UnitPoint from, UnitPoint corner) {
    draw_rectangle(run.p, unit_pos(from), {corner.x - from.x, corner.y - from.y}, fill_of(k));
    move_point(run.p, {corner.x, from.y});
}

Token polygon_from(ScriptRun& run, const Keyword& k, UnitPoint start) {
    run.points.assign(1, unit_pos(start));
    UnitPoint cur = start, q;
    Token t;
    while ((t = next_point(run, q, relative(k), cur)) == Token::number) {
        run.points.push_back(unit_pos(q));
        cur = q;
    }
    draw_polygon(run.p, run.points, fill_of(k));
    move_point(run.p, unit_pos(start));
    return t;
}

} // namespace

Token set_point(ScriptRun& run, const Keyword& k) {
    UnitPoint cur = current_point(run), q;
    Token t;
    while ((t = next_point(run, q, relative(k), cur)) == Token::number) {
        move_point(run.p, unit_pos(q));
        cur = q;
    }
    return t;
}

Token point(ScriptRun& run, const Keyword& k) {
    UnitPoint cur = current_point(run), q;
    Token t;
    while ((t = next_point(run, q, relative(k), cur)) == Token::number) {
        draw_point(run.p, unit_pos(q));
        cur = q;
    }
    return t;
}

Token line(ScriptRun& run, const Keyword& k) {
    UnitPoint cur = current_point(run), q;
    Token t;
    while ((t = next_point(run, q, relative(k), cur)) == Token::number) {
        draw_line(run.p, unit_pos(cur), unit_pos(q));
        cur = q;
    }
    return t;
}

Token set_line(ScriptRun& run, const Keyword& k) {
    return each_set_figure(
        run, k, [&](UnitPoint a, UnitPoint b) { draw_line(run.p, unit_pos(a), unit_pos(b)); });
}

Token arc(ScriptRun& run, const Keyword& k) {
    return arc_points(run, k, false);
}
Token set_arc(ScriptRun& run, const Keyword& k) {
    return arc_points(run, k, true);
}

Token rect(ScriptRun& run, const Keyword& k) {
    UnitPoint cur = current_point(run), q;
    Token t;
    while ((t = next_point(run, q, relative(k), cur)) == Token::number) {
        rectangle_to(run, k, cur, q);
        cur.x = q.x;
    }
    return t;
}

Token set_rect(ScriptRun& run, const Keyword& k) {
    return each_set_figure(run, k, [&](UnitPoint a, UnitPoint b) { rectangle_to(run, k, a, b); });
}

Token poly(ScriptRun& run, const Keyword& k) {
    return polygon_from(run, k, current_point(run));
}

Token set_poly(ScriptRun& run, const Keyword& k) {
    UnitPoint set;
    Token t = set_point_operand(run, set);
    if (t != Token::number) return t;
    move_point(run.p, unit_pos(set));
    return polygon_from(run, k, set);
}

// FIELD: the active field, from its origin and its size; without operands
// the unit screen.
Token field(ScriptRun& run, const Keyword& k) {
    UnitPoint origin, size;
    Token t = set_point_operand(run, origin);
    if (t != Token::number) {
        set_field(run.p, std::nullopt);
        return t;
    }
    for (;;) {
        t = next_point(run, size, relative(k), origin);
        if (t != Token::number) {
            move_point(run.p, unit_pos(origin));
            return t;
        }
        set_field(run.p, UnitArea{unit_pos(origin), {size.x - origin.x, size.y - origin.y}});
        t = set_point_operand(run, origin);
        if (t != Token::number) return t;
    }
}

Token type(ScriptRun& run, const Keyword&) {
    Token t = read_token(*run.r);
    if (t != Token::string) return t;
    show_text(run.p, run.r->token.data());
    return Token::string;
}

namespace {

// The data bytes of the INCREMENTAL commands, each a group of digits in
// base (three base-4 digits for moves, two octal ones for colours), into
// run.bytes; of a longer group the last digits count.
Token read_digit_groups(ScriptRun& run, int base) {
    run.bytes.clear();
    Token t;
    while ((t = read_token(*run.r)) == Token::number) {
        int value = 0;
        for (const char* c = run.r->token.data(); *c >= '0' && *c < '0' + base; ++c)
            value = (value * base + (*c - '0')) & 0x3F;
        run.bytes.push_back(uint8_t(value));
    }
    return t;
}

} // namespace

// INCRLINE and INCRPOLY (dx, dy) moves...; INCRPOINT packing, colours...:
// the data as the six-bit values of the stream's bytes.
Token incremental(ScriptRun& run, const Keyword& k) {
    UnitPoint step;
    Token t = set_point_operand(run, step);
    if (t != Token::number) return t;
    t = read_digit_groups(run, 4);
    const bool polygon = std::strcmp(k.name, "INCRPOLY") == 0;
    draw_incremental(run.p, unit_pos(step), run.bytes, polygon ? Fill::filled : Fill::outline);
    return t;
}

Token incremental_points(ScriptRun& run, const Keyword&) {
    Token t = read_token(*run.r);
    if (t != Token::number) return t;
    const int packing = token_code(*run.r);
    t = read_digit_groups(run, 8);
    draw_incremental_points(run.p, packing, run.bytes);
    return t;
}
