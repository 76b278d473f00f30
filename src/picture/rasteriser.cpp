/*
 * Draws lines, boxes, arcs and text cells given in unit coordinates, converting them to pixels
 * through the view. Most shapes come down to draw_unit_line, which also marks the end points in a
 * contrasting colour unless it draws in the back colour. Coordinates are 16 bits wide, so sums are
 * formed in 32 bits or in double and wrapped back. Drawing text also moves the picture state's
 * current point to the end of the text.
 */
#include "picture/rasteriser.hpp"

#include "picture/interpreter.hpp"
#include "picture/picture_state.hpp"
#include "picture/unit.hpp"
#include "platform/platform.hpp"
#include "platform/shift_jis.hpp"

#include <cmath>
#include <numbers>

namespace {

int16_t wrap16(int32_t v) {
    // Keeps the low 16 bits: 40000 becomes -25536.
    return static_cast<int16_t>(static_cast<uint16_t>(v));
}

int16_t abs16(int16_t v) {
    // -32768 has no positive counterpart in 16 bits and comes back unchanged.
    return wrap16(v < 0 ? -int32_t{v} : v);
}

// A double truncated toward zero and kept to 16 bits; far-off centres of
// nearly collinear points wrap instead of overflowing.
int16_t trunc16(double v) {
    if (!std::isfinite(v)) return 0;
    // The remainder is taken while still a double, because converting a value outside the int32_t
    // range is undefined. 70000.5 becomes 70000 and then 4464.
    return wrap16(static_cast<int32_t>(std::fmod(std::trunc(v), 65536.0)));
}

// A point's place on the screen, worked out once for its line and its mark.
struct ScreenPoint {
    int16_t x, y;
};
ScreenPoint on_screen(const View& view, int16_t x, int16_t y) {
    return {screen_x(view, x), screen_y(view, y)};
}

// A vertex's mark.
void mark_pixel(Screen& screen, ScreenPoint at, int16_t colour) {
    gfx_pixel(screen, at.x, at.y, colour ^ 7);
}

// The arc's centre and radius; false when the points lie on one line.
bool arc_centre(const UnitPoint p[3], UnitPoint& centre, int16_t& radius) {
    // Works relative to p[2] and solves two linear equations for the point equally far from all
    // three. For (100,0), (0,100), (-100,0) det is 40000, ux 100 and uy 0, which gives the centre
    // (0,0) and radius 100.
    double a = p[0].x - p[2].x, b = p[0].y - p[2].y;
    double c = p[1].x - p[2].x, d = p[1].y - p[2].y;
    double det = 2 * (a * d - c * b);
    int16_t ux, uy;
    if (det != 0) {
        double e = a * a + b * b, f = c * c + d * d;
        ux = trunc16((e * d - f * b) / det);
        uy = trunc16((f * a - e * c) / det);
    } else if (a == 0 && b == 0) {
        // The first and last points coincide, so the circle has the line from p[0] to p[1] as its
        // diameter, and its centre is the midpoint.
        ux = trunc16(0.5 * c);
        uy = trunc16(0.5 * d);
    } else {
        return false;
    }
    centre = {wrap16(p[2].x + ux), wrap16(p[2].y + uy)};
    double dy = centre.y - p[0].y, dx = centre.x - p[0].x;
    radius = trunc16(std::sqrt(dy * dy + dx * dx));
    return true;
}

} // namespace

void draw_unit_line(const Interpreter& in, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                    int16_t colour) {
    Screen& screen = in.platform.screen;
    const ScreenPoint a = on_screen(in.view, x1, y1), b = on_screen(in.view, x2, y2);
    gfx_line(screen, a.x, a.y, b.x, b.y, colour);
    // Erasing draws in the back colour; a mark would then leave a visible pixel behind.
    if (colour == in.settings.back_color) return;
    mark_pixel(screen, a, colour);
    mark_pixel(screen, b, colour);
}

void draw_unit_box(const Interpreter& in, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                   int16_t colour, CornerMarks marks) {
    Screen& screen = in.platform.screen;
    const ScreenPoint a = on_screen(in.view, x1, y1), b = on_screen(in.view, x2, y2);
    gfx_box(screen, a.x, a.y, b.x, b.y, colour);
    if (colour == in.settings.back_color) return;
    mark_pixel(screen, b, colour);
    if (marks == CornerMarks::both) mark_pixel(screen, a, colour);
}

void draw_polyline(const Interpreter& in, const UnitPoint* points, int n, int16_t colour,
                   Closure closure) {
    if (n <= 0) return;
    for (int i = 0; i + 1 < n; ++i)
        draw_unit_line(in, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y, colour);
    const UnitPoint& last = points[n - 1];
    const UnitPoint& to = closure == Closure::closed ? points[0] : last;
    // An open line ends with a line from the last point to itself, so a single point still shows
    // as a dot.
    draw_unit_line(in, last.x, last.y, to.x, to.y, colour);
}

double direction_angle(int16_t cx, int16_t cy, int16_t px, int16_t py) {
    constexpr double pi = std::numbers::pi;
    if (px == cx) {
        if (py > cy) return pi / 2;
        if (py < cy) return 3 * pi / 2;
        // No direction exists when both points coincide; -1 lies outside the normal range of 0 up
        // to 2 pi.
        return -1.0;
    }
    double t = std::atan(static_cast<double>(py - cy) / static_cast<double>(px - cx));
    // atan covers only half the circle, so the side of the centre decides the rest. Down and to
    // the right it gives -pi/4, which becomes 7 pi/4; up and to the left the same -pi/4 becomes 3
    // pi/4.
    if (t < 0) {
        t += pi;
        if (px > cx) t += pi;
    } else if (px < cx) {
        t += pi;
    }
    return t;
}

void draw_arc_through(const Interpreter& in, const UnitPoint* points, int n, int16_t colour,
                      Fill fill) {
    // points[0] is read whatever n is, so there must be at least one point. With two points the
    // third repeats the first, which arc_centre turns into a full circle.
    UnitPoint p[3] = {points[0], points[n > 1 ? 1 : 0], points[0]};
    if (n == 3) p[2] = points[2];
    UnitPoint centre;
    int16_t radius = 0;
    bool drawn = (n == 2 || n == 3) && arc_centre(p, centre, radius);
    if (drawn) {
        double t0 = direction_angle(centre.x, centre.y, p[0].x, p[0].y);
        double t1 = direction_angle(centre.x, centre.y, p[1].x, p[1].y);
        double t2 = direction_angle(centre.x, centre.y, p[2].x, p[2].y);
        // Adds 1 for each rising step round the three angles and subtracts 1 for each falling one.
        // Angles 0, 1, 2 give 1 + 1 - 1 = 1; the reverse order gives -1, and the ends are swapped
        // so that the arc runs the same way round and still passes through the middle point.
        int s = (t1 < t0 ? -1 : 1) + (t2 < t1 ? -1 : 1) + (t2 > t0 ? -1 : 1);
        const UnitPoint& start = s < 0 ? p[2] : p[0];
        const UnitPoint& end = s < 0 ? p[0] : p[2];
        const View& view = in.view;
        gfx_arc(in.platform.screen, screen_x(view, centre.x), screen_y(view, centre.y),
                abs16(unit_mul(radius, view_scale(view))), colour, screen_x(view, start.x),
                screen_y(view, start.y), screen_x(view, end.x), screen_y(view, end.y));
    }
    // In mode 0 the straight lines are drawn as well as the arc; without an arc they are all there
    // is.
    if (!drawn || in.settings.arc_draw_mode == 0) {
        draw_polyline(in, points, n, colour,
                      fill == Fill::filled ? Closure::closed : Closure::open);
        return;
    }
    // Lines of no length, drawn for the marks on the points.
    for (int i = 0; i < n; ++i) draw_unit_line(in, p[i].x, p[i].y, p[i].x, p[i].y, colour);
    if (fill == Fill::filled && n == 3) draw_unit_line(in, p[0].x, p[0].y, p[2].x, p[2].y, colour);
}

int16_t count_characters(const char* text) {
    int16_t n = 0;
    for (const char* p = text; *p && *p != '\n'; ++p) {
        // A two-byte character counts once. Testing p[1] keeps a lead byte at the end of the text
        // from carrying the scan past the terminator.
        if (sjis_lead_byte(static_cast<uint8_t>(*p)) && p[1]) ++p;
        ++n;
    }
    return n;
}

UnitPoint cell_vector(uint8_t rotation, int16_t width, int16_t height) {
    int16_t w = abs16(width), h = abs16(height);
    switch (rotation) {
    case 0: return {w, h};
    // Each quarter turn swaps the sides and moves the sign: 204 by 320 becomes (-320, 204), then
    // (-204, -320), then (320, -204).
    case 1: return {wrap16(-int32_t{h}), w};
    case 2: return {wrap16(-int32_t{w}), wrap16(-int32_t{h})};
    default: return {h, wrap16(-int32_t{w})};
    }
}

namespace {

// The steps of a character along the path, and its advance in quarters of a
// cell for the spacing.
const int8_t* path_direction(uint8_t path) {
    static const int8_t directions[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    return directions[path < 4 ? path : 3];
}
int32_t spacing_quarters(uint8_t spacing) {
    // 5 quarters are 1.25 cells and 6 are 1.5; proportional spacing advances a whole cell here.
    return spacing == 1 ? 5 : spacing == 2 ? 6 : 4;
}

} // namespace

UnitPoint text_end(const PictureState& pic, UnitPoint at, int16_t width, int16_t height,
                   const char* text) {
    UnitPoint cell = cell_vector(pic.rotation, width, height);
    const int8_t* dir = path_direction(pic.path);
    int32_t q = spacing_quarters(pic.spacing);
    int16_t n = count_characters(text);
    return {wrap16(at.x + int32_t{n} * q * cell.x * dir[0] / 4),
            wrap16(at.y + int32_t{n} * q * cell.y * dir[1] / 4)};
}

void draw_text_cells(const Interpreter& in, int16_t x, int16_t y, int16_t width, int16_t height,
                     int16_t colour, const char* text) {
    PictureState& pic = in.picture;
    const View& view = in.view;
    UnitPoint cell = cell_vector(pic.rotation, width, height);
    const int8_t* dir = path_direction(pic.path);
    int32_t q = spacing_quarters(pic.spacing);
    int32_t ax = abs16(cell.x), by = abs16(cell.y);
    int16_t n = count_characters(text);
    int16_t box_w = unit_mul(cell.x, view_scale(view));
    // Unit y grows upward and screen y downward, hence the minus.
    int16_t box_h = unit_mul(wrap16(-int32_t{cell.y}), view_scale(view));
    for (int32_t k = 0; k < n; ++k) {
        // Worked out from the start for each cell, so rounding does not add up: with a width of
        // 102 and 5 quarters the cells begin at 0, 127 and 255.
        int16_t cx = wrap16(x + k * q * ax * dir[0] / 4);
        int16_t cy = wrap16(y + k * q * by * dir[1] / 4);
        int16_t sx = screen_x(view, cx), sy = screen_y(view, cy);
        gfx_box(in.platform.screen, sx, sy, wrap16(sx + box_w), wrap16(sy + box_h), colour);
    }
    UnitPoint end = text_end(pic, {x, y}, width, height, text);
    pic.current_x = end.x;
    pic.current_y = end.y;
    if (colour != in.settings.back_color)
        mark_pixel(in.platform.screen, on_screen(view, x, y), colour);
}
