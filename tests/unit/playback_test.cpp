/*
 * Tests playback over the script lines of an App: drawing them, replaying their attributes,
 * searching them for a figure and bringing the state up to the current line. These calls share one
 * App, so a test sets up its buffer, keys and settings first and then reads back the picture
 * state, the current line, the console output and the pending points. Positions are in units, 32
 * to a script step, so a script point (10,10) is checked as 320.
 */
#include "picture/attribute_lines.hpp"
#include "picture/keywords.hpp"
#include "picture/playback.hpp"
#include "test_console.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

namespace {

TEST(Playback, RejectsBadRanges) {
    TestApp t(Lines{"LINEA (1,1)\nLINEA (2,2)\n"});
    t.app.buffer.current_line = 1;
    // A first line of 0, a reversed range and one past the two lines of the script. They have to
    // be refused before the current line moves or the screen leaves text mode.
    for (auto [first, last] : {std::pair{0, 1}, {2, 1}, {3, 4}}) {
        auto f = static_cast<int16_t>(first), l = static_cast<int16_t>(last);
        EXPECT_EQ(draw_lines(t.in(), f, l, {}), Status::error) << first << "," << last;
        EXPECT_EQ(replay_attributes(t.in(), f, l), Status::error) << first << "," << last;
        EXPECT_FALSE(find_figure(t.in(), f, l, {}, t.app.graphic.pending)) << first << "," << last;
    }
    EXPECT_EQ(t.app.buffer.current_line, 1);
    EXPECT_TRUE(t.app.command.text_mode_restore);
}

TEST(Playback, DrawWithScreenBeepsWaitsAndShowsTheGraphics) {
    TestApp t(Lines{"LINEA (10,10)\n"}, "k");
    t.app.buffer.current_line = 0;
    // The key k is there for the wait at the end, which the bell announces. Afterwards the
    // graphics stay shown alone, and the clip is back to the full width.
    EXPECT_EQ(draw_lines(t.in(), 1, 1, {.display = Display::graphics}), Status::done);
    EXPECT_EQ(t.app.buffer.current_line, 1);
    EXPECT_EQ(t.take_output(), "\a");
    EXPECT_FALSE(t.app.command.text_mode_restore);
    EXPECT_TRUE(t.app.platform.screen.graphics_on);
    EXPECT_FALSE(t.app.platform.screen.text_on);
    EXPECT_EQ(t.app.picture.current_x, 320);
    EXPECT_EQ(t.app.platform.screen.clip_xmax, 639);
}

TEST(Playback, NoWaitModeNeitherBeepsNorWaits) {
    TestApp t(Lines{"LINEA (10,10)\n"});
    EXPECT_EQ(draw_lines(t.in(), 1, 1, {.display = Display::graphics, .end_wait = EndWait::none}),
              Status::done);
    EXPECT_EQ(t.take_output(), "");
}

TEST(Playback, WaitingInputStopsDrawingAndIsTakenByTheFinalWait) {
    TestApp t(Lines{"PSETA (1,1)\nPSETA (2,2)\nPSETA (3,3)\n"});
    key_unget(t.app.platform, 'x');
    EXPECT_EQ(draw_lines(t.in(), 1, 3, {.display = Display::graphics}), Status::done);
    EXPECT_EQ(t.app.picture.current_x, 32);
    EXPECT_EQ(t.app.buffer.current_line, 3);
    EXPECT_EQ(t.app.platform.keyboard.pending_key, 0);
}

const DrawOptions stepped{.stepping = Stepping::key_after_each, .display = Display::graphics};

TEST(Playback, StepModeQuitsOnItsKeys) {
    for (const char* keys : {"  q", "  Q", "  .", "  \x03"}) {
        TestApp t(Lines{"PSETA (1,1)\nPSETA (2,2)\nPSETA (3,3)\nPSETA (4,4)\n"}, keys);
        EXPECT_EQ(draw_lines(t.in(), 1, 4, stepped), Status::done);
        EXPECT_EQ(t.app.buffer.current_line, 3);
        EXPECT_EQ(t.app.picture.current_x, 96);
        EXPECT_EQ(t.take_output(), "");
    }
}

TEST(Playback, StepModeWaitsAfterAttributeKeywordsToo) {
    // x answers the wait after NSR and q the one after PSETA, which has already moved the point to
    // 32.
    TestApp t(Lines{"NSR PSETA (1,1)\n"}, "xq");
    draw_lines(t.in(), 1, 1, stepped);
    EXPECT_EQ(t.app.picture.current_x, 32);
    EXPECT_EQ(t.take_output(), "");
}

TEST(Playback, AttributeReplayReadsOnlyAttributeLines) {
    TestApp t(Lines{"RESET 7,3,1,1,1,1,1,1,1 LINEA (1,1)\nTEXTURE 4\n5,6\nSCROLLON\n"});
    EXPECT_EQ(replay_attributes(t.in(), 1, 4), Status::done);
    EXPECT_EQ(t.app.picture.current_x, 0); // LINEA is passed over
    EXPECT_EQ(t.app.picture.selection_mode, 1);
    EXPECT_EQ(t.app.picture.texture_pattern, 4);
    EXPECT_EQ(t.app.picture.texture_highlight, 0); // line 3 is not read
    EXPECT_EQ(t.app.picture.scroll, 1);
}

TEST(Playback, AttributeReplayEndsWithItsRange) {
    TestApp t(Lines{"TEXTURE 1\n2,3 NSR\n"});
    t.app.picture.texture_highlight = 5;
    EXPECT_EQ(replay_attributes(t.in(), 1, 1), Status::done);
    EXPECT_EQ(t.app.picture.texture_pattern, 1);
    EXPECT_EQ(t.app.picture.texture_highlight, 0); // reset at line 1; "2,3" not read
}

TEST(Playback, AttributeReplayAlwaysReadsItsFirstLine) {
    TestApp t(Lines{"PSETA (1,1)\nTEXTURE 3\n"});
    line_record(t.app.buffer, 2)->flags = 0;
    replay_attributes(t.in(), 1, 2); // line 2 passed over
    EXPECT_EQ(t.app.picture.texture_pattern, 0);
    replay_attributes(t.in(), 2, 2); // line 2 first: read whatever its flag
    EXPECT_EQ(t.app.picture.texture_pattern, 3);
}

// The picture must not depend on how a line was edited: a substituted line
// gets its attribute flag from its new text, as a typed one does.
TEST(Playback, AttributeReplaySeesLinesReplacedInPlace) {
    TestApp t(Lines{"NSR\nLINEA (2,2)\nTEXTURE 2\n"});
    t.app.buffer.current_line = 2;
    ASSERT_EQ(replace_current_line(t.app.buffer, "TEXTURE 4\n"), Status::done);
    t.app.buffer.current_line = 3;
    ASSERT_EQ(replace_current_line(t.app.buffer, "LINEA (2,2)\n"), Status::done);
    replay_attributes(t.in(), 1, 3);
    EXPECT_EQ(t.app.picture.texture_pattern, 4);
    EXPECT_FALSE(is_attribute_line(*line_record(t.app.buffer, 3)));
}

// A search over the whole buffer into the pending points.
struct Search {
    TestApp t;
    FigureQuery query;
    explicit Search(const std::string& script) : t(Lines{script}) {}
    std::optional<FigureHit> run(FigureSearch search) {
        query.search = search;
        return find_figure(t.in(), 1, t.app.buffer.last_line, query, t.app.graphic.pending);
    }
    PointList& points() { return t.app.graphic.pending; }
};

TEST(Playback, PickVertexFindsAPointWithinOneStep) {
    const char* script = "NSR\nCAN\nPSETA (0,0) POLYLA (10,0) (10,10)\nLINEA (30,30)\n";
    struct Case {
        int16_t x, y;
        bool found;
        int index;
    };
    // One step is 32 units: 320 + 32 still hits the vertex at 320, and 320 + 33 misses. The index
    // counts from 1. (320,320) ends POLYLA and starts LINEA, and the earlier figure wins with
    // index 3; the last case alone picks LINEA.
    const Case cases[] = {
        {320 + 32, 32, true, 2}, {320 - 32, -32, true, 2}, {320 + 33, 0, false, 0},
        {0, 0, true, 1},         {320, 320, true, 3},      {960, 960, true, 2},
    };
    for (const Case& c : cases) {
        Search s(script);
        s.query.pick = {c.x, c.y};
        std::optional<FigureHit> hit = s.run(FigureSearch::pick_vertex);
        EXPECT_EQ(hit.has_value(), c.found) << c.x << "," << c.y;
        EXPECT_EQ(s.points().insert_index, c.index) << c.x << "," << c.y;
        if (!hit) {
            // A miss empties the points and leaves the current line at the last line searched.
            EXPECT_EQ(s.points().point_count, 0);
            EXPECT_EQ(s.t.app.buffer.current_line, 4);
        } else if (c.x < 900) {
            EXPECT_EQ(hit->picked_kind, 6);
            EXPECT_STREQ(hit->picked_keyword, "POLYLA");
            EXPECT_EQ(s.points().point_count, 3);
            EXPECT_EQ(hit->points.size(), 3u);
            // The same address: the hit views the pending list and has no copy, so its points last
            // only as long as that list is left alone.
            EXPECT_EQ(hit->points.data(), s.points().points.data());
            EXPECT_EQ(hit->start_line, 3);
            // A hit leaves the current line just before the figure: 3 - 1 = 2.
            EXPECT_EQ(s.t.app.buffer.current_line, 2);
        }
    }
}

TEST(Playback, FirstFigureSkipsCommandsThatRecordNothing) {
    Search s("NSR\nPSETA (1,1)\nLINER (1,1)\n(1,1)\nLINEA (9,9)\n");
    std::optional<FigureHit> hit = s.run(FigureSearch::first_figure);
    ASSERT_TRUE(hit);
    EXPECT_EQ(s.points().insert_index, 3);
    EXPECT_EQ(hit->start_line, 2);
    EXPECT_EQ(hit->end_line, 4);
    EXPECT_EQ(s.t.app.buffer.current_line, 1);
    EXPECT_EQ(hit->picked_kind, 1);
}

TEST(Playback, HiddenLinesAreNotSearched) {
    Search s("PSETA (1,1) LINER (1,1)\nPSETA (5,5) LINER (1,1)\n");
    line_record(s.t.app.buffer, 1)->flags |= line_flag_hidden;
    std::optional<FigureHit> hit = s.run(FigureSearch::first_figure);
    ASSERT_TRUE(hit);
    EXPECT_EQ(s.points().points[0].x, 160);
    EXPECT_EQ(hit->start_line, 2);
}

TEST(Playback, RectangleSearchHonoursTheTouchMode) {
    for (Touch touch : {Touch::all_inside, Touch::any_inside}) {
        Search s("SLINEA (10,10) (20,20)\nSLINEA (10,10) (50,50)\n");
        s.query.touch = touch;
        // The corners may come in either order: here x runs from 50 down to 5. The first figure
        // lies wholly inside, so both modes find it.
        s.query.corner0 = {50 * 32, 5 * 32};
        s.query.corner1 = {5 * 32, 30 * 32};
        std::optional<FigureHit> hit = s.run(FigureSearch::in_rectangle);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->end_line, 1);
        EXPECT_EQ(s.t.app.buffer.current_line, 1);
        s.query.corner1.y = 11 * 32; // now only (10,10) lies inside
        EXPECT_EQ(s.run(FigureSearch::in_rectangle).has_value(), touch == Touch::any_inside);
    }
}

TEST(Playback, MarkedFigureSearchRunsStateEverywhere) {
    Search s("LINEA (1,1)\nSETCOLOR 1,2,3\nLINEA (2,2)\n");
    line_record(s.t.app.buffer, 3)->mark = 1;
    ASSERT_TRUE(s.run(FigureSearch::marked_figure));
    EXPECT_EQ(s.points().point_count, 2);
    EXPECT_EQ(s.points().points[0].x, 0); // the unmarked LINEA did not move the point
    EXPECT_EQ(s.points().points[1].x, 64);
    EXPECT_EQ(s.t.app.picture.current_index, 1);
    EXPECT_EQ(s.t.app.buffer.current_line, 3);
}

TEST(Playback, SearchRemembersTheColourClass) {
    Search s("PSETA (1,1)\n*) LINER (1,1)\nLINER (2,2)\n");
    s.query.after_boundary = 2;
    s.query.pick = {64, 64};
    std::optional<FigureHit> hit = s.run(FigureSearch::pick_vertex);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->picked_class, class_aid);
    s.query.pick = {128, 128};
    hit = s.run(FigureSearch::pick_vertex);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->picked_class, class_after);
}

TEST(CatchUpState, ReplaysTheLinesAfterTheBoundary) {
    TestApp t(Lines{"TEXTURE 1\nTEXTURE 4\nLINEA (1,1)\nTEXTURE 6\n"});
    t.app.graphic.after_boundary = 1;
    t.app.buffer.current_line = 3;
    catch_up_state(t.in(), t.app.graphic.after_boundary);
    EXPECT_EQ(t.app.picture.texture_pattern, 4);
    EXPECT_EQ(t.app.graphic.after_boundary, 3);
    EXPECT_EQ(t.app.buffer.current_line, 3);
    t.app.buffer.current_line = 2;
    catch_up_state(t.in(),
                   t.app.graphic.after_boundary); // not after the boundary: only the boundary moves
    EXPECT_EQ(t.app.picture.texture_pattern, 4);
    EXPECT_EQ(t.app.graphic.after_boundary, 2);
}

TEST(CatchUpState, AtTheLastLineReplaysNothing) {
    TestApp t(Lines{"TEXTURE 1\nTEXTURE 4\n"});
    t.app.graphic.after_boundary = 2;
    t.app.buffer.current_line = 1;
    catch_up_state(t.in(), t.app.graphic.after_boundary);
    EXPECT_EQ(t.app.picture.texture_pattern, 0);
    EXPECT_EQ(t.app.graphic.after_boundary, 1);
}

} // namespace
