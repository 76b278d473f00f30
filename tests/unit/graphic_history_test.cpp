// Ctrl-U and Ctrl-Y in graphic mode: each event's action is one step of the
// script's history, whatever mode it ran in.
#include "case_names.hpp"
#include "core/keys.hpp"
#include "graphic_rig.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The first four lines are the header that the cases skip, and the fifth is the only figure.
const std::string script =
    "CAN\nNSR\nRESET 7,3,1,1,1,1,1,1,1\nDOMAIN 0,2,0,(0,0)\nSLINER (10,10) (10,0)\n";
const char* const block_move = "click 64 399\nclick 124 339\nkey j\nclick 200 300\n";
// Only the first pair changes in a move, because the second is relative to it.
const char* const moved = "SLINER (63,45) (10,0)\n";
const char* const original = "SLINER (10,10) (10,0)\n";

struct HistoryCase {
    const char* name;
    std::string events;
    Lines last_lines; // the script's lines after the header
    int pending;      // points pending when graphic mode is left
};

void PrintTo(const HistoryCase& c, std::ostream* os) {
    *os << c.name;
}

// The click after the undo in the first case leaves one point pending, so it was taken as a new
// point and not as another block target. In the last case the redo must do nothing, since drawing
// the new line has replaced the step that was undone.
const HistoryCase cases[] = {
    {"a block move undone ends the block",
     std::string(block_move) + "key ctrl-u\nclick 300 300\n",
     {original},
     1},
    {"and redone", std::string(block_move) + "key ctrl-u\nkey ctrl-y\n", {moved}, 0},
    {"nothing to undo or redo", "key ctrl-u\nkey ctrl-y\n", {original}, 0},
    {"a figure undone, the points pending stay",
     "click 300 70\nclick 350 50\nkey l\nclick 100 100\nkey ctrl-u\n",
     {original},
     1},
    {"a dialog's line is one step",
     "key w\nclick 500 135\nclick 500 135\nkey ctrl-u\n",
     {original},
     0},
    {"a new figure drops the step undone",
     std::string(block_move) +
         "key bs\nkey ctrl-u\nclick 300 70\nclick 350 50\nkey l\nkey ctrl-y\n",
     {original, "SLINER (118,165) (25,10)\n"},
     0},
};

class GraphicHistory : public testing::TestWithParam<HistoryCase> {};

TEST_P(GraphicHistory, StepsAreTheEventsActions) {
    const HistoryCase& c = GetParam();
    // Ctrl-C is added to each case so that run comes to an end.
    GraphicRig r(script, c.events + "key ctrl-c\n");
    r.run();
    const Lines lines = r.lines();
    // The script must keep at least its four header lines, or the range would start past the end.
    EXPECT_EQ(Lines(lines.begin() + 4, lines.end()), c.last_lines);
    EXPECT_EQ(r.model.pending.point_count, c.pending);
}

INSTANTIATE_TEST_SUITE_P(Keys, GraphicHistory, testing::ValuesIn(cases),
                         [](const auto& test) { return case_name(test.index, test.param.name); });

TEST(GraphicHistoryBell, RingsWhenThereIsNothingToUndoOrRedo) {
    GraphicRig r(script);
    auto running = r.editing(r.modes.draw);
    // The keys are dispatched directly, so the bells can be counted while the mode is still
    // active.
    r.dispatch(key_ctrl_u);
    r.dispatch(key_ctrl_y);
    EXPECT_EQ(r.bells(), 2);
    EXPECT_EQ(r.text(), script);
}

// The header lines an empty script gets on entry are one step.
TEST(GraphicHistoryHeader, OneUndoTakesTheHeaderBack) {
    GraphicRig r("", "key ctrl-u\nkey ctrl-c\n");
    WindowConsoleScope console(r.platform);
    r.run();
    // If each header line were a step of its own, a single undo would leave the others in the
    // script.
    EXPECT_EQ(r.buffer.last_line, 0);
}

} // namespace
