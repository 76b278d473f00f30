/*
 * Runs the search for a script's first figure and checks the vertices it records, the lines it
 * marks and where it leaves the current point. Each script is loaded into its own TestApp, the
 * current point is set, and find_figure then fills the app's pending point list and moves that
 * point as it reads. The results are copied into a Collected, which the table-driven cases compare
 * field by field. Two further tests cover text advance under different TEXT attributes and a
 * figure with more vertices than the list holds.
 */
#include "case_names.hpp"
#include "picture/playback.hpp"
#include "test_console.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct Collected {
    std::vector<std::pair<int, int>> points;
    int x, y;       // current point after the search
    int start, end; // of the figure found; -1 without one
};

// Searches the script for its first figure, from the current point (x0, y0).
Collected collect(TestApp& t, int16_t x0 = 0, int16_t y0 = 0) {
    // The current point has to be set before the search, since relative coordinates and figures
    // without a start of their own begin from it.
    t.app.picture.current_x = x0;
    t.app.picture.current_y = y0;
    PointList& points = t.app.graphic.pending;
    std::optional<FigureHit> hit = find_figure(t.in(), 1, t.app.buffer.last_line,
                                               {.search = FigureSearch::first_figure}, points);
    Collected c{{}, t.app.picture.current_x, t.app.picture.current_y, -1, -1};
    // The current point is reported even without a figure, because commands such as PSETA move it
    // and yield no vertices.
    if (!hit) return c;
    for (UnitPoint q : hit->points) c.points.emplace_back(q.x, q.y);
    c.start = hit->start_line;
    c.end = hit->end_line;
    return c;
}

Collected collect(const std::string& script, int16_t x0 = 0, int16_t y0 = 0) {
    TestApp t(Lines{script});
    return collect(t, x0, y0);
}

using Points = std::vector<std::pair<int, int>>;

// Rectangles leave the current point at the last corner's x and the first vertex's y: RECTF (1,1)
// from (32,32) ends at (64,32). Polygons return to their first vertex. Arcs with fewer than three
// points do so too, and longer ones end at the last point.
struct CollectCase {
    const char* script;
    int16_t x0, y0;
    Points points;
    int x, y;
    int start, end; // 0: not marked by the command; -1: no figure found
};

// What the test list shows of a case.
void PrintTo(const CollectCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.script);
}

class Collecting : public testing::TestWithParam<CollectCase> {};

TEST_P(Collecting, RecordsVerticesAndMovesTheCurrentPoint) {
    const CollectCase& c = GetParam();
    Collected got = collect(c.script, c.x0, c.y0);
    EXPECT_EQ(got.points, c.points) << c.script;
    EXPECT_EQ(got.x, c.x) << c.script;
    EXPECT_EQ(got.y, c.y) << c.script;
    EXPECT_EQ(got.start, c.start) << c.script;
    EXPECT_EQ(got.end, c.end) << c.script;
}

// Script numbers are steps of 32 units.
INSTANTIATE_TEST_SUITE_P(
    Cases, Collecting,
    testing::Values(
        CollectCase{"PSETA (10,10) (20,20)\n", 0, 0, {}, 640, 640, -1, -1},
        CollectCase{"PSETR (1,1) (1,1)\n", 32, 0, {}, 96, 64, -1, -1},
        CollectCase{"POINTA (1,1) (2,2)\n", 0, 0, {{32, 32}, {64, 64}}, 64, 64, 1, 1},
        CollectCase{"POINTR (1,1) (1,1)\n", 0, 0, {{32, 32}, {64, 64}}, 64, 64, 1, 1},
        CollectCase{
            "LINER (5,0) (0,5)\n", 320, 320, {{320, 320}, {480, 320}, {480, 480}}, 480, 480, 0, 1},
        CollectCase{"LINEA (1,1)\n(2,2)\n", 0, 0, {{0, 0}, {32, 32}, {64, 64}}, 64, 64, 0, 2},
        CollectCase{
            "SLINER (10,10) (5,0) (20,20) (0,5)\n", 0, 0, {{640, 640}, {640, 800}}, 640, 800, 1, 1},
        CollectCase{"SLINEA (1,1)\n(2,2)\n", 0, 0, {{32, 32}, {64, 64}}, 64, 64, 1, 2},
        CollectCase{"SLINEA (1,1) LINEA\n", 0, 0, {{32, 32}}, 32, 32, 1, 1},
        CollectCase{
            "RECTLA (10,10) (20,30)\n", 0, 0, {{0, 0}, {320, 320}, {640, 960}}, 640, 0, 0, 1},
        CollectCase{"RECTF (1,1)\n", 32, 32, {{32, 32}, {64, 64}}, 64, 32, 0, 1},
        CollectCase{"SRECTL (1,1) (2,2)\n", 0, 0, {{32, 32}, {96, 96}}, 96, 32, 1, 1},
        CollectCase{"SRECTFA (1,1) (2,2)\n", 0, 0, {{32, 32}, {64, 64}}, 64, 32, 1, 1},
        CollectCase{"FIELD (1,1) (2,2)\n", 0, 0, {{32, 32}, {96, 96}}, 96, 32, 1, 1},
        CollectCase{"POLYLA (10,0) (10,10)\n", 0, 0, {{0, 0}, {320, 0}, {320, 320}}, 0, 0, 0, 1},
        CollectCase{"POLYF (1,0) (0,1)\n", 32, 0, {{32, 0}, {64, 0}, {64, 32}}, 32, 0, 0, 1},
        CollectCase{
            "SPOLYL (1,1) (1,0) (0,1)\n", 0, 0, {{32, 32}, {64, 32}, {64, 64}}, 32, 32, 1, 1},
        CollectCase{"SPOLYFA NSR\n", 5, 5, {}, 5, 5, -1, -1},
        CollectCase{"ARCLA (10,10)\n", 0, 0, {{0, 0}, {320, 320}}, 0, 0, 0, 1},
        CollectCase{"ARCL (1,1) (1,1)\n", 0, 0, {{0, 0}, {32, 32}, {64, 64}}, 64, 64, 0, 1},
        CollectCase{
            "ARCF (1,1) (1,1) (1,1)\n", 0, 0, {{0, 0}, {32, 32}, {64, 64}, {96, 96}}, 96, 96, 0, 1},
        CollectCase{
            "SARCL (0,0) (5,5) (10,0)\n", 7, 7, {{0, 0}, {160, 160}, {480, 160}}, 480, 160, 1, 1},
        CollectCase{"SARCLA (0,0) (5,5)\n", 7, 7, {{0, 0}, {160, 160}}, 0, 0, 1, 1},
        CollectCase{"SARCFA (1,1)\n", 7, 7, {{32, 32}}, 32, 32, 1, 1},
        CollectCase{"LINEA LINEA\n", 3, 4, {{3, 4}}, 3, 4, 0, 0},
        CollectCase{"TYPE \"AB\n", 0, 0, {{0, 0}, {204, 320}}, 408, 0, 0, 1},
        CollectCase{"TYPE \"AB\"\n", 0, 0, {{0, 0}, {204, 320}}, 612, 0, 0, 1},
        CollectCase{"TYPE \"\x82\xa0\x82\xa2\n", 10, 0, {{10, 0}, {214, 320}}, 418, 0, 0, 1},
        CollectCase{"TYPE NSR\n", 0, 0, {}, 0, 0, -1, -1}),
    PrintedName());

TEST(Collecting, TextMovesAlongItsPathBySpacedCells) {
    struct Case {
        const char* attributes; // TEXT spacing, path, rotation
        int x, y;
    };
    // Three cells of 204 give 612. Spacing 1 widens the step to 255 and spacing 2 to 306, while 3
    // acts like 0. Paths 2 and 3 step by the height, 3 x 320 = 960, and rotation 1 swaps the two
    // sizes. Path 7 does not move at all.
    const Case cases[] = {
        {"TEXT 0,0,0\n", 612, 0},  {"TEXT 1,0,0\n", 765, 0}, {"TEXT 2,0,0\n", 918, 0},
        {"TEXT 0,1,0\n", -612, 0}, {"TEXT 0,2,0\n", 0, 960}, {"TEXT 0,3,0\n", 0, -960},
        {"TEXT 0,2,1\n", 0, 612},  {"TEXT 0,0,1\n", 960, 0}, {"TEXT 3,0,0\n", 612, 0},
        {"TEXT 0,7,0\n", 0, 0},
    };
    for (const Case& c : cases) {
        TestApp t(Lines{std::string(c.attributes) + "TYPE \"ABC\n"});
        Collected got = collect(t);
        EXPECT_EQ(got.x, c.x) << c.attributes;
        EXPECT_EQ(got.y, c.y) << c.attributes;
        EXPECT_STREQ(t.app.graphic.text_store.data(), "ABC");
    }
}

TEST(Collecting, APointListNeverOverflows) {
    std::string script = "LINER";
    // Forty pairs to a line make 125 script lines.
    for (int i = 0; i < 5000; ++i) script += i % 40 == 39 ? " (1,0)\n" : " (1,0)";
    Collected got = collect(script + "\n");
    EXPECT_EQ(got.points.size(), 512u);
    // The starting point takes the first of the 512 places, so the last one kept is the 511th
    // step.
    EXPECT_EQ(got.points.back(), (std::pair<int, int>{511 * 32, 0}));
    // 160000 wraps in 16 bits to 28928; the search reads on to the last pair although the list is
    // full.
    EXPECT_EQ(got.x, static_cast<int16_t>(5000 * 32)); // the current point moves on
    EXPECT_EQ(got.end, 125);
}

} // namespace
