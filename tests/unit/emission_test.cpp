/*
 * Checks the way from a figure's points to the script lines that draw it. One table pins the form
 * chosen for a tool, point count and settings, a second passes such a form on and compares the
 * text, and a third says where the drawing position ends up. The tests with a GraphicRig run the
 * whole path from pending points into the buffer, and the last one holds the line count against
 * the lines produced. Coordinates are in units, 32 to a written step, so 4096 is written as 128.
 */
#include "case_names.hpp"
#include "graphic/model/emission.hpp"
#include "graphic/modes/figure_tools.hpp"
#include "graphic_rig.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using Points = std::vector<UnitPoint>;

// The tool, count, coordinates and pen go into figure_form; the other four fields are the form it
// must return.
struct FormCase {
    int16_t tool, count;
    Coords coords;
    PenMove pen;
    const char* keyword; // nullptr: nothing written
    // Index of the first point on the keyword's line: 0 puts them all there, 1 leaves point 0 to
    // the PSETA or PSETR line before it.
    int16_t start;
    // What a relative y is measured from: the previous point, or with first_y the first point; x
    // goes from the previous point in both.
    RectRef rect;
    // Can differ from the coords asked for: tool 9 is asked for relative and writes absolute, tool
    // 10 the other way round.
    Coords written;
};

// Short names keep a table row to one glance; the tables below depend on them.
constexpr auto R = Coords::relative, A = Coords::absolute;
constexpr auto pen_a = PenMove::absolute, pen_r = PenMove::relative;
constexpr auto per = RectRef::per_point, first_y = RectRef::first_y;

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FormCase; without it a case would be shown as raw bytes.
void PrintTo(const FormCase& c, std::ostream* os) {
    *os << "tool " << c.tool << ", " << c.count << " points"
        << (c.coords == R ? ", relative" : ", absolute")
        << (c.pen == pen_r ? ", relative pen" : "");
}

// The S forms need the absolute pen and a fitting count: two points for a line or rectangle, two
// or three for an arc, while a polygon keeps its S form even at 40 points. A relative pen always
// brings the separate position line, so start becomes 1, except for tools 9 and 10, which ignore
// the pen.
const FormCase form_cases[] = {
    {1, 2, R, pen_a, "SLINER", 0, per, R},      {1, 2, A, pen_a, "SLINEA", 0, per, A},
    {1, 3, R, pen_a, "LINER", 1, per, R},       {1, 2, R, pen_r, "LINER", 1, per, R},
    {1, 1, R, pen_a, "LINER", 1, per, R}, // a lone point: only the drawing position
    {1, 3, A, pen_a, "LINEA", 1, per, A},       {2, 3, R, pen_a, "SARCL", 0, per, R},
    {2, 2, A, pen_a, "SARCLA", 0, per, A},      {2, 4, R, pen_a, "ARCL", 1, per, R},
    {2, 3, A, pen_r, "ARCLA", 1, per, A},       {3, 3, R, pen_a, "SARCF", 0, per, R},
    {3, 3, A, pen_r, "ARCFA", 1, per, A},       {4, 2, R, pen_a, "SRECTL", 0, first_y, R},
    {4, 2, A, pen_a, "SRECTLA", 0, first_y, A}, {4, 3, R, pen_a, "RECTL", 1, first_y, R},
    {4, 2, A, pen_r, "RECTLA", 1, first_y, A},  {5, 2, R, pen_a, "SRECTF", 0, first_y, R},
    {5, 2, R, pen_r, "RECTF", 1, first_y, R},   {6, 40, R, pen_a, "SPOLYL", 0, per, R},
    {6, 3, A, pen_a, "SPOLYLA", 0, per, A},     {6, 3, R, pen_r, "POLYL", 1, per, R},
    {7, 5, A, pen_a, "SPOLYFA", 0, per, A},     {7, 5, A, pen_r, "POLYFA", 1, per, A},
    {9, 3, R, pen_r, "POINTA", 0, per, A},      {10, 2, A, pen_r, "FIELD", 0, first_y, R},
    {0, 2, R, pen_a, nullptr, 0, per, R},       {8, 2, R, pen_a, nullptr, 0, per, R},
};

class FigureForms : public testing::TestWithParam<FormCase> {};

TEST_P(FigureForms, KeywordStartAndReference) {
    const FormCase& c = GetParam();
    FigureForm f = figure_form(static_cast<Tool>(c.tool), c.count, c.coords, c.pen);
    // The rows for tools 0 and 8 end here, so the start, rect and coordinates they list are only
    // fillers.
    if (!c.keyword) {
        EXPECT_EQ(f.keyword, nullptr);
        return;
    }
    ASSERT_NE(f.keyword, nullptr);
    EXPECT_STREQ(f.keyword, c.keyword);
    EXPECT_EQ(f.start, c.start);
    EXPECT_EQ(f.rect, c.rect);
    EXPECT_EQ(f.coords, c.written);
}

INSTANTIATE_TEST_SUITE_P(Emission, FigureForms, testing::ValuesIn(form_cases), PrintedName());

// One figure with its settings, and the exact lines it must give, line ends included.
struct LinesCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* name;
    int16_t tool;
    Points points;
    Coords coords;
    PenMove pen;
    // When on, each line of the figure starts with "*) ", continuation lines too.
    AidLine aid;
    // Counts only with a relative pen, where the first point is written as its distance from here:
    // 256 from 1024 is -768 units, written as -24.
    UnitPoint pen_position;
    Lines lines;
};

// Ten points zig-zagging one step right and one step up or down.
Points zig_zag(int n) {
    // For n = 3 this gives (0,0) (32,32) (64,0), which relative coordinates write as (0,0) (1,1)
    // (1,-1).
    Points p;
    for (int i = 0; i < n; ++i)
        p.push_back({static_cast<int16_t>(32 * i), static_cast<int16_t>(32 * (i % 2))});
    return p;
}

// The polygon rows pin the line break: a line takes eight points and the ninth opens a new one
// that starts with a blank. A point moved to the PSETR line still uses up its place, which is why
// the long form's first line has seven.
const LinesCase lines_cases[] = {
    {"LineTwoPoints",
     1,
     {{4096, 2048}, {4160, 2016}},
     R,
     pen_a,
     AidLine::off,
     {},
     {"SLINER (128,64) (2,-1)\n"}},
    {"LineTwoPointsAbsolute",
     1,
     {{4096, 2048}, {4160, 2016}},
     A,
     pen_a,
     AidLine::off,
     {},
     {"SLINEA (128,64) (130,63)\n"}},
    {"LineThreePoints",
     1,
     {{0, 0}, {32, 0}, {64, 64}},
     R,
     pen_a,
     AidLine::off,
     {},
     {"PSETA (0,0)\n", "LINER (1,0) (1,2)\n"}},
    {"LonePoint", 1, {{256, 8160}}, R, pen_a, AidLine::off, {}, {"PSETA (8,255)\n"}},
    {"LonePointRelativePen",
     1,
     {{256, 8160}},
     R,
     pen_r,
     AidLine::off,
     {1024, 8192},
     {"PSETR (-24,-1)\n"}},
    {"PolygonTenPoints",
     6,
     zig_zag(10),
     R,
     pen_a,
     AidLine::off,
     {},
     {"SPOLYL (0,0) (1,1) (1,-1) (1,1) (1,-1) (1,1) (1,-1) (1,1)\n", " (1,-1) (1,1)\n"}},
    {"PolygonTenPointsAid",
     6,
     zig_zag(10),
     R,
     pen_a,
     AidLine::on,
     {},
     {"*) SPOLYL (0,0) (1,1) (1,-1) (1,1) (1,-1) (1,1) (1,-1) (1,1)\n", "*)  (1,-1) (1,1)\n"}},
    {"PolygonEightPointsOneLine",
     7,
     zig_zag(8),
     A,
     pen_a,
     AidLine::off,
     {},
     {"SPOLYFA (0,0) (1,1) (2,0) (3,1) (4,0) (5,1) (6,0) (7,1)\n"}},
    // The long form's keyword line holds points 1-7, the next line point 8.
    {"PolygonNinePointsRelativePen",
     6,
     zig_zag(9),
     R,
     pen_r,
     AidLine::on,
     {32, 32},
     {"*) PSETR (-1,-1)\n", "*) POLYL (1,1) (1,-1) (1,1) (1,-1) (1,1) (1,-1) (1,1)\n",
      "*)  (1,-1)\n"}},
    {"RectangleCornerAndSize",
     4,
     {{2048, 2048}, {4096, 3072}},
     R,
     pen_a,
     AidLine::off,
     {},
     {"SRECTL (64,64) (64,32)\n"}},
    {"RectangleRelativePen",
     4,
     {{2048, 2048}, {4096, 3072}},
     R,
     pen_r,
     AidLine::off,
     {1024, 1024},
     {"PSETR (32,32)\n", "RECTL (64,32)\n"}},
    {"RectangleRelativePenAbsolute",
     5,
     {{2048, 2048}, {4096, 3072}},
     A,
     pen_r,
     AidLine::off,
     {1024, 1024},
     {"PSETR (32,32)\n", "RECTFA (128,96)\n"}},
    // Later points keep the first point's y as their reference.
    {"RectangleThreePoints",
     4,
     {{0, 0}, {32, 64}, {96, 32}},
     R,
     pen_a,
     AidLine::off,
     {},
     {"PSETA (0,0)\n", "RECTL (1,2) (2,1)\n"}},
    {"ArcThreePoints",
     2,
     {{0, 0}, {256, 256}, {512, 0}},
     R,
     pen_a,
     AidLine::off,
     {},
     {"SARCL (0,0) (8,8) (8,-8)\n"}},
    {"ArcFourPoints",
     3,
     {{0, 0}, {256, 256}, {512, 0}, {544, 32}},
     A,
     pen_a,
     AidLine::off,
     {},
     {"PSETA (0,0)\n", "ARCFA (8,8) (16,0) (17,1)\n"}},
    {"PointListAlwaysAbsolute",
     9,
     {{32, 32}, {64, 64}},
     R,
     pen_r,
     AidLine::off,
     {4096, 4096},
     {"POINTA (1,1) (2,2)\n"}},
    {"FieldAlwaysRelative",
     10,
     {{2048, 2048}, {4096, 3072}},
     A,
     pen_r,
     AidLine::off,
     {},
     {"FIELD (64,64) (64,32)\n"}},
    // Half steps of the 512-step grid.
    {"HalfSteps",
     1,
     {{16, 48}, {0, 0}},
     R,
     pen_a,
     AidLine::off,
     {},
     {"SLINER (0.5,1.5) (-0.5,-1.5)\n"}},
};

class PointLines : public testing::TestWithParam<LinesCase> {};

TEST_P(PointLines, WrittenText) {
    const LinesCase& c = GetParam();
    // Holds a pointer into the case's own points, which outlive it because the parameter lives as
    // long as the test.
    PointSource s{c.points.data(), static_cast<int16_t>(c.points.size()), c.pen, c.aid,
                  c.pen_position};
    // The form must be made for the same count and pen as the source, since both decide whether
    // point 0 gets a line of its own.
    FigureForm form = figure_form(static_cast<Tool>(c.tool), s.count, c.coords, c.pen);
    EXPECT_EQ(point_lines(s, form), c.lines);
}

INSTANTIATE_TEST_SUITE_P(Emission, PointLines, testing::ValuesIn(lines_cases),
                         [](const testing::TestParamInfo<LinesCase>& i) {
                             return std::string(i.param.name);
                         });

// A figure and the position, in units, where the pen is left after it.
struct EndCase {
    int16_t tool;
    Points points;
    UnitPoint end;
};

// Lines and point lists end at their last point and polygons return to their first. Rectangles and
// fields take x from the last point and y from the first, so (64,96) (32,64) ends at (32,96). An
// arc of two points ends where it began, one of three at its last point.
const EndCase end_cases[] = {
    {1, {{0, 0}, {32, 64}, {96, 32}}, {96, 32}},
    {9, {{0, 0}, {32, 64}}, {32, 64}},
    {2, {{0, 0}, {32, 64}}, {0, 0}},
    {3, {{0, 0}, {32, 64}, {96, 32}}, {96, 32}},
    {4, {{0, 0}, {32, 64}}, {32, 0}},
    {5, {{64, 96}, {32, 64}}, {32, 96}},
    {10, {{64, 96}, {32, 64}}, {32, 96}},
    {6, {{64, 96}, {32, 64}, {0, 0}}, {64, 96}},
    {7, {{64, 96}, {32, 64}, {0, 0}}, {64, 96}},
    {4, {{64, 96}}, {64, 96}}, // a lone point stays where its drawing-position line puts it
};

TEST(Emission, DrawingPositionAfterFigure) {
    for (const EndCase& c : end_cases) {
        UnitPoint p = figure_end_position(static_cast<Tool>(c.tool), c.points);
        EXPECT_EQ(p.x, c.end.x) << "tool " << c.tool;
        EXPECT_EQ(p.y, c.end.y) << "tool " << c.tool;
    }
}

// Replaces the pending figure; entries beyond the new count keep their old values, so only the
// count tells which are valid.
void set_points(GraphicRig& r, const Points& points) {
    r.model.pending.point_count = static_cast<int16_t>(points.size());
    for (size_t i = 0; i < points.size(); ++i) r.model.pending.points[i] = points[i];
}

TEST(Emission, FigureGoesAfterTheCurrentLine) {
    GraphicRig r("CAN\nNSR\n");
    r.buffer.current_line = 1;
    set_points(r, {{0, 0}, {32, 0}, {64, 64}});
    r.model.options.relative_pen = true;
    // The pen is one step right of and above the first point (0,0), hence PSETR (-1,-1).
    r.picture.current_x = 32;
    r.picture.current_y = 32;
    emit_figure(r.s, Tool::line);
    EXPECT_EQ(r.lines(), (Lines{"CAN\n", "PSETR (-1,-1)\n", "LINER (1,0) (1,2)\n", "NSR\n"}));
    EXPECT_EQ(r.buffer.current_line, 3);
    EXPECT_TRUE(r.buffer.modified);
    EXPECT_EQ(r.bells(), 0);
}

TEST(Emission, LonePointOfAnyToolButPointListIsADrawingPosition) {
    for (Tool tool : {Tool::arc_outline, Tool::rect_outline, Tool::polygon_outline, Tool::field}) {
        // A fresh rig for each tool, so that the buffer holds that tool's line alone.
        GraphicRig r;
        set_points(r, {{4096, 2048}});
        emit_figure(r.s, tool);
        EXPECT_EQ(r.lines(), Lines{"PSETA (128,64)\n"}) << "tool " << static_cast<int>(tool);
    }
    GraphicRig r;
    set_points(r, {{4096, 2048}});
    emit_figure(r.s, Tool::point_list);
    EXPECT_EQ(r.lines(), Lines{"POINTA (128,64)\n"});
}

// A figure goes in whole or not at all: where its lines do not fit, the
// bell rings and the buffer stays as it was.
TEST(Emission, AFigureThatDoesNotFitWritesNothingAndRingsTheBell) {
    std::string filler;
    // Leaves room for exactly one more line.
    for (int i = 0; i < max_lines - 1; ++i) filler += "CAN\n";
    GraphicRig r(filler);
    set_points(r, zig_zag(10));
    r.model.options.relative_pen = true; // three lines: only the first would fit
    // The polygon needs a PSETR line, a POLYL line with seven points and a line with the last two.
    EXPECT_FALSE(figure_fits(r.s, Tool::polygon_outline, r.model.pending.used()));
    emit_figure(r.s, Tool::polygon_outline);
    EXPECT_EQ(r.buffer.last_line, max_lines - 1);
    EXPECT_EQ(std::string(line_record(r.buffer, max_lines - 1)->view()), "CAN\n");
    // One ring for the whole figure, not one for each line left out.
    EXPECT_EQ(r.bells(), 1);
}

} // namespace

// A figure's lines are counted, before it is written, as many as it writes:
// every tool but text, each coordinate and pen setting, up to two lines of points.
TEST(Emission, LinesAreCountedAsTheyAreWritten) {
    GraphicRig r;
    Points points;
    // Lines break after eight points, so counts from 0 to 17 take in no point, a lone one, full
    // lines and lines just begun.
    for (int16_t i = 0; i < 17; ++i) points.push_back({int16_t(32 * i), int16_t(64 * i)});
    for (int16_t tool = 0; tool <= 10; ++tool) {
        if (static_cast<Tool>(tool) == Tool::text) continue;
        for (int16_t relative = 0; relative <= 1; ++relative)
            for (bool pen : {false, true})
                for (int16_t count = 0; count <= 17; ++count) {
                    r.settings.relative_coords = relative;
                    r.model.options.relative_pen = pen;
                    const std::span<const UnitPoint> used(points.data(), size_t(count));
                    const auto t = static_cast<Tool>(tool);
                    // The count is given neither the points nor the picture, so it has to follow
                    // from tool, settings and number of points alone.
                    EXPECT_EQ(figure_line_count(r.model, r.settings, t, count),
                              static_cast<int>(
                                  figure_lines(r.model, r.settings, r.picture, t, used).size()))
                        << "tool " << tool << ", " << count << " points";
                }
    }
}
