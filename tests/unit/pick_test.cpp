#include "graphic/modes/pick_mode.hpp"
#include "graphic/modes/range_keys.hpp"
#include "graphic/modes/stepping.hpp"
#include "graphic_rig.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr int16_t unit = 32; // one script step

const char* const header = "CAN\nNSR\nRESET 7,3,1,1,1,1,1,1,1\nDOMAIN 0,2,0,(0,0)\n";

// Pick mode running over a script, without the main loop.
struct PickRig : GraphicRig {
    Running running = editing(modes.pick);
    explicit PickRig(std::string_view script) : GraphicRig(script, "") {}
    void cursor(int x, int y) {
        model.cursor = {static_cast<int16_t>(x * unit), static_cast<int16_t>(y * unit)};
    }
    void pick(int x, int y) {
        cursor(x, y);
        pick_at(s, PickSearch::at_cursor);
    }
    int16_t mark(char letter) {
        int16_t n = 0;
        return find_mark(buffer, letter - 'a', n) == Status::done ? n : -1;
    }
    void set_mark_on(char letter, int16_t line) {
        set_mark(buffer, letter - 'a', line_record(buffer, line));
    }
    bool rang() { return bells() > 0; }
    std::string lines() { return text(); }
};

TEST(PickTest, NothingToPickInAnEmptyBufferOrRange) {
    PickRig empty("");
    empty.pick(10, 10);
    EXPECT_FALSE(figure_picked(empty.s));
    EXPECT_EQ(empty.buffer.last_line, 0);

    // A range of one line that holds no figure.
    PickRig s(std::string(header) + "SLINER (10,10) (10,0)\n");
    s.set_mark_on('b', 2);
    s.set_mark_on('k', 2);
    s.pick(10, 10);
    EXPECT_FALSE(figure_picked(s.s));
    EXPECT_EQ(s.lines(), std::string(header) + "SLINER (10,10) (10,0)\n");
}

TEST(PickTest, AnEndBeforeTheStartPicksFromTheWholeBuffer) {
    PickRig s(std::string(header) + "SLINER (10,10) (10,0)\nSLINER (10,20) (10,0)\n");
    s.set_mark_on('b', 6);
    s.set_mark_on('k', 5);
    s.pick(20, 10);
    ASSERT_TRUE(figure_picked(s.s));
    EXPECT_EQ(s.model.hit.start_line, 5);
    EXPECT_EQ(s.buffer.current_line, 4);
}

TEST(PickTest, ATransformLeavingThePictureChangesNothing) {
    const std::string script = std::string(header) + "SLINER (10,10) (240,0)\n";
    PickRig s(script);
    s.pick(10, 10);
    ASSERT_TRUE(figure_picked(s.s));
    transform_select(s.s, transform_double); // (250,10) would go to (490,10)
    EXPECT_TRUE(s.rang());
    EXPECT_EQ(s.lines(), script);
    EXPECT_TRUE(figure_picked(s.s));

    // A move that carries the far end past the right edge.
    pick_op_select(s.s, PickOp::move);
    s.cursor(100, 10);
    pick_click(s.s);
    EXPECT_TRUE(s.rang());
    EXPECT_EQ(s.lines(), script);
}

TEST(PickTest, ACopyIntoAFullBufferKeepsTheSource) {
    std::string script = std::string(header) + "SLINER (10,10) (10,0)\n";
    for (int n = 6; n <= max_lines; ++n) script += "NSR\n";
    PickRig s(script);
    ASSERT_EQ(s.buffer.last_line, max_lines);
    s.pick(10, 10);
    ASSERT_TRUE(figure_picked(s.s));
    pick_op_select(s.s, PickOp::copy);
    s.cursor(40, 40);
    pick_click(s.s);
    EXPECT_TRUE(s.rang());
    EXPECT_EQ(s.buffer.last_line, max_lines);
    load_line_number(s.buffer, 5);
    EXPECT_EQ(current_text(s.buffer), "SLINER (10,10) (10,0)\n");

    // A move frees the lines it rewrites, so it fits.
    pick_op_select(s.s, PickOp::move);
    pick_click(s.s);
    EXPECT_FALSE(s.rang());
    load_line_number(s.buffer, 5);
    EXPECT_EQ(current_text(s.buffer), "SLINER (40,40) (10,0)\n");
}

TEST(PickTest, MarksStayOnRewrittenLinesAtBothEndsOfTheBuffer) {
    // The range marks on the first and the last line, another mark on a
    // continuation line: all are carried to the rewritten lines.
    const std::string polyline = "SPOLYL (10,10) (10,0) (10,0) (10,0) (10,0) (10,0) (10,0) (10,0)\n"
                                 " (10,0) (0,10)\n";
    PickRig s("SLINER (10,50) (10,0)\n" + polyline);
    s.set_mark_on('b', 1);
    s.set_mark_on('k', 3);
    s.set_mark_on('m', 3);
    s.pick(10, 50);
    transform_select(s.s, transform_vrev);
    EXPECT_EQ(s.mark('b'), 1);
    s.pick(10, 10);
    ASSERT_EQ(s.model.hit.start_line, 2);
    pick_op_select(s.s, PickOp::move);
    s.cursor(20, 20);
    pick_click(s.s);
    EXPECT_EQ(s.lines(), "SLINER (10,50) (10,0)\n"
                         "SPOLYL (20,20) (10,0) (10,0) (10,0) (10,0) (10,0) (10,0) (10,0)\n"
                         " (10,0) (0,10)\n");
    EXPECT_EQ(s.mark('b'), 1);
    EXPECT_EQ(s.mark('k'), 3);
    EXPECT_EQ(s.mark('m'), 3);
}

TEST(PickTest, DeletingAtTheEdgesMovesTheRangeMarksInward) {
    PickRig s("SLINER (10,10) (10,0)\nSLINER (10,20) (10,0)\nSLINER (10,30) (10,0)\n");
    s.set_mark_on('b', 1);
    s.set_mark_on('k', 3);
    s.pick(10, 10);
    pick_hide(s.s, HideOrDelete::del);
    EXPECT_EQ(s.mark('b'), 1); // the line that followed
    s.pick(10, 30);
    pick_hide(s.s, HideOrDelete::del);
    EXPECT_EQ(s.mark('k'), 1); // the line before
    EXPECT_EQ(s.lines(), "SLINER (10,20) (10,0)\n");

    // Hiding keeps the lines and their marks.
    s.pick(10, 20);
    pick_hide(s.s, HideOrDelete::hide);
    EXPECT_EQ(s.lines(), "SLINER (10,20) (10,0)\n");
    EXPECT_TRUE(line_record(s.buffer, 1)->flags & line_flag_hidden);
    EXPECT_EQ(s.mark('b'), 1);
}

TEST(PickTest, TheSpaceBarTurnsThePickedFigureIntoPointsToEdit) {
    PickRig s(std::string(header) + "SLINER (10,10) (10,0)\nSPOLYL (10,20) (10,0) (0,10)\n");
    s.pick(20, 20);
    ASSERT_TRUE(figure_picked(s.s));
    pick_space(s.s);
    const GraphicModel& g = s.model;
    EXPECT_FALSE(in_pick_mode(s.s));
    EXPECT_TRUE(in_point_edit(s.s));
    EXPECT_EQ(s.ui.modes.back(), &s.modes.point_edit) << "the mode running";
    EXPECT_EQ(g.tool, Tool::polygon_outline);
    EXPECT_EQ(g.pending.point_count, 3);
    EXPECT_EQ(s.lines(), std::string(header) + "SLINER (10,10) (10,0)\n");
    EXPECT_EQ(s.buffer.current_line, 5);

    // Without a picked figure the space bar only switches pick mode.
    s.model.pending.point_count = 0;
    pick_space(s.s);
    EXPECT_TRUE(in_pick_mode(s.s));
    pick_space(s.s);
    EXPECT_TRUE(in_draw_mode(s.s));
    EXPECT_EQ(s.ui.modes.back(), &s.modes.draw);
}

TEST(PickTest, SteppingInPickModePicksFigureAfterFigure) {
    PickRig s(std::string(header) +
              "SLINER (10,10) (10,0)\nSETCOLOR 1,2,3\nSLINER (10,20) (10,0)\n");
    s.buffer.current_line = 4;
    step_forward(s.s); // nothing picked: the next figure is
    EXPECT_EQ(s.model.hit.start_line, 5);
    step_forward(s.s); // let go, the current line on its end
    EXPECT_FALSE(figure_picked(s.s));
    EXPECT_EQ(s.buffer.current_line, 5);
    step_forward(s.s);
    EXPECT_EQ(s.model.hit.start_line, 7);
    step_back(s.s); // let go, the current line before it
    EXPECT_EQ(s.buffer.current_line, 6);
    step_back(s.s); // the figure before is picked
    ASSERT_TRUE(figure_picked(s.s));
    EXPECT_EQ(s.model.hit.start_line, 5);
}

TEST(PickTest, SteppingOutsidePickModeGoesFigureByFigure) {
    PickRig s(std::string(header) + "SLINER (10,10) (10,0)\nSPOLYL (10,10) (10,0) (10,0) (10,0) "
                                    "(10,0) (10,0) (10,0) (10,0)\n(10,0) (0,10)\n");
    switch_editing_mode(s.s, s.modes.draw);
    s.buffer.current_line = 4;
    const int16_t forward[] = {5, 7, 7};
    for (int16_t line : forward) {
        step_forward(s.s);
        EXPECT_EQ(s.buffer.current_line, line);
    }
    const int16_t back[] = {5, 4, 3};
    for (int16_t line : back) {
        step_back(s.s);
        EXPECT_EQ(s.buffer.current_line, line);
    }
}

// A move writes the figure's lines anew; a line that holds a second
// rectangle (or a second command) would lose it, so the move is refused.
TEST(PickTest, AMoveOfOneFigureOfASharedLineIsRefused) {
    const std::string script = std::string(header) + "SRECTLA (10,10) (20,20) (50,50) (60,60)\n";
    PickRig s(script);
    s.pick(50, 50);
    ASSERT_TRUE(figure_picked(s.s));
    pick_op_select(s.s, PickOp::move);
    s.cursor(100, 100);
    pick_click(s.s);
    EXPECT_TRUE(s.rang());
    EXPECT_EQ(s.lines(), script);
}

// Figures and ranges that end on line 32767: their line loops must end.
TEST(PickTest, HideAndUnhideReachTheLastLineOfAFullBuffer) {
    std::string script = header;
    for (int n = 5; n < max_lines; ++n) script += "NSR\n";
    script += "SLINER (10,10) (10,0)\n";
    PickRig s(script);
    ASSERT_EQ(s.buffer.last_line, max_lines);
    s.buffer.current_line = max_lines - 1;
    s.pick(10, 10);
    ASSERT_TRUE(figure_picked(s.s));
    ASSERT_EQ(s.model.hit.end_line, max_lines);
    pick_hide(s.s, HideOrDelete::hide);
    EXPECT_TRUE(line_record(s.buffer, max_lines)->flags & line_flag_hidden);
    range_unhide(s.s);
    EXPECT_FALSE(line_record(s.buffer, max_lines)->flags & line_flag_hidden);
}

} // namespace
