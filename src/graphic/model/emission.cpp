/*
 * Turns a figure's points into script text. figure_form takes the keyword and the way the points
 * follow it from the tool's table row, and point_lines writes that form out. figure_line_count
 * steps through the same breaks without building text, so both rest on form_of and ends_line and
 * must keep sharing them. figure_lines gathers the options, the coordinate setting and the drawing
 * position for point_lines. Text figures take another path, through start_in_box, pseta_line and
 * type_line.
 */
#include "graphic/model/emission.hpp"

#include "core/settings.hpp"
#include "graphic/model/model.hpp"
#include "picture/picture_state.hpp"
#include "picture/unit.hpp"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int16_t points_per_line = 8;

// Whether point_lines ends a line after point i of count.
bool ends_line(int16_t i, int16_t count) {
    // Counts by index in the figure, not by points on the line: from start 0 the first line takes
    // points 0 to 7, from start 1 only points 1 to 7. The second test closes a last line that is
    // not full.
    return (i + 1) % points_per_line == 0 || i + 1 == count;
}

// Keeps the low 16 bits, so a step too wide for int16_t wraps: 30000 - (-10000) = 40000 becomes
// -25536.
int16_t wrap16(int32_t v) {
    return static_cast<int16_t>(static_cast<uint16_t>(v));
}

// The leading space parts the point from the keyword or the point before it, so a continuation
// line needs no separator of its own.
void append_point(std::string& line, int16_t x, int16_t y) {
    UnitText xt, yt;
    line += " (";
    line += unit_to_text(xt, x);
    line += ',';
    line += unit_to_text(yt, y);
    line += ')';
}

enum class Pick { smaller, larger };

// Where the text starts in the box of two points, and whether the field's
// width runs along y, for each character rotation: the text drawn from the
// start point fills the box.
struct BoxCorner {
    Pick x, y;
    bool turned;
};
// Indexed by the rotation, so the order of the rows matters.
constexpr BoxCorner box_corners[] = {
    {Pick::smaller, Pick::smaller, false}, // upright
    {Pick::larger, Pick::smaller, true},   // facing left
    {Pick::larger, Pick::larger, false},   // upside down
    {Pick::smaller, Pick::larger, true},   // facing right (the rasteriser's default too)
};

int16_t pick(Pick which, int16_t a, int16_t b) {
    return which == Pick::smaller ? std::min(a, b) : std::max(a, b);
}

} // namespace

FigureForm figure_form(Tool tool, int16_t point_count, Coords coords, PenMove pen) {
    const ToolRow& t = tool_row(tool);
    // The default form has a null keyword, which callers test before they write anything.
    if (!t.short_relative) return {};
    // The tool's own coordinates override the caller's, and the form carries the outcome so that
    // the points match the keyword.
    if (t.coords != ForcedCoords::none)
        coords = t.coords == ForcedCoords::relative ? Coords::relative : Coords::absolute;
    const bool relative = coords == Coords::relative;
    const RectRef rect = t.box_operands ? RectRef::first_y : RectRef::per_point;
    // A short_most of 0 sets no upper limit.
    const bool fits = point_count >= 2 && (t.short_most == 0 || point_count <= t.short_most);
    // Start 0 makes point 0 the first operand. A relative pen rules this out unless the tool is
    // always short, because point 0 then has to go into a PSETR line.
    if (t.always_short || (fits && pen == PenMove::absolute))
        return {relative ? t.short_relative : t.short_absolute, 0, rect, coords};
    return {relative ? t.long_relative : t.long_absolute, 1, rect, coords};
}

std::vector<std::string> point_lines(const PointSource& s, const FigureForm& form) {
    std::vector<std::string> lines;
    const std::string prefix = s.aid == AidLine::on ? "*) " : "";
    UnitPoint ref{0, 0};
    // Point 0 is read before count is looked at, so a long form needs at least one point.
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
    // A lone point in a long form is done with its drawing-position line; a keyword without
    // operands is not written.
    if (s.count <= form.start) return lines;
    std::string line = prefix + form.keyword;
    for (int16_t i = form.start; i < s.count; ++i) {
        const UnitPoint& p = s.points[i];
        // In a short form ref is still the origin at point 0, so units (100,200), (150,260) come
        // out as (100,200) and (50,60).
        if (form.coords == Coords::relative) {
            append_point(line, wrap16(p.x - ref.x), wrap16(p.y - ref.y));
            ref.x = p.x;
            // With first_y the reference y stays that of point 0: y values 200, 260, 300 give
            // steps 60 and 100, not 60 and 40.
            if (form.rect == RectRef::per_point || i == 0) ref.y = p.y;
        } else {
            append_point(line, p.x, p.y);
        }
        if (ends_line(i, s.count)) {
            line += '\n';
            lines.push_back(std::move(line));
            // Gives the moved-from string a value again; later lines carry the aid prefix but no
            // keyword.
            line = prefix;
        }
    }
    return lines;
}

namespace {

// The form a figure of the tool with count points is written in.
FigureForm form_of(const GraphicModel& model, const Settings& settings, Tool tool, int16_t count) {
    // A lone point is a line's drawing position, unless it is a point list.
    if (count == 1 && tool != Tool::point_list) tool = Tool::line;
    const PenMove pen = model.options.relative_pen ? PenMove::relative : PenMove::absolute;
    return figure_form(tool, count, settings.relative_coords ? Coords::relative : Coords::absolute,
                       pen);
}

} // namespace

std::vector<std::string> figure_lines(const GraphicModel& model, const Settings& settings,
                                      const PictureState& picture, Tool tool,
                                      std::span<const UnitPoint> points) {
    const auto count = static_cast<int16_t>(points.size());
    const FigureForm form = form_of(model, settings, tool, count);
    // The empty test also keeps point_lines from reading a point 0 that is not there.
    if (!form.keyword || points.empty()) return {};
    const PointSource source{points.data(),
                             count,
                             model.options.relative_pen ? PenMove::relative : PenMove::absolute,
                             model.options.aid ? AidLine::on : AidLine::off,
                             {picture.current_x, picture.current_y}};
    return point_lines(source, form);
}

int figure_line_count(const GraphicModel& model, const Settings& settings, Tool tool,
                      int16_t point_count) {
    const FigureForm form = form_of(model, settings, tool, point_count);
    if (!form.keyword || point_count == 0) return 0;
    // Ten points in a long form make 3 lines: the drawing position, points 1 to 7, and points 8
    // and 9.
    int lines = form.start == 1 ? 1 : 0;
    for (int16_t i = form.start; i < point_count; ++i) lines += ends_line(i, point_count);
    return lines;
}

UnitPoint start_in_box(UnitPoint& start, UnitPoint& end, uint8_t rotation) {
    // Rotations above 3 use the last row.
    const BoxCorner& corner = box_corners[std::min<uint8_t>(rotation, 3)];
    const auto dx = static_cast<int16_t>(std::abs(end.x - start.x));
    const auto dy = static_cast<int16_t>(std::abs(end.y - start.y));
    const auto flip = [](Pick p) { return p == Pick::smaller ? Pick::larger : Pick::smaller; };
    // Both corners are worked out before start and end are overwritten. Rotation 1 with (10,50)
    // and (40,30) gives start (40,30), end (10,50) and, being turned, the field {20,30}.
    const UnitPoint first{pick(corner.x, start.x, end.x), pick(corner.y, start.y, end.y)};
    const UnitPoint second{pick(flip(corner.x), start.x, end.x),
                           pick(flip(corner.y), start.y, end.y)};
    start = first;
    end = second;
    return corner.turned ? UnitPoint{dy, dx} : UnitPoint{dx, dy};
}

// Always absolute and without the aid prefix; the options are not consulted.
std::string pseta_line(UnitPoint point) {
    std::string line = "PSETA";
    append_point(line, point.x, point.y);
    return line + "\n";
}

std::string type_line(const char* text) {
    return std::string("TYPE \"") + text + "\n";
}
