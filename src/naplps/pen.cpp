/*
 * Follows the current point of the picture language through a script and converts between the
 * language's points and the ones an opcode takes. opcode_points measures from the point where the
 * command starts, so it needs the pen's position from before move_pen runs for that command. The
 * text attributes live in the same state: move_pen_attributes stores them and move_pen_by_text
 * reads them, so commands must be taken in script order. language_points goes the other way, from
 * opcode points back to the script's.
 */
#include "naplps/pen.hpp"

#include "picture/rasteriser.hpp"
#include "picture/unit.hpp"

namespace naplps {

namespace {

// The sum wraps modulo 65536 instead of saturating: 32767 + 1 gives -32768.
int16_t add16(int16_t a, int16_t b) {
    return static_cast<int16_t>(static_cast<uint16_t>(a) + static_cast<uint16_t>(b));
}

UnitPoint plus(UnitPoint a, UnitPoint b) {
    return {add16(a.x, b.x), add16(a.y, b.y)};
}

// Subtracts in 32 bits, because two 16-bit coordinates can lie up to 65535 apart.
WidePoint minus(UnitPoint a, UnitPoint b) {
    return {int32_t{a.x} - b.x, int32_t{a.y} - b.y};
}

WidePoint wide(UnitPoint a) {
    return {a.x, a.y};
}

// The figure of the opcode, which the absolute forms share.
enum class Figure {
    set_point,
    point,
    line,
    set_line,
    arc,
    set_arc,
    rect,
    set_rect,
    poly,
    set_poly
};

// Opcodes come in pairs that share a figure, from 0x24 up: 0x26 and 0x27 both give index 1, point.
// The table ends at 0x37, so 0x38 must be caught first (it would give index 10), and other codes
// must not be passed.
Figure figure_of(uint8_t opcode) {
    static const Figure figures[] = {
        Figure::set_point, Figure::point, Figure::line,     Figure::set_line, Figure::arc,
        Figure::set_arc,   Figure::rect,  Figure::set_rect, Figure::poly,     Figure::set_poly};
    if (opcode == 0x38) return Figure::set_rect; // FIELD
    return figures[(opcode - 0x24) / 2];
}

// The current point after an arc's points, as the language's arc moves it.
UnitPoint after_arc(UnitPoint start, std::span<const UnitPoint> p, bool set_form, bool relative) {
    UnitPoint at = start, first = set_form ? UnitPoint{0, 0} : start;
    // n counts the points of the arc so far; without a set form the start is already the first of
    // them.
    int n = set_form ? 0 : 1;
    for (UnitPoint q : p) {
        // In the set form the points at 0, 3, 6, ... start a new arc and are absolute even when
        // the rest are displacements.
        bool set_point = set_form && n % 3 == 0;
        at = relative && !set_point ? plus(at, q) : q;
        if (set_point && n == 0) first = q;
        ++n;
    }
    // An arc left with one or two points ends where it began; from three on it ends at the last
    // point. With no points in the set form, n is 0 and the pen stays.
    return n == 1 || n == 2 ? first : at;
}

} // namespace

void move_pen(Pen& pen, const KeywordForm& form, std::span<const UnitPoint> p) {
    UnitPoint at = pen.at();
    bool rel = form.relative;
    auto moved = [&](UnitPoint q, UnitPoint from) { return rel ? plus(from, q) : q; };
    switch (figure_of(form.code)) {
    case Figure::set_point:
    case Figure::point:
    case Figure::line:
        // Displacements chain: each starts from the point the one before it reached.
        for (UnitPoint q : p) at = moved(q, at);
        break;
    case Figure::set_line:
    case Figure::set_rect:
        for (size_t i = 0; i < p.size(); i += 2) {
            at = p[i];
            // A start without its end point still moves the pen there.
            if (i + 1 >= p.size()) break;
            UnitPoint end = moved(p[i + 1], p[i]);
            // A rectangle moves the pen across its width only, so y stays that of the first
            // corner.
            at = figure_of(form.code) == Figure::set_line ? end : UnitPoint{end.x, p[i].y};
        }
        break;
    case Figure::arc:
    case Figure::set_arc:
        at = after_arc(at, p, figure_of(form.code) == Figure::set_arc, rel);
        break;
    case Figure::rect:
        // The height is ignored here for the same reason; widths add up from one rectangle to the
        // next.
        for (UnitPoint q : p) at.x = moved(q, at).x;
        break;
    // The polygon closes on its starting point, so the pen does not move.
    case Figure::poly: break;
    case Figure::set_poly:
        if (!p.empty()) at = p[0];
        break;
    }
    pen.state.current_x = at.x;
    pen.state.current_y = at.y;
}

void move_pen_attributes(Pen& pen, const Command& c) {
    PictureState& s = pen.state;
    const std::vector<std::string>& ops = c.operands;
    auto integer = [&](size_t i) { return static_cast<uint8_t>(text_to_int16(ops[i].c_str())); };
    switch (c.form->code) {
    case 0x22: { // TEXT: six integers, then the field size
        uint8_t* fields[6] = {&s.spacing,
                              &s.path,
                              &s.rotation,
                              &s.text_attributes[0],
                              &s.text_attributes[1],
                              &s.text_attributes[2]};
        // Fields with no operand keep their earlier value.
        for (size_t i = 0; i < 6 && i < ops.size(); ++i) *fields[i] = integer(i);
        // The size is taken as a pair: with seven operands neither width nor height changes.
        if (ops.size() < 8) return;
        const char* w = ops[6].c_str();
        const char* h = ops[7].c_str();
        s.field_width = unit_from_text(w);
        s.field_height = unit_from_text(h);
        return;
    }
    case 0x20: // RESET: its ninth operand resets the text
        if (ops.size() >= 9 && text_to_int16(ops[8].c_str())) reset_text(s);
        return;
    case 0x1F: reset_text(s); return; // NSR
    case 0x8A: s.field_width = small_field.width, s.field_height = small_field.height; return;
    case 0x8B: s.field_width = medium_field.width, s.field_height = medium_field.height; return;
    case 0x8C: s.field_width = normal_field.width, s.field_height = normal_field.height; return;
    case 0x8D: s.field_width = wheight_field.width, s.field_height = wheight_field.height; return;
    case 0x8F: s.field_width = wsize_field.width, s.field_height = wsize_field.height; return;
    default: return;
    }
}

// The end depends on the field size and the attributes in the state, so those must be up to date
// before the call.
void move_pen_by_text(Pen& pen, const char* text) {
    PictureState& s = pen.state;
    UnitPoint end = text_end(s, pen.at(), s.field_width, s.field_height, text);
    s.current_x = end.x;
    s.current_y = end.y;
}

std::vector<WidePoint> opcode_points(const KeywordForm& form, std::span<const UnitPoint> p,
                                     UnitPoint from) {
    std::vector<WidePoint> out;
    out.reserve(p.size());
    UnitPoint corner = from; // RECTLA: where the next rectangle starts
    UnitPoint arc_at = {};   // SARC: the language's absolute point so far
    for (size_t i = 0; i < p.size(); ++i) {
        UnitPoint previous = i ? p[i - 1] : from;
        switch (form.absolute) {
        case Absolute::none: out.push_back(wide(p[i])); break;
        case Absolute::set_arc:
            // The second and third point of each arc are displacements already and pass through;
            // arc_at adds them up.
            if (i == 0 || i % 3) {
                out.push_back(wide(p[i]));
                arc_at = i == 0 ? p[i] : plus(arc_at, p[i]);
            } else {
                // An absolute point becomes the displacement from the sum so far: after (10,10),
                // (5,0), (0,5) the sum is (15,15), so (20,20) is coded as (5,5).
                out.push_back(minus(p[i], arc_at));
                arc_at = p[i];
            }
            break;
        case Absolute::arc:
        case Absolute::poly: out.push_back(minus(p[i], previous)); break;
        case Absolute::set_arcs:
        case Absolute::set_poly: out.push_back(i ? minus(p[i], previous) : wide(p[i])); break;
        case Absolute::rect:
            // The corner keeps its y and takes the new x, matching move_pen: from (0,0), the
            // points (10,5) and (20,8) give (10,5) and (10,8).
            out.push_back(minus(p[i], corner));
            corner.x = p[i].x;
            break;
        // Points pair up: even ones are absolute starts, odd ones are measured from the start just
        // before them.
        case Absolute::set_rect: out.push_back(i % 2 ? minus(p[i], previous) : wide(p[i])); break;
        }
    }
    return out;
}

std::vector<UnitPoint> language_points(const KeywordForm& form, std::span<const UnitPoint> given) {
    std::vector<UnitPoint> out(given.begin(), given.end());
    if (form.absolute != Absolute::set_arc) return out;
    UnitPoint at = {};
    // Adds up all the points but replaces just those at multiples of 3: (10,10), (5,0), (0,5),
    // (5,5) yields (20,20) as the fourth and leaves the others alone.
    for (size_t i = 0; i < given.size(); ++i) {
        at = i == 0 ? given[i] : plus(at, given[i]);
        if (i % 3 == 0) out[i] = at;
    }
    return out;
}

} // namespace naplps
