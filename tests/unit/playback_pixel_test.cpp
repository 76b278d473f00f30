// Pixels of playback and of the mesh, against the primitives called by hand
// with the screen points worked out from the unit coordinates.
#include "picture/mesh.hpp"
#include "picture/playback.hpp"
#include "test_console.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int draw = 2, mark = 5; // draw colour 2: marks in 2 XOR 7

// The first pixel where the two screens differ, as "x,y: got vs expected".
std::string first_difference(const Screen& got, const Screen& expected) {
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x)
            if (pixel_at(got, x, y) != pixel_at(expected, x, y))
                return std::to_string(x) + "," + std::to_string(y) + ": " +
                       std::to_string(pixel_at(got, x, y)) + " vs " +
                       std::to_string(pixel_at(expected, x, y));
    // Tests compare the result with the empty string, so a failure prints the position and both
    // colours.
    return "";
}

// Plays the script in mode 0 onto a black screen, every line before the
// after boundary.
struct Played {
    TestApp t;
    Screen expected;
    explicit Played(const std::string& script, int16_t arc_mode = 0) : t(Lines{script}) {
        t.app.settings.arc_draw_mode = arc_mode;
        // With the boundary at the last line the whole script takes the draw colour; lines behind
        // a smaller boundary would take the after colour.
        draw_lines(t.in(), 1, t.app.buffer.last_line, {.after_boundary = t.app.buffer.last_line});
    }
    // A line with its end marks, in screen pixels.
    void line(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
        // The marks come after the line, whose end pixels would otherwise cover them.
        gfx_line(expected, x1, y1, x2, y2, draw);
        gfx_pixel(expected, x1, y1, mark);
        gfx_pixel(expected, x2, y2, mark);
    }
    void dot(int16_t x, int16_t y) { line(x, y, x, y); }
};

// At zoom 1 a script step is 2 pixels; unit (0, 0) is pixel (64, 399).
TEST(PlaybackPixels, SetPointAndRelativeLines) {
    // x is 64 + 2 * 10 = 84 and y is 399 - 2 * 10 = 379, as y grows upwards in the script and
    // downwards on the screen. LINER adds each pair to the previous point: 84 + 10 = 94, then 379
    // - 10 = 369.
    Played p("PSETA (10,10) LINER (5,0) (0,5)\n");
    p.dot(84, 379);
    p.line(84, 379, 94, 379);
    p.line(94, 379, 94, 369);
    EXPECT_EQ(first_difference(p.t.app.platform.screen, p.expected), "");
}

TEST(PlaybackPixels, RowOfRectanglesMarksTheFirstCornerOnce) {
    Played p("PSETA (0,0) RECTLA (10,10) (20,30)\n");
    p.dot(64, 399);
    gfx_box(p.expected, 64, 399, 84, 379, draw);
    gfx_pixel(p.expected, 84, 379, mark);
    gfx_pixel(p.expected, 64, 399, mark);
    // The second rectangle starts at the x where the first ended, but on the base line y = 399,
    // and reaches (20,30): 64 + 40 = 104 and 399 - 60 = 339. Its starting corner gets no mark.
    gfx_box(p.expected, 84, 399, 104, 339, draw);
    gfx_pixel(p.expected, 104, 339, mark);
    EXPECT_EQ(first_difference(p.t.app.platform.screen, p.expected), "");
}

TEST(PlaybackPixels, ArcThroughRelativePointsWithGuideLines) {
    // Centre (320, -160) in units, radius 357: pixel (84, 409), radius 22;
    // the points turn clockwise, so the arc runs from the last to the first.
    Played p("SARCL (0,0) (5,5) (10,0)\n");
    // The relative points add up to (0,0), (5,5) and (15,5), which are pixels (64,399), (74,389)
    // and (94,389). At 16 units per pixel the centre is 64 + 320 / 16 = 84 and 399 + 160 / 16 =
    // 409, and the radius 357 / 16 is cut to 22.
    gfx_arc(p.expected, 84, 409, 22, draw, 94, 389, 64, 399);
    p.line(64, 399, 74, 389);
    p.line(74, 389, 94, 389);
    p.dot(94, 389);
    EXPECT_EQ(first_difference(p.t.app.platform.screen, p.expected), "");
}

TEST(PlaybackPixels, ArcModeShowsVertexDotsAndTheChordOfAFilledArc) {
    Played p("SARCFA (0,0) (5,5) (10,0)\n", 1);
    // Centre (160, 0), radius 160: pixel (74, 399), radius 10.
    gfx_arc(p.expected, 74, 399, 10, draw, 84, 399, 64, 399);
    p.dot(64, 399);
    p.dot(74, 389);
    p.dot(84, 399);
    p.line(64, 399, 84, 399);
    EXPECT_EQ(first_difference(p.t.app.platform.screen, p.expected), "");
}

TEST(PlaybackPixels, OnePointArcIsTheCircleOnItsDiameter) {
    Played p("PSETA (0,10) ARCLA (10,10)\n");
    p.dot(64, 379);
    // The current point and the operand are the ends of the diameter, so the centre is halfway, at
    // x = 74. Equal start and end points ask gfx_arc for the full circle.
    gfx_arc(p.expected, 74, 379, 10, draw, 64, 379, 64, 379);
    p.line(64, 379, 84, 379);
    p.dot(84, 379);
    EXPECT_EQ(first_difference(p.t.app.platform.screen, p.expected), "");
}

TEST(PlaybackPixels, CollinearArcPointsGiveStraightSegments) {
    Played p("SARCLA (0,0) (5,0) (10,0)\n", 1);
    // No circle passes through three points on one line, so segments take the arc's place, even in
    // mode 1, which draws no guide lines.
    p.line(64, 399, 74, 399);
    p.line(74, 399, 84, 399);
    p.dot(84, 399);
    EXPECT_EQ(first_difference(p.t.app.platform.screen, p.expected), "");
}

TEST(PlaybackPixels, TextIsOneBoxPerCharacter) {
    // Cells of 204 x 320 units: 12 x 20 pixels, stepping 12 pixels right.
    Played p("PSETA (10,10) TYPE \"AB\n");
    p.dot(84, 379);
    // 204 / 16 is 12.75, cut to 12 for the drawn cell, while the current point moves by the full
    // 204 units per character, 408 for two.
    gfx_box(p.expected, 84, 379, 96, 359, draw);
    gfx_box(p.expected, 96, 379, 108, 359, draw);
    gfx_pixel(p.expected, 84, 379, mark);
    EXPECT_EQ(first_difference(p.t.app.platform.screen, p.expected), "");
    EXPECT_EQ(p.t.app.picture.current_x, 320 + 408);
}

TEST(PlaybackPixels, UpsideDownTextStepsRightButMovesLeft) {
    // The literal is split because B is a hex digit and would be read as part of the escape before
    // it. The two escaped bytes are drawn as one character, so two boxes are expected.
    Played p("TEXT 0,0,2\nPSETA (10,10) TYPE \"\x82\xa0"
             "B\n");
    p.dot(84, 379);
    // With rotation 2 a cell extends 12 pixels left and 20 down from its point. The next cell
    // still begins 12 pixels to the right, at 96, while the current point goes 408 units left.
    gfx_box(p.expected, 84, 379, 72, 399, draw);
    gfx_box(p.expected, 96, 379, 84, 399, draw);
    gfx_pixel(p.expected, 84, 379, mark);
    EXPECT_EQ(first_difference(p.t.app.platform.screen, p.expected), "");
    EXPECT_EQ(p.t.app.picture.current_x, 320 - 408);
}

TEST(PlaybackPixels, AnArcIsTheSameWhicheverWayItsPointsRun) {
    Played forward("SARCLA (0,0) (128,128) (256,0)\n", 1);
    Played backward("SARCLA (256,0) (128,128) (0,0)\n", 1);
    EXPECT_EQ(first_difference(forward.t.app.platform.screen, backward.t.app.platform.screen), "");
    EXPECT_EQ(pixel_at(forward.t.app.platform.screen, 320, 399 - 256),
              mark);                                                 // the middle point, on top
    EXPECT_EQ(pixel_at(forward.t.app.platform.screen, 320, 399), 0); // no guide lines
}

TEST(PlaybackPixels, LinesTakeTheColourOfTheirClass) {
    TestApp t(Lines{"SLINEA (0,10) (10,10)\n*) SLINEA (0,20) (10,20)\nSLINEA (0,30) (10,30)\n"});
    t.app.settings.aid_color = 3;
    t.app.settings.after_color = 1;
    draw_lines(t.in(), 1, 3, {.after_boundary = 2});
    EXPECT_EQ(pixel_at(t.app.platform.screen, 70, 379), 2);
    EXPECT_EQ(pixel_at(t.app.platform.screen, 70, 359), 3);
    EXPECT_EQ(pixel_at(t.app.platform.screen, 70, 339), 1);
    EXPECT_EQ(pixel_at(t.app.platform.screen, 84, 339), 1 ^ 7);
}

TEST(PlaybackPixels, BackColourErasesWithoutMarks) {
    TestApp t(Lines{"SLINEA (0,10) (10,10)\n"});
    t.app.settings.after_color = 7;
    draw_lines(t.in(), 1, 1, {});
    EXPECT_EQ(pixel_at(t.app.platform.screen, 64, 379), 7);
    EXPECT_EQ(pixel_at(t.app.platform.screen, 84, 379), 7);
}

TEST(PlaybackPixels, DrawingStaysInsideTheRedrawRegion) {
    TestApp t(Lines{"SLINEA (-100,-100) (300,300) SRECTLA (-10,-10) (300,300)\n"});
    t.app.graphic.view.redraw_xmin = 100;
    t.app.graphic.view.redraw_xmax = 200;
    draw_lines(t.in(), 1, 1, {});
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x)
            if (x < 100 || x > 200) {
                ASSERT_EQ(pixel_at(t.app.platform.screen, x, y), 0) << x << "," << y;
            }
    // This pixel is on the diagonal, 86 right of 64 and 86 above 399; it shows that the strip
    // itself was drawn.
    EXPECT_NE(pixel_at(t.app.platform.screen, 150, 399 - 86), 0);
    EXPECT_EQ(t.app.platform.screen.clip_xmin, 0);
}

TEST(PlaybackPixels, SearchingDrawsNothing) {
    TestApp t(Lines{"SLINEA (0,10) (10,10) TYPE \"AB\n"});
    find_figure(t.in(), 1, 1, {.search = FigureSearch::first_figure}, t.app.graphic.pending);
    replay_attributes(t.in(), 1, 1);
    Screen black;
    EXPECT_EQ(first_difference(t.app.platform.screen, black), "");
}

struct MeshApp {
    TestApp t;
    MeshApp(int16_t zoom, int16_t back, int16_t mesh) {
        t.app.graphic.view.zoom = zoom;
        t.app.settings.back_color = back;
        t.app.settings.mesh_color = mesh;
        prepare_drawing_area(t.app.platform.screen, t.app.graphic.view, t.app.settings);
    }
    int at(int x, int y) { return pixel_at(t.app.platform.screen, x, y); }
};

TEST(Mesh, CoarseGridOnlyAtZoomOne) {
    MeshApp m(1, 7, 5);
    // Coarse lines stand every 8 steps, which is 16 pixels at zoom 1: 64, 80 across and 399, 383
    // upwards.
    EXPECT_EQ(m.at(64, 200), 5);
    EXPECT_EQ(m.at(80, 200), 5);
    EXPECT_EQ(m.at(66, 200), 7); // no fine mesh: a step is 2 pixels
    EXPECT_EQ(m.at(81, 200), 7);
    EXPECT_EQ(m.at(100, 399), 5);
    EXPECT_EQ(m.at(100, 383), 5);
    EXPECT_EQ(m.at(574, 200), 5); // the last step's line
    EXPECT_EQ(m.at(63, 200), 0);  // outside the drawing area
    EXPECT_EQ(m.t.app.platform.screen.clip_xmin, 0);
}

TEST(Mesh, FineGridAndDoubledCoarseLinesAtZoomTwo) {
    MeshApp m(2, 7, 5);
    // A step is now 4 pixels, so fine lines stand at 68, 72 and so on, and 8 steps put the coarse
    // line at 64 + 32 = 96.
    EXPECT_EQ(m.at(68, 200), 5);
    EXPECT_EQ(m.at(70, 200), 7);
    EXPECT_EQ(m.at(96, 200), 5);
    EXPECT_EQ(m.at(97, 200), 5); // the coarse line beside the fine one
    EXPECT_EQ(m.at(98, 200), 7);
    EXPECT_EQ(m.at(100, 367), 5);
    EXPECT_EQ(m.at(100, 368), 5);
}

TEST(Mesh, NoneColoursLeaveTheAreaOrTheMesh) {
    MeshApp none(1, 8, 5);
    EXPECT_EQ(none.at(70, 200), 0); // not painted
    EXPECT_EQ(none.at(64, 200), 5);
    MeshApp outline_only(0, 7, 8);
    // At zoom 0 a step is one pixel, so the right edge of the unit square, 256 steps away, lies at
    // 64 + 256 = 320.
    EXPECT_EQ(outline_only.at(64, 200), 7);
    EXPECT_EQ(outline_only.at(320, 300), 0); // the unit square's outline in 7 XOR 7
    MeshApp same(0, 3, 3);
    EXPECT_EQ(same.at(64, 200), 3);
    // The outline is the background XOR 7, so it shows even when mesh and background are equal: 3
    // ^ 7 is 4.
    EXPECT_EQ(same.at(320, 300), 4);
}

TEST(Mesh, HalfViewCoversTheWholeUnitSquare) {
    MeshApp m(0, 7, 5);
    // 8 steps are 8 pixels here, so coarse lines fall at 64 + 8 = 72 and 399 - 31 * 8 = 151; the
    // last step is 64 + 255 = 319.
    EXPECT_EQ(m.at(72, 200), 5);
    EXPECT_EQ(m.at(72, 150), 5); // above unit y 6400 (pixel 199)
    EXPECT_EQ(m.at(100, 399 - 248), 5);
    EXPECT_EQ(m.at(319, 300), 5);
}

} // namespace
