#include "graphic/block.hpp"
#include "graphic/figure_tools.hpp"
#include "graphic/pick.hpp"
#include "graphic/point_edit.hpp"
#include "graphic/points.hpp"
#include "test_console.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
using XY = std::pair<int, int>;
using Points = std::vector<XY>;

XY xy(UnitPoint p) {
    return {p.x, p.y};
}

struct CollinearCase {
    UnitPoint m, a, b;
    int16_t tolerance;
    bool expected;
};

const CollinearCase collinear_cases[] = {
    {{32, 0}, {0, 0}, {64, 0}, 1, true},
    {{96, 0}, {0, 0}, {64, 0}, 1, false},    // beyond the end point
    {{-32, 0}, {0, 0}, {64, 0}, 1, false},   // before the start point
    {{32, 16}, {0, 0}, {64, 0}, 32, false},  // outside the span on y, whatever the tolerance
    {{0, 0}, {0, 0}, {0, 0}, 1, true},       // end points on one place
    {{32, 1}, {0, 0}, {64, 1}, 1, true},     // 0.5 from the line
    {{32, 32}, {0, 0}, {64, 64}, 1, true},   // on the diagonal
    {{32, 0}, {0, 0}, {64, 64}, 1, false},   // 22.6 away
    {{32, 0}, {0, 0}, {64, 64}, 32, true},   // within one grid step
    {{64, 32}, {0, 0}, {128, 64}, 1, true},  // exactly on a slanted line
    {{64, 33}, {0, 0}, {128, 64}, 1, true},  // 0.89 away
    {{64, 34}, {0, 0}, {128, 64}, 1, false}, // 1.79 away
};

TEST(Points, CollinearityTest) {
    for (const CollinearCase& c : collinear_cases)
        EXPECT_EQ(collinear(c.m, c.a, c.b, c.tolerance), c.expected)
            << "m (" << c.m.x << "," << c.m.y << ") a (" << c.a.x << "," << c.a.y << ") b ("
            << c.b.x << "," << c.b.y << ") t " << c.tolerance;
}

TEST(Ellipse, CornersOfTheSpecimenBox) {
    std::vector<UnitPoint> corners = ellipse_corners({0, 0}, {2048, 2048}, -32);
    ASSERT_EQ(corners.size(), 24u);
    EXPECT_EQ(xy(corners[0]), XY(2048, 1024));
    // 15 degrees: 1024 cos + 1024 = 2013.1, 1024 sin + 1024 = 1289.0, then snapped.
    EXPECT_EQ(xy(corners[1]), XY(1984, 1280));
    EXPECT_EQ(xy(corners[6]), XY(1024, 2048));
    EXPECT_EQ(xy(corners[12]), XY(0, 1024));
    for (UnitPoint p : corners) {
        EXPECT_EQ(p.x % 32, 0);
        EXPECT_EQ(p.y % 32, 0);
    }
}

TEST(Ellipse, CornerCountFollowsTheLargerRadius) {
    struct Case {
        UnitPoint a, b;
        size_t most; // before dropping points on a straight run
    } cases[] = {
        {{0, 0}, {8160, 8160}, 48}, // radius 4080: step 0, raised to 1
        {{0, 0}, {2048, 4096}, 48}, // radius 2048: step 1
        {{0, 0}, {1366, 1000}, 24}, // radius 683: step 2
        {{0, 0}, {1364, 1000}, 16}, // radius 682: step 3
    };
    for (const Case& c : cases) {
        std::vector<UnitPoint> corners = ellipse_corners(c.a, c.b, -4);
        EXPECT_LE(corners.size(), c.most);
        EXPECT_GT(corners.size(), c.most - 4);
        for (UnitPoint p : corners) EXPECT_EQ(p.x % 4 + p.y % 4, 0);
    }
}

TEST(Ellipse, CoincidingCornersGiveNone) {
    EXPECT_TRUE(ellipse_corners({64, 64}, {64, 64}, -32).empty());
    // One radius left: a flat ellipse still has corners.
    EXPECT_FALSE(ellipse_corners({64, 0}, {64, 1024}, -32).empty());
}

// Graphic-mode state driven through the tool operations, without a window.
struct Tools {
    TestApp t;
    App& app = t.app;
    EditorState& g = app.graphic;

    void click(int x, int y) {
        g.cursor_x = static_cast<int16_t>(x);
        g.cursor_y = static_cast<int16_t>(y);
        add_point(app);
    }
    Points pending() const {
        Points out;
        for (int i = 0; i < g.pending.point_count; ++i) out.push_back(xy(g.pending.points[i]));
        return out;
    }
    Lines lines() {
        Lines out;
        for (int16_t n = 1; n <= app.buffer.last_line; ++n)
            out.emplace_back(line_record(app.buffer, n)->view());
        return out;
    }
    std::string bells() {
        std::string out = t.take_output(), bells;
        for (char c : out)
            if (c == 7) bells += c;
        return bells;
    }
};

TEST(Points, MergingCollinearPoints) {
    Tools merged;
    for (int x : {0, 32, 64}) merged.click(x, 0);
    EXPECT_EQ(merged.pending(), (Points{{0, 0}, {64, 0}}));

    Tools kept;
    kept.g.merge_points = 0;
    for (int x : {0, 32, 64}) kept.click(x, 0);
    EXPECT_EQ(kept.pending(), (Points{{0, 0}, {32, 0}, {64, 0}}));
}

TEST(Points, RefusedPoints) {
    Tools s;
    s.click(32, 32);
    s.click(32, 32); // the same grid point twice
    EXPECT_EQ(s.g.pending.point_count, 1);
    for (auto [x, y] : {XY{8192, 0}, {0, 8192}, {-32, 0}, {0, -32}}) s.click(x, y);
    EXPECT_EQ(s.pending(), (Points{{32, 32}}));

    // Before a point: its neighbour after the insert position counts too.
    previous_point(s.app);
    s.click(32, 32);
    EXPECT_EQ(s.g.pending.point_count, 1);
}

TEST(Points, The513thPointIsRefused) {
    Tools s;
    s.g.merge_points = 0;
    for (int i = 0; i < 513; ++i) s.click(32 * (i % 256), 32 * (i / 256));
    EXPECT_EQ(s.g.pending.point_count, 512);
    EXPECT_EQ(s.g.pending.insert_index, 512);
    EXPECT_EQ(xy(s.g.pending.points[511]), XY(8160, 32));
}

TEST(Points, RectangleAndArcKeepTheirPointCount) {
    Tools box;
    tool_key(box.app, tool_rect_outline); // selects the tool and rectangle mode
    ASSERT_EQ(box.g.rect_mode, 1);
    box.click(0, 0);
    box.click(64, 64);
    box.click(128, 32); // replaces the second corner
    EXPECT_EQ(box.pending(), (Points{{0, 0}, {128, 32}}));

    Tools arc;
    tool_key(arc.app, tool_arc_outline);
    for (int x : {0, 64, 128, 256}) arc.click(x, x == 64 ? 64 : 0);
    EXPECT_EQ(arc.pending(), (Points{{0, 0}, {64, 64}, {256, 0}}));
    EXPECT_EQ(arc.g.pending.insert_index, 3);
}

TEST(Points, DelClearsAndDelAgainRestores) {
    Tools s;
    for (int x : {0, 64, 96}) s.click(x, x == 64 ? 64 : 0);
    del_command(s.app);
    EXPECT_EQ(s.g.pending.point_count, 0);
    EXPECT_EQ(s.g.undo_count, 3);
    del_command(s.app);
    EXPECT_EQ(s.pending(), (Points{{0, 0}, {64, 64}, {96, 0}}));
    EXPECT_EQ(s.g.pending.insert_index, 3);
}

TEST(Points, StepThroughPointsAndInsertBetween) {
    Tools s;
    s.click(0, 0);
    s.click(64, 64);
    s.click(128, 0);
    previous_point(s.app);
    previous_point(s.app);
    EXPECT_EQ(s.g.pending.insert_index, 1);
    EXPECT_EQ(s.g.cursor_x, 0); // the cursor jumps onto the point before
    s.click(32, 96);
    EXPECT_EQ(s.pending(), (Points{{0, 0}, {32, 96}, {64, 64}, {128, 0}}));
    next_point(s.app);
    next_point(s.app);
    next_point(s.app); // stops at the end
    EXPECT_EQ(s.g.pending.insert_index, 4);
    undo_command(s.app); // BS takes back the point before the insert position
    EXPECT_EQ(s.pending(), (Points{{0, 0}, {32, 96}, {64, 64}}));
}

TEST(PointEdit, DragVertexEdgeAndCancel) {
    Tools s;
    s.click(0, 0);
    s.click(256, 0);
    s.click(256, 256);
    s.g.point_edit = 1;

    // A click beside the middle of the first edge, then elsewhere: a new vertex.
    s.g.cursor_x = 128;
    s.g.cursor_y = 0;
    edit_click(s.app);
    EXPECT_EQ(s.g.dragging, 1);
    s.g.cursor_x = 128;
    s.g.cursor_y = 64;
    edit_click(s.app);
    EXPECT_EQ(s.pending(), (Points{{0, 0}, {128, 64}, {256, 0}, {256, 256}}));
    EXPECT_EQ(s.g.dragging, 0);

    // Within one step of a vertex: it is moved.
    s.g.cursor_x = 288;
    s.g.cursor_y = 224;
    edit_click(s.app);
    ASSERT_EQ(s.g.dragging, 1);
    EXPECT_EQ(s.g.pending.insert_index, 4);
    s.g.cursor_x = 320;
    s.g.cursor_y = 320;
    edit_click(s.app);
    EXPECT_EQ(xy(s.g.pending.points[3]), XY(320, 320));

    // BS while dragging puts the vertex back and the cursor on it.
    s.g.cursor_x = 0;
    s.g.cursor_y = 0;
    edit_click(s.app);
    ASSERT_EQ(s.g.dragging, 1);
    s.g.cursor_x = 512;
    undo_command(s.app);
    EXPECT_EQ(s.g.dragging, 0);
    EXPECT_EQ(xy(s.g.pending.points[0]), XY(0, 0));
    EXPECT_EQ(s.g.cursor_x, 0);

    // BS in point-edit mode takes back the point under the cursor.
    s.g.cursor_x = 128;
    s.g.cursor_y = 64;
    undo_command(s.app);
    EXPECT_EQ(s.pending(), (Points{{0, 0}, {256, 0}, {320, 320}}));
    s.g.cursor_x = 4096;
    undo_command(s.app); // nothing there
    EXPECT_EQ(s.g.pending.point_count, 3);
}

// Whatever clears the points while a vertex is dragged ends the drag: no
// index is left pointing into points that are gone, for the keys that would
// put the dragged vertex back.
TEST(PointEdit, ClearingThePointsEndsTheDrag) {
    using Operation = void (*)(App&);
    const std::pair<const char*, Operation> clears[] = {
        {"J with three points", block_command},
        {"cleared", clear_points},
        {"dropped", drop_points},
    };
    const std::pair<const char*, Operation> afterwards[] = {
        {"DEL or E", del_command},
        {"BS or right click", undo_command},
        {"a tool key", [](App& app) { tool_key(app, tool_line); }},
        {"S", pick_key},
    };
    for (const auto& [cleared_by, clear] : clears)
        for (const auto& [then, key] : afterwards) {
            Tools s;
            for (int x : {0, 256, 512}) s.click(x, x == 256 ? 256 : 0);
            s.g.point_edit = 1;
            edit_click(s.app); // the cursor is on the last vertex
            ASSERT_EQ(s.g.dragging, 1);
            clear(s.app);
            EXPECT_EQ(s.g.dragging, 0) << cleared_by;
            key(s.app);
            EXPECT_EQ(s.g.pending.point_count, 0) << cleared_by << ", then " << then;
            EXPECT_EQ(s.g.pending.insert_index, 0) << cleared_by << ", then " << then;
            EXPECT_EQ(s.app.buffer.last_line, 0) << cleared_by << ", then " << then;
        }
}

TEST(PointEdit, RepeatedClicksCycleThroughCoincidingPoints) {
    Tools s;
    s.g.merge_points = 0;
    s.click(0, 0);
    s.click(256, 0);
    s.click(0, 0); // the polygon returns to its start
    s.g.point_edit = 1;
    s.g.pending.insert_index = 0;
    s.g.cursor_x = 0;
    s.g.cursor_y = 0;
    edit_click(s.app);
    EXPECT_EQ(s.g.pending.insert_index, 1);
    cancel_drag(s.app);
    edit_click(s.app);
    EXPECT_EQ(s.g.pending.insert_index, 3);
}

TEST(Tools, LineKeyWritesMovesThePenAndClears) {
    Tools s;
    s.click(0, 0);
    s.click(64, 32);
    s.click(128, 128);
    tool_key(s.app, tool_line);
    EXPECT_EQ(s.lines(), (Lines{"PSETA (0,0)\n", "LINER (2,1) (2,3)\n"}));
    EXPECT_EQ(s.g.pending.point_count, 0);
    EXPECT_EQ(s.g.tool, tool_line);
    EXPECT_EQ(s.g.figure_colour, s.app.settings.draw_color);
    EXPECT_EQ(s.app.picture.current_x, 128);
    EXPECT_EQ(s.app.picture.current_y, 128);

    // Space finishes with the current tool and leaves the drawing position.
    s.click(256, 0);
    s.click(512, 0);
    space_key(s.app);
    EXPECT_EQ(s.lines().back(), "SLINER (8,0) (8,0)\n");
    EXPECT_EQ(s.app.picture.current_x, 128);
}

TEST(Tools, WithoutPointsAToolKeyOnlySelects) {
    Tools s;
    tool_key(s.app, tool_polygon_filled);
    EXPECT_EQ(s.g.tool, tool_polygon_filled);
    EXPECT_EQ(s.app.buffer.last_line, 0);
    space_key(s.app); // nothing pending: nothing written
    EXPECT_EQ(s.app.buffer.last_line, 0);
}

TEST(Tools, AidFigureIsDrawnInTheAidColour) {
    Tools s;
    s.g.aid_mode = 1;
    s.click(0, 0);
    s.click(64, 0);
    tool_key(s.app, tool_polygon_outline);
    EXPECT_EQ(s.lines(), Lines{"*) SPOLYL (0,0) (2,0)\n"});
    EXPECT_EQ(s.g.figure_colour, s.app.settings.aid_color);
}

// A figure goes into the buffer whole or not at all: where its lines do not
// all fit, the bell rings and the points stay pending for another try.
TEST(Tools, AFigureThatDoesNotFitWritesNothingAndKeepsItsPoints) {
    struct Case {
        const char* what;
        int free_lines;
        int points;
        int16_t tool;
        bool written;
    } cases[] = {
        {"a line of three points (two lines), one line free", 1, 3, tool_line, false},
        {"a filled polygon of 100 points (13 lines), 7 free", 7, 100, tool_polygon_filled, false},
        {"the same with 13 lines free", 13, 100, tool_polygon_filled, true},
        {"a point list of 9 points (two lines), one free", 1, 9, tool_point_list, false},
    };
    for (const Case& c : cases) {
        Tools s;
        s.g.merge_points = 0;
        std::string filler;
        for (int i = 0; i < max_lines - c.free_lines; ++i) filler += "CAN\n";
        insert_lines(s.app.buffer, filler);
        for (int i = 0; i < c.points; ++i) s.click(32 * (i % 40), 32 * (i / 40) + (i % 2) * 64);
        const Points before = s.pending();
        ASSERT_EQ(before.size(), static_cast<size_t>(c.points)) << c.what;
        s.app.picture.current_x = s.app.picture.current_y = 7;
        s.t.take_output();
        tool_key(s.app, c.tool);
        if (c.written) {
            EXPECT_EQ(s.app.buffer.last_line, max_lines) << c.what;
            EXPECT_EQ(s.g.pending.point_count, 0) << c.what;
            continue;
        }
        EXPECT_EQ(s.app.buffer.last_line, max_lines - c.free_lines) << c.what;
        EXPECT_EQ(s.bells(), "\x07") << c.what;
        EXPECT_EQ(s.pending(), before) << c.what;
        EXPECT_EQ(s.g.pending.insert_index, c.points) << c.what;
        EXPECT_EQ(s.app.picture.current_x, 7) << c.what; // the pen stays where it was
    }
}

TEST(Ellipse, APolygonThatDoesNotFitLeavesTheBoxPending) {
    Tools s;
    std::string filler;
    for (int i = 0; i < max_lines - 2; ++i) filler += "CAN\n";
    insert_lines(s.app.buffer, filler);
    s.click(0, 0);
    s.click(2048, 2048); // 24 corners: three lines
    s.t.take_output();
    ellipse(s.app, EllipseFill::outline);
    EXPECT_EQ(s.bells(), "\x07");
    EXPECT_EQ(s.app.buffer.last_line, max_lines - 2);
    EXPECT_EQ(s.pending(), (Points{{0, 0}, {2048, 2048}}));
    EXPECT_EQ(s.g.tool, tool_none);
}

TEST(Ellipse, CtrlBWritesAPolygonAndSelectsTheBox) {
    Tools s;
    s.g.relative_pen = 1;
    s.click(0, 0);
    s.click(2048, 2048);
    ellipse(s.app, EllipseFill::outline);
    Lines lines = s.lines();
    ASSERT_EQ(lines.size(), 4u); // points 1-7, 8-15 and 16-23 after the drawing position
    EXPECT_EQ(lines[0], "PSETR (64,32)\n");
    EXPECT_EQ(lines[1].rfind("POLYL (-2,8) ", 0), 0u) << lines[1];
    EXPECT_EQ(s.g.tool, tool_rect_outline);
    EXPECT_EQ(s.g.rect_mode, 1);
    EXPECT_EQ(s.g.pending.point_count, 0);
    EXPECT_EQ(s.app.picture.current_x, 2048); // a polygon leaves the pen on its first point
    EXPECT_EQ(s.app.picture.current_y, 1024);
}

TEST(Ellipse, CoincidingPointsRingAndKeepThePoints) {
    Tools s;
    s.g.merge_points = 0;
    s.click(64, 64);
    s.click(128, 64);
    s.click(64, 64);
    previous_point(s.app);
    delete_point(s.app); // points 0 and 1 now on one place
    ASSERT_EQ(s.pending(), (Points{{64, 64}, {64, 64}}));
    s.t.take_output();
    ellipse(s.app, EllipseFill::filled);
    EXPECT_EQ(s.bells(), "\x07");
    EXPECT_EQ(s.g.pending.point_count, 2);
    EXPECT_EQ(s.app.buffer.last_line, 0);
}

} // namespace
