/*
 * Draws lines, boxes, arcs and single pixels on fresh screens and compares the set of pixels that
 * are not colour 0 with sets written out by hand, drawn as text grids or taken from an equivalent
 * drawing. Because that comparison ignores which colour was used, a separate test reads colours
 * back. Clipping is checked both with fixed rectangles and with random figures. The arc tests go
 * from single small arcs to every pair of start and end octants.
 */
#include "case_names.hpp"
#include "platform/screen.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pixel = std::pair<int, int>;
using Pixels = std::set<Pixel>;

// Every pixel that is not colour 0.
Pixels lit(const Screen& s) {
    Pixels out;
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x)
            if (pixel_at(s, x, y)) out.insert({x, y});
    return out;
}

// The pixels marked '#' in a grid whose top-left is (x0, y0).
Pixels grid(const std::vector<std::string>& rows, int x0 = 0, int y0 = 0) {
    Pixels out;
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == '#') out.insert({x0 + static_cast<int>(x), y0 + static_cast<int>(y)});
    return out;
}

// A small deterministic generator for the random cases.
struct Lcg {
    // The fixed seed gives the same number sequence in every run, and unsigned overflow wraps by
    // definition.
    uint32_t state = 12345;
    // Both bounds are included and hi must not be below lo. The low 8 bits are dropped because
    // they repeat with short periods in a generator of this kind.
    int next(int lo, int hi) {
        state = state * 1103515245u + 12345u;
        return lo + static_cast<int>((state >> 8) % static_cast<uint32_t>(hi - lo + 1));
    }
};

// The case misses_the_corner follows x + y = -5, so it crosses y 0 at x -5. Its ends lie off
// different sides of the screen, and no single side rules the line out.
struct LineCase {
    const char* name;
    int16_t x1, y1, x2, y2;
    Pixels expected;
};

// What the test list shows of a case.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class LineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineTest, SetsExactlyTheAlgorithmsPixels) {
    const LineCase& c = GetParam();
    Screen s;
    gfx_line(s, c.x1, c.y1, c.x2, c.y2, 5);
    EXPECT_EQ(lit(s), c.expected);
}

Pixels row_run(int x0, int x1, int y) {
    Pixels out;
    for (int x = x0; x <= x1; ++x) out.insert({x, y});
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Gfx, LineTest,
    ::testing::Values(
        LineCase{"single_pixel", 10, 5, 10, 5, {{10, 5}}},
        LineCase{
            "shallow_right_to_left", 5, 0, 0, 2, {{0, 2}, {1, 2}, {2, 1}, {3, 1}, {4, 0}, {5, 0}}},
        LineCase{"steep", 0, 0, 2, 5, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 4}, {2, 5}}},
        LineCase{"diagonal_up", 5, 4, 2, 7, {{2, 7}, {3, 6}, {4, 5}, {5, 4}}},
        LineCase{"vertical", 3, 9, 3, 6, {{3, 6}, {3, 7}, {3, 8}, {3, 9}}},
        LineCase{"horizontal_clamped", -100, 50, 100, 50, row_run(0, 100, 50)},
        LineCase{"horizontal_above_screen", -5, -1, 30, -1, {}},
        LineCase{"horizontal_right_of_screen", 640, 10, 700, 10, {}},
        LineCase{"misses_the_corner", -10, 5, 5, -10, {}},
        LineCase{"wholly_left", -20, 3, -5, 90, {}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(GfxLine, FullDiagonalOfTheScreen) {
    Screen s;
    gfx_line(s, 0, 0, 639, 399, 1);
    Pixels p = lit(s);
    EXPECT_EQ(p.size(), 640u);
    EXPECT_TRUE(p.count({0, 0}));
    EXPECT_TRUE(p.count({639, 399}));
    std::set<int> columns;
    for (auto [x, y] : p) columns.insert(x);
    EXPECT_EQ(columns.size(), 640u); // one pixel per column
}

TEST(GfxLine, ClipsBothEnds) {
    // (-10,-10) meets y 0 at x 3 (10 x 710 / 510 truncated); the far end then
    // meets y 399 at x 560 (from the moved first end).
    Screen s;
    // At the far end 101 x 697 / 500 truncates to 140, and 700 - 140 is 560. Working from the near
    // end instead would give 559.
    gfx_line(s, -10, -10, 700, 500, 1);
    Screen expected;
    gfx_line(expected, 3, 0, 560, 399, 1);
    EXPECT_EQ(lit(s), lit(expected));
    EXPECT_EQ(lit(s).size(), 558u);
}

TEST(GfxLine, WritesTheColourIntoAllPlanes) {
    Screen s;
    // Starting from colour 15 shows that planes are cleared as well as set: 6 is binary 0110, and
    // a line that only set bits would leave 15 behind.
    gfx_box_fill(s, 0, 0, 20, 0, 15);
    gfx_line(s, 2, 0, 9, 0, 6);
    EXPECT_EQ(pixel_at(s, 1, 0), 15);
    EXPECT_EQ(pixel_at(s, 2, 0), 6);
    EXPECT_EQ(pixel_at(s, 9, 0), 6);
    EXPECT_EQ(pixel_at(s, 10, 0), 15);
}

TEST(GfxPrimitives, NeverWriteOutsideTheClipRectangle) {
    Lcg rng;
    for (int round = 0; round < 200; ++round) {
        Screen s;
        auto x0 = static_cast<int16_t>(rng.next(0, 300)),
             y0 = static_cast<int16_t>(rng.next(0, 200));
        auto x1 = static_cast<int16_t>(rng.next(x0, 639)),
             y1 = static_cast<int16_t>(rng.next(y0, 399));
        gfx_set_clip(s, x0, y0, x1, y1);
        // Coordinates reach well past the screen on each side. The order in which a call's
        // arguments are evaluated is unspecified, so the figures may differ between compilers, but
        // the check holds for whichever figures come out.
        auto coord = [&] { return static_cast<int16_t>(rng.next(-800, 1400)); };
        gfx_line(s, coord(), coord(), coord(), coord(), 9);
        gfx_box(s, coord(), coord(), coord(), coord(), 9);
        gfx_box_fill(s, coord(), coord(), coord(), coord(), 9);
        gfx_arc(s, coord(), coord(), static_cast<int16_t>(rng.next(0, 500)), 9, coord(), coord(),
                coord(), coord());
        gfx_pixel(s, coord(), coord(), 9);
        for (auto [x, y] : lit(s)) {
            ASSERT_TRUE(x >= x0 && x <= x1 && y >= y0 && y <= y1)
                << "round " << round << " pixel " << x << "," << y;
        }
    }
}

TEST(GfxPrimitives, LinesInsideTheClipAreWhole) {
    // A clipped line keeps the pixels of the unclipped one inside the clip
    // rectangle, give or take the rounding where it crosses the edge.
    Screen s;
    gfx_set_clip(s, 64, 0, 575, 399);
    gfx_line(s, 0, 10, 639, 10, 3);
    EXPECT_EQ(lit(s), row_run(64, 575, 10));
}

TEST(GfxPixel, SetsOnlyInsideTheClip) {
    Screen s;
    gfx_set_clip(s, 10, 10, 20, 20);
    gfx_pixel(s, 9, 15, 2);
    gfx_pixel(s, 21, 15, 2);
    // Clip bounds are inclusive, so the corner (10,20) is still drawn.
    gfx_pixel(s, 10, 20, 2);
    EXPECT_EQ(lit(s), Pixels({{10, 20}}));
}

TEST(GfxBox, DrawsTheFourEdges) {
    Screen s;
    // The corners are given in reverse, and the inside must stay unlit.
    gfx_box(s, 4, 3, 1, 1, 2);
    EXPECT_EQ(lit(s), grid({
                          "......",
                          ".####.",
                          ".#..#.",
                          ".####.",
                      }));
}

TEST(GfxBoxFill, CornersInAnyOrder) {
    Screen a, b;
    gfx_box_fill(a, 100, 100, 50, 50, 4);
    gfx_box_fill(b, 50, 50, 100, 100, 4);
    EXPECT_EQ(lit(a), lit(b));
    EXPECT_EQ(lit(a).size(), 51u * 51u);
}

TEST(GfxBoxFill, ClampedToTheClip) {
    Screen s;
    gfx_set_clip(s, 10, 10, 12, 11);
    gfx_box_fill(s, 0, 0, 100, 100, 1);
    EXPECT_EQ(lit(s), grid({"###", "###"}, 10, 10));
    Screen outside;
    // These boxes start one pixel beyond the right and bottom edges. Clamping alone would squeeze
    // them onto the edge and light it, so they have to be rejected.
    gfx_set_clip(outside, 10, 10, 12, 11);
    gfx_box_fill(outside, 13, 0, 100, 100, 1);
    gfx_box_fill(outside, 0, 12, 100, 100, 1);
    EXPECT_TRUE(lit(outside).empty());
}

TEST(GfxFrameRect, FillsWithStyleTwoElseOutlines) {
    const Rect r{0, 0, 6, 5};
    Screen fill, outline;
    // The argument after the rectangle is an inset: 2 shrinks (0,0)-(6,5) to (2,2)-(4,3), and 1
    // gives (1,1)-(5,4). The last argument is the style.
    gfx_frame_rect(fill, r, 2, 1, 2);
    gfx_frame_rect(outline, r, 1, 1, 0);
    EXPECT_EQ(lit(fill), grid({
                             ".......",
                             ".......",
                             "..###..",
                             "..###..",
                         }));
    EXPECT_EQ(lit(outline), grid({
                                ".......",
                                ".#####.",
                                ".#...#.",
                                ".#...#.",
                                ".#####.",
                            }));
}

// Arcs: pixel sets worked out from the octant steps by hand.
const Pixels full_circle_r5 = grid({
    ".............",
    "....#####....",
    "...#.....#...",
    "..#.......#..",
    ".#.........#.",
    ".#.........#.",
    ".#.........#.",
    ".#.........#.",
    ".#.........#.",
    "..#.......#..",
    "...#.....#...",
    "....#####....",
});

TEST(GfxArc, StartEqualToEndDrawsTheWholeCircle) {
    Screen s;
    // The start and end points only give directions and need not lie on the circle; (20,6) is 14
    // pixels from the centre of a circle of radius 5.
    gfx_arc(s, 6, 6, 5, 1, 20, 6, 20, 6);
    EXPECT_EQ(lit(s), full_circle_r5);
}

TEST(GfxArc, EndAboveStartInOctantZeroDrawsOnlyThatPiece) {
    Screen s;
    // Within one octant the points' own y values bound the arc: the lit rows run from 6 to 3, both
    // included.
    gfx_arc(s, 9, 9, 8, 1, 29, 6, 29, 3);
    EXPECT_EQ(lit(s), Pixels({{14, 3}, {15, 4}, {16, 5}, {16, 6}}));
}

TEST(GfxArc, EndBelowStartInOctantZeroDrawsAlmostTheWholeCircle) {
    Screen full, s;
    gfx_arc(full, 9, 9, 8, 1, 30, 9, 30, 9);
    gfx_arc(s, 9, 9, 8, 1, 29, 3, 29, 6);
    Pixels expected = lit(full);
    // (15,4) lies between them too but stays lit, being the mirror image of (14,3) across the
    // border with the next octant.
    expected.erase({16, 5}); // strictly between the end and the start
    EXPECT_EQ(lit(s), expected);
    EXPECT_EQ(lit(full).size(), 44u);
}

TEST(GfxArc, RadiusZeroIsOnePixel) {
    Screen s;
    gfx_arc(s, 30, 30, 0, 1, 40, 30, 40, 30);
    EXPECT_EQ(lit(s), Pixels({{30, 30}}));
}

// Counterclockwise angle on the screen (y grows downwards), 0-360 degrees.
double screen_angle(int cx, int cy, int x, int y) {
    // Subtracting y from cy turns the downward axis round, so a point straight above the centre is
    // at 90 degrees.
    double a = std::atan2(cy - y, x - cx) * 180.0 / M_PI;
    return a < 0 ? a + 360 : a;
}

class ArcOctants : public ::testing::TestWithParam<std::pair<int, int>> {};

// From the middle of octant s to the middle of octant e (points on the circle,
// as the comparisons within an octant assume): every pixel lies on
// the counterclockwise way from the start to the end, and the arc with the
// two swapped covers the rest of the circle.
TEST_P(ArcOctants, RunsCounterclockwiseFromStartToEnd) {
    const auto [s_octant, e_octant] = GetParam();
    const int cx = 200, cy = 200, r = 60;
    // Octant 0 gives 22.5 degrees, which at radius 60 rounds to (255,177).
    auto direction = [&](int k) {
        const double a = (22.5 + 45.0 * k) * M_PI / 180.0;
        return Pixel{cx + static_cast<int>(std::lround(r * std::cos(a))),
                     cy - static_cast<int>(std::lround(r * std::sin(a)))};
    };
    const Pixel start = direction(s_octant), end = direction(e_octant);
    Screen arc, back, full;
    auto draw = [&](Screen& s, Pixel from, Pixel to) {
        gfx_arc(s, cx, cy, r, 1, static_cast<int16_t>(from.first),
                static_cast<int16_t>(from.second), static_cast<int16_t>(to.first),
                static_cast<int16_t>(to.second));
    };
    draw(arc, start, end);
    draw(back, end, start);
    draw(full, {cx + 100, cy}, {cx + 100, cy});
    const double from = 22.5 + 45.0 * s_octant;
    // Adding 8 keeps the remainder positive: from octant 6 to octant 1 is 3 steps, or 135 degrees.
    // Equal octants mean the whole circle, not an empty arc.
    double span = 45.0 * ((e_octant - s_octant + 8) % 8);
    if (span == 0) span = 360;
    for (auto [x, y] : lit(arc)) {
        // One pixel is about 1 degree at radius 60, so 2 degrees of slack absorb the rounding. A
        // pixel at -1 stays there instead of becoming 359 and failing the check.
        double along = screen_angle(cx, cy, x, y) - from;
        while (along < -2) along += 360;
        EXPECT_LE(along, span + 2) << x << "," << y;
    }
    // The first check alone would accept an arc that is too short; the union with the swapped arc
    // shows that no pixel is left out.
    Pixels both = lit(arc);
    for (const Pixel& p : lit(back)) both.insert(p);
    EXPECT_EQ(both, lit(full));
}

std::vector<std::pair<int, int>> all_octant_pairs() {
    std::vector<std::pair<int, int>> pairs;
    for (int s = 0; s < 8; ++s)
        for (int e = 0; e < 8; ++e) pairs.push_back({s, e});
    return pairs;
}

INSTANTIATE_TEST_SUITE_P(Gfx, ArcOctants, ::testing::ValuesIn(all_octant_pairs()), PrintedName());

} // namespace
