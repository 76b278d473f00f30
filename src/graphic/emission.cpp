/*
 * Turns a figure's points into the command lines that draw it and inserts them in the buffer.
 * figure_form picks the keyword and layout, point_lines builds the text without touching the
 * buffer, and write_points inserts it line by line. figure_line_count builds the same lines just
 * to count them, so figure_fits can be asked before anything is written. The result depends on the
 * relative, pen and aid settings as well as on the points, so these must not change between the
 * check and the writing.
 */
#include "graphic/emission.hpp"

#include "app.hpp"
#include "dialogs/text_entry.hpp"
#include "graphic/panel.hpp"
#include "picture/rasteriser.hpp"
#include "picture/unit.hpp"

#include <cstdio>

namespace {

// Keywords of the figure kinds 1-7: short and long forms, relative and absolute.
struct FigureKeywords {
    const char* short_relative;
    const char* short_absolute;
    const char* long_relative;
    const char* long_absolute;
    int16_t short_max_points; // the short form takes 2 up to this many points; 0: any
};

// Indexed by tool - 1, so the rows must stay in the order of the tool codes.
constexpr FigureKeywords figure_keywords[] = {
    {"SLINER", "SLINEA", "LINER", "LINEA", 2},   // 1 line
    {"SARCL", "SARCLA", "ARCL", "ARCLA", 3},     // 2 arc outline
    {"SARCF", "SARCFA", "ARCF", "ARCFA", 3},     // 3 arc filled
    {"SRECTL", "SRECTLA", "RECTL", "RECTLA", 2}, // 4 rectangle outline
    {"SRECTF", "SRECTFA", "RECTF", "RECTFA", 2}, // 5 rectangle filled
    {"SPOLYL", "SPOLYLA", "POLYL", "POLYLA", 0}, // 6 polygon outline
    {"SPOLYF", "SPOLYFA", "POLYF", "POLYFA", 0}, // 7 polygon filled
};

constexpr int16_t points_per_line = 8;

// Keeps a difference within 16 bits: 30000 - (-10000) is 40000 and becomes -25536, which a 16-bit
// addition turns back into the same point.
int16_t wrap16(int32_t v) {
    return static_cast<int16_t>(static_cast<uint16_t>(v));
}

void append_point(std::string& line, int16_t x, int16_t y) {
    UnitText xt, yt;
    line += " (";
    line += unit_to_text(xt, x);
    line += ',';
    line += unit_to_text(yt, y);
    line += ')';
}

PointSource source_of(const App& app, std::span<const UnitPoint> points) {
    const EditorState& g = app.graphic;
    return {points.data(),
            static_cast<int16_t>(points.size()),
            g.relative_pen ? PenMove::relative : PenMove::absolute,
            g.aid_mode ? AidLine::on : AidLine::off,
            {app.picture.current_x, app.picture.current_y}};
}

// A lone point is a line's drawing position, unless it is a point list.
FigureForm form_of(const App& app, int16_t tool, int16_t point_count) {
    if (point_count == 1 && tool != 9) tool = 1;
    return figure_form(tool, point_count,
                       app.settings.relative_coords ? Coords::relative : Coords::absolute,
                       app.graphic.relative_pen ? PenMove::relative : PenMove::absolute);
}

} // namespace

// The short form holds all points itself; the long one needs a drawing-position line for point 0.
// With relative coordinates and an absolute pen, a line of two points becomes SLINER with start 0,
// one of three LINER with start 1. A relative pen forces the long form, since the short one has no
// such line.
FigureForm figure_form(int16_t tool, int16_t point_count, Coords coords, PenMove pen) {
    if (tool == 9) return {"POINTA", 0, RectRef::per_point, Coords::absolute};
    if (tool == 10) return {"FIELD", 0, RectRef::first_y, Coords::relative};
    if (tool < 1 || tool > 7) return {};
    const FigureKeywords& k = figure_keywords[tool - 1];
    bool relative = coords == Coords::relative;
    bool fits = point_count >= 2 && (k.short_max_points == 0 || point_count <= k.short_max_points);
    RectRef rect = tool == 4 || tool == 5 ? RectRef::first_y : RectRef::per_point;
    if (fits && pen == PenMove::absolute)
        return {relative ? k.short_relative : k.short_absolute, 0, rect, coords};
    return {relative ? k.long_relative : k.long_absolute, 1, rect, coords};
}

std::vector<std::string> point_lines(const PointSource& s, const FigureForm& form) {
    std::vector<std::string> lines;
    const std::string prefix = s.aid == AidLine::on ? "*) " : "";
    // With start 0 the first point is measured from (0, 0), so even a relative form begins with an
    // absolute position.
    UnitPoint ref{0, 0};
    if (form.start == 1) {
        const UnitPoint& p0 = s.points[0];
        std::string line = prefix;
        if (s.pen == PenMove::relative) {
            line += "PSETR";
            append_point(line, wrap16(p0.x - s.pen_position.x), wrap16(p0.y - s.pen_position.y));
        } else {
            line += "PSETA";
            append_point(line, p0.x, p0.y);
        }
        lines.push_back(line + "\n");
        ref = p0;
    }
    // A lone point ends here with its drawing-position line and no keyword line.
    if (s.count <= form.start) return lines;
    std::string line = prefix + form.keyword;
    for (int16_t i = form.start; i < s.count; ++i) {
        const UnitPoint& p = s.points[i];
        if (form.coords == Coords::relative) {
            append_point(line, wrap16(p.x - ref.x), wrap16(p.y - ref.y));
            ref.x = p.x;
            // With first_y, the points (1000,2000), (1500,2600), (1200,2500) are written as
            // (1000,2000) (500,600) (-300,500): x follows the previous point, y stays tied to the
            // first.
            if (form.rect == RectRef::per_point || i == 0) ref.y = p.y;
        } else {
            append_point(line, p.x, p.y);
        }
        // The count runs from point 0, so after a drawing-position line the keyword line holds
        // seven points, 1 to 7. Later lines carry points without the keyword.
        if ((i + 1) % points_per_line == 0 || i + 1 == s.count) {
            lines.push_back(line + "\n");
            line = prefix;
        }
    }
    return lines;
}

Status write_points(App& app, const FigureForm& form) {
    for (const std::string& line : point_lines(source_of(app, app.graphic.pending.used()), form)) {
        // Lines inserted before a failure stay in the buffer, which is why callers ask figure_fits
        // first.
        if (insert_lines(app.buffer, line) != Status::done) {
            con_putc(app.console, 7);
            return Status::error;
        }
    }
    return Status::done;
}

void emit_figure(App& app, int16_t tool) {
    EditorState& g = app.graphic;
    if (tool == 8) { // text figures are the text entry's
        text_output(app);
        return;
    }
    const FigureForm form = form_of(app, tool, g.pending.point_count);
    if (form.keyword) write_points(app, form);
    point_status(app);
}

int figure_line_count(App& app, int16_t tool, std::span<const UnitPoint> points) {
    if (tool == 8) { // an empty text writes nothing
        const bool text = count_characters(app.graphic.text_store.data()) > 0;
        return text ? text_figure_lines(app, points) : 0;
    }
    const FigureForm form = form_of(app, tool, static_cast<int16_t>(points.size()));
    if (!form.keyword || points.empty()) return 0;
    return static_cast<int>(point_lines(source_of(app, points), form).size());
}

bool figure_fits(App& app, int16_t tool, std::span<const UnitPoint> points, int freed) {
    return app.buffer.last_line - freed + figure_line_count(app, tool, points) <= max_lines;
}

// A rectangle from (1000,2000) to (1500,2600) ends at (1500,2000), a polygon back at its first
// point. An arc of two points ends at the first, one of three at the last.
UnitPoint figure_end_position(int16_t tool, const UnitPoint* points, int16_t count) {
    if (count <= 0) return {};
    const UnitPoint& first = points[0];
    const UnitPoint& last = points[count - 1];
    // A lone point is written as a drawing-position line alone.
    if (count == 1) return first;
    switch (tool) {
    case 1:
    case 9: return last;
    case 2:
    case 3: return count < 3 ? first : last;
    case 4:
    case 5:
    case 10: return {points[1].x, first.y};
    case 6:
    case 7: return first;
    default: return {};
    }
}
