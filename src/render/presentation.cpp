/*
 * Draws figures given in unit coordinates onto p.target, which is either the display or a
 * definition buffer. Points are mapped to pixels, then polygon fills and strokes of the pel
 * collect spans, which are painted with the current colours and texture. The vertices, spans and
 * stroke kept in the Presentation are working storage that the next figure overwrites. Display
 * pixels hold colour-map addresses, and displayed_rgb looks the colours up at the end, so a change
 * of the map also recolours what is already drawn.
 */
#include "render/presentation.hpp"

#include "render/curves.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Uses the target's mapping, so the same pel can cover a different number of pixels in a
// definition buffer than on the display.
Brush pel_brush(const Presentation& p) {
    return brush_for(p.target->map, p.pel_dx, p.pel_dy);
}

LineTexture outline_texture(const Presentation& p, bool solid) {
    const Mapping& m = p.target->map;
    // The unit sizes are at least 1 pixel even for a zero pel, so the two flags carry the fact
    // that a dimension is zero.
    return LineTexture{.style = solid ? LineStyle::solid : LineStyle(p.texture.line_style & 3),
                       .unit_x = pixels_across(m, p.pel_dx),
                       .unit_y = pixels_up(m, p.pel_dy),
                       .no_width = p.pel_dx == 0,
                       .no_height = p.pel_dy == 0};
}

// The stroke's dots and dashes in the drawing colour, its gaps in the
// background in colour mode 2.
void paint_stroke(Presentation& p) {
    paint_spans(*p.target, p.stroke.on, solid_paint(drawing_value(p)));
    const int16_t background = background_value(p);
    if (background >= 0) paint_spans(*p.target, p.stroke.off, solid_paint(uint8_t(background)));
}

// The pixel of a unit point, clamped to what a canvas can reach.
PixelPos pixel_of_curve(const Mapping& m, CurvePoint c) {
    // An arc through nearly collinear points can have a huge radius, so the value is limited
    // before it is rounded to 32 bits; 1e8 is over 12000 screens away.
    auto unit = [](double v) {
        return static_cast<int32_t>(std::lround(std::clamp(v, -1e8, 1e8)));
    };
    return pixel_of(m, {unit(c.x), unit(c.y)});
}

// Dropping repeats keeps neighbouring vertices distinct; a curve smaller than a pixel shrinks to a
// single vertex.
void add_vertex(std::vector<PixelPos>& v, PixelPos q) {
    if (v.empty() || !(v.back() == q)) v.push_back(q);
}

// Strokes vertices[first..last] as one path.
void stroke_path(Presentation& p, std::span<const PixelPos> v, bool solid) {
    // The segments are added to p.stroke, so callers clear it first and may add a closing segment
    // before painting.
    const Brush brush = pel_brush(p);
    const LineTexture texture = outline_texture(p, solid);
    // A lone vertex has no segment, so it is stroked onto itself to leave the mark of the pel.
    if (v.size() == 1) stroke_segment(p.stroke, v[0], v[0], brush, texture);
    for (size_t i = 0; i + 1 < v.size(); ++i)
        stroke_segment(p.stroke, v[i], v[i + 1], brush, texture);
}

Paint fill_paint(const Presentation& p) {
    Paint paint{.foreground = drawing_value(p), .background = background_value(p)};
    const Mapping& m = p.target->map;
    const uint8_t pattern = p.texture.pattern & 7;
    const bool no_pel = p.pel_dx == 0 && p.pel_dy == 0;
    // Patterns 1 to 3 space their stripes by the pel; with no pel at all they fall back to the
    // solid fill that paint starts with.
    if (pattern == 0 || (pattern < 4 && no_pel)) return paint;
    if (pattern < 4) {
        paint.pattern = pattern == 1   ? FillPattern::vertical
                        : pattern == 2 ? FillPattern::horizontal
                                       : FillPattern::cross;
        paint.stripe_x = pixels_across(m, p.pel_dx);
        paint.stripe_y = pixels_up(m, p.pel_dy);
        return paint;
    }
    // Patterns 4 to 7 use masks 0 to 3, so pattern 6 takes masks[2]. For a mask the caller still
    // has to set paint.mask before painting.
    paint.pattern = p.masks[pattern - 4] ? FillPattern::mask : FillPattern::empty;
    return paint;
}

// A filled figure: its inside and the outline the pel traces, in the fill
// pattern; the outline again in nominal black (the background in colour
// mode 2) when highlighted. highlighted: how many of the vertices, from the
// first, make the outline that highlighting draws.
void fill_figure(Presentation& p, std::span<const PixelPos> v, size_t highlighted) {
    p.spans.clear();
    // v must not be empty, and it may view p.vertices, so nothing here may change that vector.
    fill_polygon(p.spans, v, p.target->height, p.fill);
    clear_stroke(p.stroke);
    // The edge is stroked solid whatever the line style, as dashes would leave gaps in the filled
    // figure's rim.
    stroke_path(p, v, true);
    stroke_segment(p.stroke, v.back(), v.front(), pel_brush(p), outline_texture(p, true));
    p.spans.insert(p.spans.end(), p.stroke.on.begin(), p.stroke.on.end());
    Paint paint = fill_paint(p);
    // Declared outside the block because paint keeps its address until paint_spans has run.
    MaskTile tile;
    if (paint.pattern == FillPattern::mask) {
        // fill_paint chooses the mask pattern only when this mask exists, so it can be
        // dereferenced.
        const MaskBitmap& mask = *p.masks[(p.texture.pattern & 7) - 4];
        const Mapping& m = p.target->map;
        tile = MaskTile{.columns = mask.columns,
                        .rows = mask.rows,
                        .on = mask.on.data(),
                        .width_px = pixels_across(m, p.texture.mask_width),
                        .height_px = pixels_up(m, p.texture.mask_height),
                        .mirror_x = p.texture.mask_width < 0,
                        .mirror_y = p.texture.mask_height < 0};
        paint.mask = &tile;
    }
    paint_spans(*p.target, p.spans, paint);
    if (!p.texture.highlight) return;
    const int16_t background = background_value(p);
    const uint8_t edge = background >= 0 ? uint8_t(background) : black_value(p);
    clear_stroke(p.stroke);
    stroke_path(p, v.first(highlighted), true);
    // The edge from the last vertex to the first is highlighted only when every vertex counts.
    // draw_arc passes one fewer for anything but a circle, so the closing edge of an arc stays
    // plain.
    if (highlighted == v.size())
        stroke_segment(p.stroke, v.back(), v.front(), pel_brush(p), outline_texture(p, true));
    paint_spans(*p.target, p.stroke.on, solid_paint(edge));
}

void outline_figure(Presentation& p, std::span<const PixelPos> v, bool closed) {
    clear_stroke(p.stroke);
    stroke_path(p, v, false);
    // A single vertex has already been marked by stroke_path.
    if (closed && v.size() > 1)
        stroke_segment(p.stroke, v.back(), v.front(), pel_brush(p), outline_texture(p, false));
    paint_stroke(p);
}

// The pixels of a curve, for drawing.
void curve_vertices(Presentation& p, const std::vector<CurvePoint>& curve) {
    p.vertices.clear();
    for (const CurvePoint& c : curve) add_vertex(p.vertices, pixel_of_curve(p.target->map, c));
}

CurvePoint curve_point(UnitPos q) {
    return {double(q.x), double(q.y)};
}

// The arc's points: false when there is no arc to draw (collinear points
// make the straight lines through them).
bool arc_curve(Presentation& p, std::span<const UnitPos> points, std::vector<CurvePoint>& curve) {
    const Mapping& m = p.target->map;
    // The larger of the two scales, brought to a common denominator, so that segments are short
    // enough on both axes. At 256 pixels to the unit each way this is 256 / 8192, or 1/32 pixel
    // per coordinate.
    const double px = double(std::max(m.x_num * m.y_den, m.y_num * m.x_den)) /
                      double(render_unit * m.x_den * m.y_den);
    // The number of points picks the curve: two are the ends of a diameter, three an arc, more a
    // spline.
    if (points.size() == 2) {
        circle_on_diameter(curve, curve_point(points[0]), curve_point(points[1]), px);
        return true;
    }
    if (points.size() == 3)
        return arc_through(curve, curve_point(points[0]), curve_point(points[1]),
                           curve_point(points[2]), px);
    std::vector<CurvePoint> through;
    for (UnitPos q : points) through.push_back(curve_point(q));
    spline_through(curve, through, px);
    return true;
}

} // namespace

// The display starts as nominal_black, which lies outside the 16 map addresses, so loading the map
// leaves an empty screen black.
Presentation::Presentation(int32_t width, int32_t height, DefaultMap defaults)
    : display(width, height, display_mapping(width, height), nominal_black), colours(defaults) {}

uint8_t target_value(const Presentation& p, uint8_t index) {
    if (p.target == &p.display) return index;
    // In a definition buffer a colour other than black turns an element on, whatever its address.
    // The range check comes first because nominal_black is 16, one past the last entry.
    return index < map_size && !same_colour(p.colours.entries[index], Rgb{0, 0, 0}) ? 1 : 0;
}

uint8_t drawing_value(const Presentation& p) {
    return target_value(p, p.colours.drawing);
}

int16_t background_value(const Presentation& p) {
    // -1 means no background and cannot be confused with address 0, which is a valid one.
    return p.colours.mode == 2 ? target_value(p, p.colours.background) : int16_t{-1};
}

uint8_t black_value(const Presentation& p) {
    return p.target == &p.display ? nominal_black : 0;
}

void move_point(Presentation& p, UnitPos to) {
    // cursor_follow_point is given only p, so the new point has to be stored first.
    p.point = to;
    if (p.text.move == 0 || p.text.move == 2) cursor_follow_point(p);
}

void draw_point(Presentation& p, UnitPos at) {
    const PixelPos q = pixel_of(p.target->map, at);
    const Brush b = pel_brush(p);
    p.spans.clear();
    // The brush holds offsets from the point's pixel, so the box is the pel's footprint around it.
    fill_box(p.spans, {q.x + b.x0, q.y + b.y0}, {q.x + b.x1, q.y + b.y1});
    paint_spans(*p.target, p.spans, solid_paint(drawing_value(p)));
    move_point(p, at);
}

void draw_line(Presentation& p, UnitPos from, UnitPos to) {
    // Equal ends are kept as two vertices, so a line of no length still strokes one segment.
    const PixelPos v[2] = {pixel_of(p.target->map, from), pixel_of(p.target->map, to)};
    outline_figure(p, v, false);
    move_point(p, to);
}

void draw_arc(Presentation& p, std::span<const UnitPos> points, Fill fill) {
    // The drawing point is not moved by this function, nor by draw_rectangle and draw_polygon;
    // that is left to their callers.
    if (points.size() < 2) return;
    std::vector<CurvePoint> curve;
    // Points on one line enclose nothing, so they are outlined even when a fill is asked for.
    if (!arc_curve(p, points, curve)) {
        p.vertices.clear();
        for (UnitPos q : points) add_vertex(p.vertices, pixel_of(p.target->map, q));
        outline_figure(p, p.vertices, false);
        return;
    }
    curve_vertices(p, curve);
    // A curve that shrinks to one or two pixels has no inside and is outlined instead.
    if (fill == Fill::filled && p.vertices.size() > 2)
        fill_figure(p, p.vertices, p.vertices.size() - (points.size() == 2 ? 0 : 1));
    else
        outline_figure(p, p.vertices, false);
}

void draw_rectangle(Presentation& p, UnitPos origin, UnitPos size, Fill fill) {
    const UnitPos far{origin.x + size.x, origin.y + size.y};
    // The corners go round in order, so negative sizes work too: origin (0, 0) with size (-10, 5)
    // gives (0, 0), (-10, 0), (-10, 5), (0, 5).
    const UnitPos corners[4] = {origin, {far.x, origin.y}, far, {origin.x, far.y}};
    draw_polygon(p, corners, fill);
}

void draw_polygon(Presentation& p, std::span<const UnitPos> vertices, Fill fill) {
    p.vertices.clear();
    for (UnitPos q : vertices) add_vertex(p.vertices, pixel_of(p.target->map, q));
    // The closing edge is implied, so a repeated first vertex is dropped. A rectangle of no
    // height, reduced to a, b, a, becomes the line a, b.
    if (p.vertices.size() > 1 && p.vertices.back() == p.vertices.front()) p.vertices.pop_back();
    if (p.vertices.empty()) return;
    if (fill == Fill::filled)
        fill_figure(p, p.vertices, p.vertices.size());
    else
        outline_figure(p, p.vertices, true);
}

void set_field(Presentation& p, std::optional<UnitArea> field) {
    p.active_field = field;
    // Without a field the drawing point goes to (0, 0).
    move_point(p, field ? field->origin : UnitPos{});
}

void draw_incremental(Presentation& p, UnitPos step, std::span<const uint8_t> moves, Fill fill) {
    const Mapping& m = p.target->map;
    const UnitPos start = p.point;
    std::vector<UnitPos> points{start};
    std::vector<bool> drawn;
    // Both flags live outside the loops, so a 0 that ends one byte makes the first code of the
    // next byte a modifier.
    bool draw = true, modify = false;
    UnitPos at = start;
    for (uint8_t byte : moves)
        for (int shift = 4; shift >= 0; shift -= 2) {
            // Each byte holds three two-bit codes, high pair first, below two ignored bits. With
            // step (32, 32) from (0, 0), byte 0x13 is 1, 0, 3: move to (32, 0), then the 0 makes
            // the 3 a modifier that turns the step into (-32, -32).
            const int nibble = (byte >> shift) & 3;
            if (modify) {
                if (nibble == 0 && fill == Fill::outline) draw = !draw;
                if (nibble & 1) step.x = -step.x;
                if (nibble & 2) step.y = -step.y;
                modify =
                    nibble == 0 && fill == Fill::filled; // a void toggle: the next one modifies
                continue;
            }
            if (nibble == 0) {
                modify = true;
                continue;
            }
            if (nibble & 1) at.x += step.x;
            if (nibble & 2) at.y += step.y;
            // Moves with drawing off are stored too: drawn[i] tells whether the segment from
            // points[i] to points[i + 1] is stroked, so points is always one longer.
            points.push_back(at);
            drawn.push_back(draw);
        }
    if (fill == Fill::filled) {
        draw_polygon(p, points, Fill::filled);
        // A filled figure leaves the drawing point at its start, an outline at the last position
        // reached.
        move_point(p, start);
        return;
    }
    clear_stroke(p.stroke);
    const Brush brush = pel_brush(p);
    const LineTexture texture = outline_texture(p, false);
    for (size_t i = 0; i < drawn.size(); ++i)
        if (drawn[i])
            stroke_segment(p.stroke, pixel_of(m, points[i]), pixel_of(m, points[i + 1]), brush,
                           texture);
    paint_stroke(p);
    move_point(p, at);
}

void set_domain_pel(Presentation& p, UnitPos pel) {
    p.pel_dx = pel.x;
    p.pel_dy = pel.y;
}

void set_texture(Presentation& p, const TextureAttributes& t) {
    p.texture = t;
}

void clear_screen(Presentation& p, uint8_t value) {
    // During a definition this clears the buffer being drawn, not the display.
    fill_canvas(*p.target, value);
}

void reset(Presentation& p, const ResetRequest& r) {
    if (r.domain) set_domain_pel(p, {});
    // The colours are reset before the drawing value is read, so a clear in the same request uses
    // the new drawing colour.
    reset_colour_mode(p.colours, r.colour);
    const uint8_t drawing = drawing_value(p), black = black_value(p);
    switch (r.screen & 7) {
    case 1: clear_screen(p, black); break;
    case 2: clear_screen(p, drawing); break;
    case 5: clear_screen(p, drawing); break;
    case 6: clear_screen(p, drawing); break;
    case 7: clear_screen(p, black); break;
    default: break;
    }
    // The border is chosen apart from the screen: 6 clears the screen to the drawing colour but
    // makes the border black, while 3 and 4 change only the border. It takes map addresses
    // directly, not the on and off values of a definition buffer.
    switch (r.screen & 7) {
    case 3:
    case 6:
    case 7: p.border = nominal_black; break;
    case 4:
    case 5: p.border = p.colours.drawing; break;
    default: break;
    }
    if (r.text) {
        set_text(p, TextAttributes{});
        p.active_field.reset();
        // The cursor goes home last, with default text attributes and no active field in place.
        move_cursor(p, CursorMove::home);
    }
    if (r.blink) p.colours.blinks.clear();
    // This returns the attributes to their defaults; the masks stay defined.
    if (r.texture) p.texture = TextureAttributes{};
    if (r.drcs) p.drcs = {};
}

void non_selective_reset(Presentation& p) {
    set_domain_pel(p, {});
    // Assigned directly, without set_text or a cursor move, so the drawing point stays put. The
    // map's entries, blinks, masks, DRCS characters and display are kept as well.
    p.text = TextAttributes{};
    p.active_field.reset();
    p.texture = TextureAttributes{};
    p.colours.mode = 0;
    p.colours.drawing = 7;
}

std::vector<uint8_t> displayed_rgb(const Presentation& p) {
    const auto colours = displayed_colours(p.colours);
    std::vector<uint8_t> rgb;
    rgb.reserve(p.display.pixels.size() * 3);
    for (uint8_t v : p.display.pixels) {
        // The table has 17 colours, the last for nominal_black; the limit sends a larger value
        // there too.
        const Rgb& c = colours[std::min<size_t>(v, map_size)];
        rgb.push_back(c.red);
        rgb.push_back(c.green);
        rgb.push_back(c.blue);
    }
    return rgb;
}
