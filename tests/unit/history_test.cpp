/*
 * Checks that changes to a text buffer can be taken back and made again. fill loads numbered lines
 * and starts the history there; a test then makes changes, replays them with undo_step and
 * redo_step, and compares pictures of the buffer taken by seen. HistoryStepTest puts a table of
 * changes through one common round, and the tests after it cover order, dropped steps, the
 * modified flag, bounds and marks. begin_step also closes a step still open, which several tests
 * use in place of end_step.
 */
#include "buffer/history.hpp"
#include "buffer/text_buffer.hpp"
#include "case_names.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// All the history must bring back: the lines with their flags, the current
// line, the marks by number, the modified flag.
struct Seen {
    std::vector<std::string> lines;
    int16_t current = 0;
    std::vector<int> marks;
    bool modified = false;
    // Defaulted, so a field added above is compared too; seen and PrintTo still have to be told of
    // it.
    bool operator==(const Seen&) const = default;
};

// googletest finds this through the namespace of Seen, so the two must stay together.
// PrintToString writes line ends as escapes, keeping the output on one line.
void PrintTo(const Seen& s, std::ostream* os) {
    for (const std::string& line : s.lines) *os << testing::PrintToString(line) << ' ';
    *os << "current " << s.current << " marks";
    for (int n : s.marks) *os << ' ' << n;
    *os << (s.modified ? " modified" : "");
}

Seen seen(TextBuffer& tb) {
    Seen s;
    for (int n = 1; n <= tb.last_line; ++n) {
        const LineRecord* r = line_record(tb, static_cast<int16_t>(n));
        // Text and flags are joined, as in "2\n|0" for a line with neither flag, so a line with a
        // wrong hidden flag differs even when its text is right.
        s.lines.push_back(std::string(r->view()) + "|" +
                          std::to_string(r->flags & (line_flag_hidden | line_flag_attribute)));
    }
    s.current = tb.current_line;
    for (int letter = 0; letter < 26; ++letter) {
        int16_t n = -1;
        // A letter without a mark counts as -1, whatever find_mark left in n.
        if (find_mark(tb, letter, n) != Status::done) n = -1;
        s.marks.push_back(n);
    }
    s.modified = tb.modified;
    return s;
}

// Lines "1\n" .. "n\n", marks a on line 2 and c on line n, the history
// starting there.
void fill(TextBuffer& tb, int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += std::to_string(i) + "\n";
    insert_lines(tb, text);
    set_mark(tb, 0, line_record(tb, 2));
    set_mark(tb, 2, line_record(tb, static_cast<int16_t>(n)));
    tb.current_line = 3;
    // The flag is cleared and the history emptied last, so building the lines cannot be undone and
    // this state counts as the saved one.
    tb.modified = false;
    forget_history(tb);
}

struct StepCase {
    const char* name;
    // Runs between begin_step and end_step and must change the lines, because a step without
    // changes is not kept and undo would find nothing.
    std::function<void(TextBuffer&)> change; // one step
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

const StepCase step_cases[] = {
    {"insert", [](TextBuffer& tb) { insert_lines(tb, "new\nlines\n"); }},
    {"delete_marked", [](TextBuffer& tb) { delete_lines(tb, 2, 4); }},
    {"delete_all", [](TextBuffer& tb) { delete_lines(tb, 1, tb.last_line); }},
    {"replace_and_insert",
     [](TextBuffer& tb) {
         tb.current_line = 2;
         replace_current_line(tb, "two\nand more\n");
     }},
    {"replace_with_empty",
     [](TextBuffer& tb) {
         tb.current_line = 5;
         replace_current_line(tb, "");
     }},
    {"move_forward", [](TextBuffer& tb) { move_lines(tb, 2, 3, 5); }},
    {"move_back", [](TextBuffer& tb) { move_lines(tb, 4, 6, 0); }},
    {"copy", [](TextBuffer& tb) { copy_lines(tb, 1, 3, 3); }},
    {"hide", [](TextBuffer& tb) { set_hidden_flags(tb, 2, 5, true); }},
    {"clear", [](TextBuffer& tb) { clear_buffer(tb); }},
    {"several_in_one_step",
     [](TextBuffer& tb) {
         delete_lines(tb, 1, 1);
         tb.current_line = 4;
         insert_lines(tb, "x\ny\n");
         move_lines(tb, 5, 6, 1);
         set_hidden_flags(tb, 1, 2, true);
         set_mark(tb, 1, line_record(tb, 3));
         tb.current_line = 2;
         replace_current_line(tb, "z\n");
     }},
};

class HistoryStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(HistoryStepTest, UndoBringsBackTheBufferAndRedoTheChange) {
    TextBuffer tb;
    fill(tb, 7);
    const Seen before = seen(tb);
    begin_step(tb);
    GetParam().change(tb);
    end_step(tb);
    Seen after = seen(tb);
    // Redo is expected to leave the buffer modified whatever the change itself did to the flag, so
    // the wanted state has it set.
    after.modified = true;
    ASSERT_NE(before, after);

    EXPECT_EQ(undo_step(tb), Replay::done);
    EXPECT_EQ(seen(tb), before);
    EXPECT_EQ(undo_step(tb), Replay::nothing);
    EXPECT_EQ(redo_step(tb), Replay::done);
    EXPECT_EQ(seen(tb), after);
    EXPECT_EQ(redo_step(tb), Replay::nothing);
    // The second undo shows that redo leaves the step fit to be replayed again.
    EXPECT_EQ(undo_step(tb), Replay::done);
    EXPECT_EQ(seen(tb), before);
}

INSTANTIATE_TEST_SUITE_P(Changes, HistoryStepTest, testing::ValuesIn(step_cases),
                         [](const auto& test) { return case_name(test.index, test.param.name); });

TEST(History, StepsGoBackAndForthInOrder) {
    TextBuffer tb;
    fill(tb, 4);
    std::vector<Seen> states{seen(tb)};
    // Each change reuses the records the one before gave back.
    for (int i = 0; i < 5; ++i) {
        begin_step(tb);
        delete_lines(tb, 1, 2);
        // Closes the deletion's step, so a round makes two steps and five rounds make ten.
        begin_step(tb);
        insert_lines(tb, "a" + std::to_string(i) + "\nb\n");
        end_step(tb);
        states.push_back(seen(tb));
    }
    ASSERT_EQ(tb.history.steps.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(undo_step(tb), Replay::done);
    EXPECT_EQ(seen(tb).lines, states[0].lines);
    for (int i = 1; i <= 5; ++i) {
        // Two redos for one round: the deletion, then the insertion.
        redo_step(tb);
        redo_step(tb);
        EXPECT_EQ(seen(tb).lines, states[i].lines) << i;
    }
}

TEST(History, ANewChangeDropsTheStepsAhead) {
    TextBuffer tb;
    fill(tb, 3);
    begin_step(tb);
    delete_lines(tb, 1, 1);
    begin_step(tb);
    delete_lines(tb, 1, 1);
    undo_step(tb);
    undo_step(tb);
    // No step is open here, so the insertion starts one. It replaces both undone deletions,
    // leaving one step to undo and none to redo.
    insert_lines(tb, "new\n");
    end_step(tb);
    EXPECT_EQ(tb.history.steps.size(), 1u);
    EXPECT_EQ(redo_step(tb), Replay::nothing);
    EXPECT_EQ(undo_step(tb), Replay::done);
    EXPECT_EQ(tb.last_line, 3);
}

TEST(History, AStepWithoutChangesIsNoStep) {
    TextBuffer tb;
    fill(tb, 3);
    begin_step(tb);
    // Moving the current line or setting a mark is not recorded by itself, so the step stays empty
    // and is dropped.
    tb.current_line = 1;
    set_mark(tb, 5, line_record(tb, 1));
    end_step(tb);
    EXPECT_TRUE(tb.history.steps.empty());
    EXPECT_EQ(undo_step(tb), Replay::nothing);
}

TEST(History, ModifiedFlagFollowsTheStateWritten) {
    TextBuffer tb;
    fill(tb, 3);
    begin_step(tb);
    delete_lines(tb, 1, 1);
    end_step(tb);
    mark_saved(tb);
    // Made after end_step, this is a step of its own. The history now runs through three, two and
    // one lines, with the two-line state as the one saved.
    delete_lines(tb, 1, 1);
    struct Move {
        Replay (*replay)(TextBuffer&);
        bool modified;
    };
    // The moves visit two, three, two, one and two lines; the flag is off at two, from either
    // side.
    const Move moves[] = {{undo_step, false},
                          {undo_step, true},
                          {redo_step, false},
                          {redo_step, true},
                          {undo_step, false}};
    for (const Move& m : moves) {
        ASSERT_EQ(m.replay(tb), Replay::done);
        EXPECT_EQ(tb.modified, m.modified);
    }
    // The state written cannot come back once a new change replaces the steps ahead.
    undo_step(tb);
    insert_lines(tb, "x\n");
    undo_step(tb);
    // Back at three lines, but the state saved had two, and the steps leading to it are gone.
    EXPECT_TRUE(tb.modified);
}

TEST(History, LoadedBufferIsTheSavedState) {
    TextBuffer tb;
    fill(tb, 3);
    // No mark_saved is needed: fill's forget_history makes the starting state the one that counts
    // as unmodified.
    delete_lines(tb, 1, 1);
    undo_step(tb);
    EXPECT_FALSE(tb.modified);
}

TEST(History, PiecesOfALongLineMoveBackBetweenEachOther) {
    TextBuffer tb;
    // Text without a line end makes a piece that the next record continues. The records are "a\n",
    // "long ", "line\n" and "b\n"; the move puts the third first, and undo must return it to its
    // place after "long ".
    insert_lines(tb, "a\nlong ");
    insert_lines_here(tb, "line\nb\n");
    forget_history(tb);
    // Line 3 ("line\n") goes to the top: the long line's first piece now
    // runs into "b"; undo must not put it back after the end of that.
    ASSERT_EQ(move_lines(tb, 3, 3, 0), Status::done);
    const Seen moved = seen(tb);
    undo_step(tb);
    EXPECT_EQ(line_record(tb, 2)->view(), "long ");
    EXPECT_EQ(line_record(tb, 3)->view(), "line\n");
    redo_step(tb);
    EXPECT_EQ(seen(tb), moved);
}

TEST(History, OldestStepsGoFirstBeyondTheBounds) {
    TextBuffer tb;
    fill(tb, 3);
    tb.history.max_steps = 3;
    for (int i = 0; i < 5; ++i) {
        begin_step(tb);
        insert_lines(tb, "x\n");
    }
    EXPECT_EQ(tb.history.steps.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(undo_step(tb), Replay::done);
    EXPECT_EQ(undo_step(tb), Replay::nothing);
    // Five insertions made eight lines. Three steps are kept and undone, so the lines of the two
    // oldest stay for good.
    EXPECT_EQ(tb.last_line, 5);
    EXPECT_TRUE(tb.modified); // the state loaded is gone from the history

    tb.history.max_bytes = 1; // still keeps the newest step
    insert_lines(tb, "y\n");
    end_step(tb);
    // The insertion replaces the three undone steps, and its own step stays although it is larger
    // than one byte.
    EXPECT_EQ(tb.history.steps.size(), 1u);
    EXPECT_EQ(undo_step(tb), Replay::done);
}

TEST(History, ARedoThatWouldOverfillTheBufferChangesNothing) {
    TextBuffer tb;
    fill(tb, 3);
    insert_lines(tb, "x\ny\n");
    undo_step(tb);
    // Lines the history did not see fill the buffer.
    tb.history.replaying = true;
    std::string text;
    // With replaying set, the history records nothing. Three lines plus max_lines - 3 more fill
    // the buffer exactly.
    for (int i = 3; i < max_lines; ++i) text += "f\n";
    insert_lines(tb, text);
    tb.history.replaying = false;
    const Seen full = seen(tb);
    // The redo needs two more lines. It has to find that out before touching anything, as the next
    // check compares the whole buffer.
    EXPECT_EQ(redo_step(tb), Replay::no_room);
    EXPECT_EQ(seen(tb), full);
}

// Marks come back as the step found them; one put elsewhere since, by no
// step, stays on its line wherever that line goes.
TEST(History, AMarkSetSinceStaysOnItsLine) {
    TextBuffer tb;
    fill(tb, 5);
    begin_step(tb);
    tb.current_line = 0;
    insert_lines(tb, "top\n");
    set_mark(tb, 0, line_record(tb, 1)); // a: from "2" to "top"
    end_step(tb);
    set_mark(tb, 3, line_record(tb, 5)); // d on "4"
    set_mark(tb, 4, line_record(tb, 1)); // e on "top", which undo takes away
    undo_step(tb);
    const Seen s = seen(tb);
    EXPECT_EQ(s.marks[0], 2);
    EXPECT_EQ(s.marks[3], 4);
    EXPECT_EQ(s.marks[4], -1);
    redo_step(tb);
    EXPECT_EQ(seen(tb).marks[0], 1);
    EXPECT_EQ(seen(tb).marks[3], 5);
}

TEST(History, ChangesOutsideAStepAreOneUntilTheNextBound) {
    TextBuffer tb;
    fill(tb, 3);
    delete_lines(tb, 1, 1);
    insert_lines(tb, "x\n");
    // Ends the step that the deletion and the insertion before it share, so the history holds two
    // steps, not three.
    begin_step(tb);
    insert_lines(tb, "y\n");
    end_step(tb);
    ASSERT_EQ(tb.history.steps.size(), 2u);
    undo_step(tb);
    undo_step(tb);
    EXPECT_EQ(tb.last_line, 3);
}

TEST(History, ReadLinesAreOneChange) {
    TextBuffer tb;
    begin_step(tb);
    // Each insertion continues where the last one ended, and the history extends the change it has
    // instead of adding a hundred.
    for (int i = 0; i < 100; ++i) insert_lines_here(tb, "line\n");
    end_step(tb);
    ASSERT_EQ(tb.history.steps.size(), 1u);
    EXPECT_EQ(tb.history.steps[0].changes.size(), 1u);
}

} // namespace
