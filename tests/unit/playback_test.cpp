#include "picture/keywords.hpp"
#include "picture/playback.hpp"
#include "picture_support.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(Playback, RejectsBadRanges) {
    PictureApp t("LINEA (1,1)\nLINEA (2,2)\n");
    t.app.buffer.current_line = 1;
    EXPECT_EQ(play_lines(t.app, 0, 1, play_draw, 0), Status::error);
    EXPECT_EQ(play_lines(t.app, 2, 1, play_draw, 0), Status::error);
    EXPECT_EQ(play_lines(t.app, 3, 4, play_draw, 0), Status::error);
    EXPECT_EQ(t.app.buffer.current_line, 1);
    EXPECT_EQ(t.app.command.text_mode_restore, 1);
}

TEST(Playback, DrawWithScreenBeepsWaitsAndShowsTheGraphics) {
    PictureApp t("LINEA (10,10)\n", "k");
    t.app.buffer.current_line = 0;
    EXPECT_EQ(play_lines(t.app, 1, 1, play_draw, 1), Status::done);
    EXPECT_EQ(t.app.buffer.current_line, 1);
    EXPECT_EQ(t.console_output(), "\a");
    EXPECT_EQ(t.app.command.text_mode_restore, 0);
    EXPECT_TRUE(t.app.screen.graphics_on);
    EXPECT_FALSE(t.app.screen.text_on);
    EXPECT_EQ(t.app.picture.current_x, 320);
    EXPECT_EQ(t.app.screen.clip_xmax, 639);
}

TEST(Playback, NoWaitModeNeitherBeepsNorWaits) {
    PictureApp t("LINEA (10,10)\n");
    EXPECT_EQ(play_lines(t.app, 1, 1, play_draw_no_wait, 1), Status::done);
    EXPECT_EQ(t.console_output(), "");
}

TEST(Playback, WaitingInputStopsDrawingAndIsTakenByTheFinalWait) {
    PictureApp t("PSETA (1,1)\nPSETA (2,2)\nPSETA (3,3)\n");
    key_unget(t.app, 'x');
    EXPECT_EQ(play_lines(t.app, 1, 3, play_draw, 1), Status::done);
    EXPECT_EQ(t.app.picture.current_x, 32);
    EXPECT_EQ(t.app.buffer.current_line, 3);
    EXPECT_EQ(t.app.keyboard.pending_key, 0);
}

TEST(Playback, StepModeQuitsOnItsKeys) {
    for (const char* keys : {"  q", "  Q", "  .", "  \x03"}) {
        PictureApp t("PSETA (1,1)\nPSETA (2,2)\nPSETA (3,3)\nPSETA (4,4)\n", keys);
        EXPECT_EQ(play_lines(t.app, 1, 4, play_step, 1), Status::done);
        EXPECT_EQ(t.app.buffer.current_line, 3);
        EXPECT_EQ(t.app.picture.current_x, 96);
        EXPECT_EQ(t.console_output(), "");
    }
}

TEST(Playback, StepModeWaitsAfterAttributeKeywordsToo) {
    PictureApp t("NSR PSETA (1,1)\n", "xq");
    play_lines(t.app, 1, 1, play_step, 1);
    EXPECT_EQ(t.app.picture.current_x, 32);
    EXPECT_EQ(t.console_output(), "");
}

TEST(Playback, AttributeReplayReadsOnlyAttributeLines) {
    PictureApp t("RESET 7,3,1,1,1,1,1,1,1 LINEA (1,1)\nTEXTURE 4\n5,6\nSCROLLON\n");
    EXPECT_EQ(play_lines(t.app, 1, 4, play_attributes, 0), Status::done);
    EXPECT_EQ(t.app.picture.current_x, 0); // LINEA is passed over
    EXPECT_EQ(t.app.picture.selection_mode, 1);
    EXPECT_EQ(t.app.picture.texture_pattern, 4);
    EXPECT_EQ(t.app.picture.texture_highlight, 0); // line 3 is not read
    EXPECT_EQ(t.app.picture.scroll, 1);
}

TEST(Playback, AttributeReplayAlwaysReadsItsFirstLine) {
    PictureApp t("TEXTURE 1\n2,3 NSR\n");
    play_lines(t.app, 1, 1, play_attributes, 0);
    PictureApp u("TEXTURE 1\n1,1\n");
    line_record(u.app.buffer, 2)->flags = 0;
    u.app.picture.texture_highlight = 0;
    play_lines(u.app, 2, 2, play_attributes, 0); // "1,1" alone: nothing to do
    EXPECT_EQ(u.app.picture.texture_highlight, 0);
}

// A search over the whole buffer; the result and the figure found.
struct Search {
    PictureApp t;
    explicit Search(const std::string& script) : t(script) {}
    Status run(int16_t mode) { return play_lines(t.app, 1, t.app.buffer.last_line, mode, 0); }
    EditorState& g() { return t.app.graphic; }
};

TEST(Playback, PickVertexFindsAPointWithinOneStep) {
    const char* script = "NSR\nCAN\nPSETA (0,0) POLYLA (10,0) (10,10)\nLINEA (30,30)\n";
    struct Case {
        int16_t x, y;
        Status status;
        int index;
    };
    const Case cases[] = {
        {320 + 32, 32, Status::found, 2}, {320 - 32, -32, Status::found, 2},
        {320 + 33, 0, Status::done, 0},   {0, 0, Status::found, 1},
        {320, 320, Status::found, 3},     {960, 960, Status::found, 2},
    };
    for (const Case& c : cases) {
        Search s(script);
        s.g().pick_x = c.x;
        s.g().pick_y = c.y;
        EXPECT_EQ(s.run(play_pick_vertex), c.status) << c.x << "," << c.y;
        EXPECT_EQ(s.g().insert_index, c.index) << c.x << "," << c.y;
        if (c.status != Status::found) {
            EXPECT_EQ(s.g().point_count, 0);
            EXPECT_EQ(s.t.app.buffer.current_line, 4);
        } else if (c.x < 900) {
            EXPECT_EQ(s.g().picked_kind, 6);
            EXPECT_STREQ(s.g().picked_keyword, "POLYLA");
            EXPECT_EQ(s.g().point_count, 3);
            EXPECT_EQ(s.g().figure_start_line, 3);
            EXPECT_EQ(s.t.app.buffer.current_line, 2);
        }
    }
}

TEST(Playback, FirstFigureSkipsCommandsThatRecordNothing) {
    Search s("NSR\nPSETA (1,1)\nLINER (1,1)\n(1,1)\nLINEA (9,9)\n");
    EXPECT_EQ(s.run(play_first_figure), Status::found);
    EXPECT_EQ(s.g().insert_index, 3);
    EXPECT_EQ(s.g().figure_start_line, 2);
    EXPECT_EQ(s.g().figure_end_line, 4);
    EXPECT_EQ(s.t.app.buffer.current_line, 1);
    EXPECT_EQ(s.g().picked_kind, 1);
}

TEST(Playback, HiddenLinesAreNotSearched) {
    Search s("PSETA (1,1) LINER (1,1)\nPSETA (5,5) LINER (1,1)\n");
    line_record(s.t.app.buffer, 1)->flags |= line_flag_hidden;
    EXPECT_EQ(s.run(play_first_figure), Status::found);
    EXPECT_EQ(s.g().points[0].x, 160);
    EXPECT_EQ(s.g().figure_start_line, 2);
}

TEST(Playback, RectangleSearchHonoursTheTouchMode) {
    for (int16_t touch : {int16_t{0}, int16_t{1}}) {
        Search s("SLINEA (10,10) (20,20)\nSLINEA (10,10) (50,50)\n");
        s.g().touch_mode = touch;
        s.g().pick_x0 = 50 * 32;
        s.g().pick_y0 = 5 * 32;
        s.g().pick_x1 = 5 * 32;
        s.g().pick_y1 = 30 * 32;
        EXPECT_EQ(s.run(play_in_rectangle), Status::found);
        EXPECT_EQ(s.g().figure_end_line, 1);
        EXPECT_EQ(s.t.app.buffer.current_line, 1);
        s.g().pick_y1 = 11 * 32; // now only (10,10) lies inside
        EXPECT_EQ(s.run(play_in_rectangle), touch ? Status::found : Status::done) << touch;
    }
}

TEST(Playback, MarkedFigureSearchRunsStateEverywhere) {
    Search s("LINEA (1,1)\nSETCOLOR 1,2,3\nLINEA (2,2)\n");
    line_record(s.t.app.buffer, 3)->mark = 1;
    EXPECT_EQ(s.run(play_marked_figure), Status::found);
    EXPECT_EQ(s.g().point_count, 2);
    EXPECT_EQ(s.g().points[0].x, 0); // the unmarked LINEA did not move the point
    EXPECT_EQ(s.g().points[1].x, 64);
    EXPECT_EQ(s.t.app.picture.current_index, 1);
    EXPECT_EQ(s.t.app.buffer.current_line, 3);
}

TEST(Playback, SearchRemembersTheColourClass) {
    Search s("PSETA (1,1)\n*) LINER (1,1)\nLINER (2,2)\n");
    s.g().after_boundary = 2;
    s.g().pick_x = 64;
    s.g().pick_y = 64;
    EXPECT_EQ(s.run(play_pick_vertex), Status::found);
    EXPECT_EQ(s.g().picked_class, class_aid);
    s.g().pick_x = s.g().pick_y = 128;
    EXPECT_EQ(s.run(play_pick_vertex), Status::found);
    EXPECT_EQ(s.g().picked_class, class_after);
}

TEST(CatchUpState, ReplaysTheLinesAfterTheBoundary) {
    PictureApp t("TEXTURE 1\nTEXTURE 4\nLINEA (1,1)\nTEXTURE 6\n");
    t.app.graphic.after_boundary = 1;
    t.app.buffer.current_line = 3;
    catch_up_state(t.app);
    EXPECT_EQ(t.app.picture.texture_pattern, 4);
    EXPECT_EQ(t.app.graphic.after_boundary, 3);
    EXPECT_EQ(t.app.buffer.current_line, 3);
    t.app.buffer.current_line = 2;
    catch_up_state(t.app); // not after the boundary: only the boundary moves
    EXPECT_EQ(t.app.picture.texture_pattern, 4);
    EXPECT_EQ(t.app.graphic.after_boundary, 2);
}

TEST(CatchUpState, AtTheLastLineReplaysNothing) {
    PictureApp t("TEXTURE 1\nTEXTURE 4\n");
    t.app.graphic.after_boundary = 2;
    t.app.buffer.current_line = 1;
    catch_up_state(t.app);
    EXPECT_EQ(t.app.picture.texture_pattern, 0);
    EXPECT_EQ(t.app.graphic.after_boundary, 1);
}

} // namespace
