#include "buffer/text_buffer.hpp"
#include "core/settings.hpp"
#include "graphic/model/script_writer.hpp"
#include "picture/figure.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

// A buffer whose current line is the last of the given lines.
struct PutCase {
    const char* lines;
    const char* text;
    int compare_length;
    const char* after;
};

std::string all_lines(TextBuffer& tb) {
    std::string out;
    for (LineRecord* r = tb.head->next; r != tb.head; r = r->next) out += r->view();
    return out;
}

// The writer over a bare buffer holding lines, the last one current.
struct Writer {
    TextBuffer tb;
    Settings settings;
    FigureHit picked;
    ScriptWriter w{tb, picked, settings};
    explicit Writer(std::string_view lines = "") {
        insert_lines(tb, lines);
        tb.current_line = tb.last_line;
    }
};

TEST(PutCommandLine, ReplacesALineWithTheSameStart) {
    const PutCase cases[] = {
        {"LINEA (1,1)\ntexture 1,0,0\n", "TEXTURE 4,0,0\n", 7, "LINEA (1,1)\nTEXTURE 4,0,0\n"},
        {"LINEA (1,1)\nTEXTURE 1\n", "TEXTURE 4\n", 0, "LINEA (1,1)\nTEXTURE 1\nTEXTURE 4\n"},
        {"LINEA (1,1)\n", "TEXTURE 4\n", 7, "LINEA (1,1)\nTEXTURE 4\n"},
        {"TEXT\n", "TEXTURE 4\n", 7, "TEXT\nTEXTURE 4\n"},
        {"A\n", "B\nC\n", 0, "A\nB\nC\n"},
    };
    for (const PutCase& c : cases) {
        Writer t(c.lines);
        t.picked.start_line = 5;
        t.picked.end_line = 6;
        put_command_line(t.w, c.text, c.compare_length);
        EXPECT_EQ(all_lines(t.tb), c.after) << c.lines;
        EXPECT_EQ(t.tb.current_line, t.tb.last_line);
    }
}

// A dialog's line replaces only the command of its kind that the current
// line starts with: the figures and the comment after it stay. Where the rest
// would undo the new command, or would not read the same after it, or the
// line would grow too long, the new line goes after the current one.
TEST(PutCommandLine, ReplacesOnlyTheLeadingCommandAndKeepsTheRest) {
    const std::string long_rest = "SPOLYL" + std::string(220, ' ') + "(1,1) (2,2)";
    const std::string long_line = "TEXTURE 1 " + long_rest + "\n";
    const std::string long_after = long_line + "TEXTURE 1,0,0,(6,10)\n";
    const PutCase cases[] = {
        {"TEXTURE 0,0,0 SLINER (1,1) (2,0) SARCF (3,3) (4,4)\n", "TEXTURE 3,0,0\n", 6,
         "TEXTURE 3,0,0 SLINER (1,1) (2,0) SARCF (3,3) (4,4)\n"},
        {"DOMAIN 0,2,0,(1,1) SRECTL (1,1) (2,2)\n", "DOMAIN 0,2,0,(78,-54)\n", 6,
         "DOMAIN 0,2,0,(78,-54) SRECTL (1,1) (2,2)\n"},
        {"TEXT 0,0,0,0,0,0,(8,16) SLINER (1,1) (2,0)\n", "TEXT 0,0,0,0,0,0,(80,16)\n", 5,
         "TEXT 0,0,0,0,0,0,(80,16) SLINER (1,1) (2,0)\n"},
        {"texture -1,0,0 sliner (1,1) (1,1)\n", "TEXTURE 4,0,0\n", 6,
         "TEXTURE 4,0,0 sliner (1,1) (1,1)\n"},
        {"TEXTURE 1,0,0 * the roof\n", "TEXTURE 2,0,0\n", 6, "TEXTURE 2,0,0 * the roof\n"},
        {"TEXTURE 1,0,0,(6,10)\n", "TEXTURE 2,0,0\n", 6, "TEXTURE 2,0,0\n"},
        // The rest sets a texture of its own: it would undo the new one.
        {"TEXTURE 1 SLINER (1,1) (2,2) TEXTURE 5\n", "TEXTURE 2,0,0\n", 6,
         "TEXTURE 1 SLINER (1,1) (2,2) TEXTURE 5\nTEXTURE 2,0,0\n"},
        // The minus goes with the 1 that it ends: SLINER would read otherwise.
        {"TEXTURE 1-SLINER (1,1) (2,2)\n", "TEXTURE 2,0,0\n", 6,
         "TEXTURE 1-SLINER (1,1) (2,2)\nTEXTURE 2,0,0\n"},
        {long_line.c_str(), "TEXTURE 1,0,0,(6,10)\n", 6, long_after.c_str()},
    };
    for (const PutCase& c : cases) {
        Writer t(c.lines);
        put_command_line(t.w, c.text, c.compare_length);
        EXPECT_EQ(all_lines(t.tb), c.after) << c.lines;
        EXPECT_EQ(t.tb.current_line, t.tb.last_line);
    }
}

TEST(PutCommandLine, KeepsTheFigureLinesInStep) {
    Writer t("A\nTEXTURE 1\n");
    t.picked.start_line = 5;
    t.picked.end_line = 6;
    EXPECT_EQ(put_command_line(t.w, "TEXTURE 2\n", 7), Put::replaced);
    EXPECT_EQ(t.picked.start_line, 5);
    EXPECT_EQ(put_command_line(t.w, "X\n", 0), Put::inserted);
    EXPECT_EQ(t.picked.start_line, 6);
    EXPECT_EQ(t.picked.end_line, 7);
}

// A long line held as two pieces, either of them current: the line goes after
// the long line, which stays whole.
TEST(PutCommandLine, NeverCutsALongLine) {
    const std::string first = "TEXTURE 1" + std::string(246, ' ');
    const std::string lines = "A\n" + first + "TEXTURE 2\n";
    for (int current : {2, 3}) {
        Writer t;
        for (const std::string& line : {std::string("A\n"), first, std::string("TEXTURE 2\n")})
            insert_lines_here(t.tb, line);
        t.tb.current_line = static_cast<int16_t>(current);
        put_command_line(t.w, "TEXTURE 4\n", 7);
        EXPECT_EQ(all_lines(t.tb), lines + "TEXTURE 4\n") << current;
        EXPECT_EQ(t.tb.current_line, 4);
    }
}

TEST(PutCommandLine, NeverDeletesLineZero) {
    Writer t("TEXTURE 1\n");
    t.tb.current_line = 0;
    put_command_line(t.w, "\n", 1);
    EXPECT_EQ(all_lines(t.tb), "\nTEXTURE 1\n");
}

TEST(PutCommandLine, ALineThatCannotGoInIsRefusedAndMovesNothing) {
    std::string full;
    for (int i = 0; i < max_lines; ++i) full += "A\n";
    Writer t(full);
    t.picked.start_line = 5;
    EXPECT_EQ(put_command_line(t.w, "B\n", 0), Put::refused);
    EXPECT_EQ(t.tb.last_line, max_lines);
    EXPECT_EQ(t.picked.start_line, 5);
}

// A figure's lines go in whole or not at all.
TEST(WriterLines, AllOrNone) {
    std::string nearly_full;
    for (int i = 0; i < max_lines - 1; ++i) nearly_full += "A\n";
    Writer t(nearly_full);
    EXPECT_FALSE(has_room(t.w, 2));
    EXPECT_TRUE(has_room(t.w, 2, 1));
    EXPECT_EQ(insert_lines(t.w, {"B\n", "C\n"}), Status::error);
    EXPECT_EQ(t.tb.last_line, max_lines - 1);
    EXPECT_EQ(insert_lines(t.w, {"B\n"}), Status::done);
    EXPECT_EQ(t.tb.last_line, max_lines);
}

// Deleted lines take no range mark with them: b goes to the line after, k to
// the line before, so the display range keeps its place.
TEST(WriterLines, DeletingMovesTheRangeMarksBeside) {
    Writer t("1\n2\n3\n4\n");
    set_range_mark(t.w, 'b', 2);
    set_range_mark(t.w, 'k', 3);
    EXPECT_EQ(delete_lines(t.w, 2, 3), Status::done);
    EXPECT_EQ(all_lines(t.tb), "1\n4\n");
    int16_t b = 0, k = 0;
    EXPECT_EQ(find_mark(t.tb, 'b' - 'a', b), Status::done);
    EXPECT_EQ(find_mark(t.tb, 'k' - 'a', k), Status::done);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(k, 1);
}

// A figure written again in place of its lines takes their marks along, the
// mark on its last line onto the new last line.
TEST(WriterLines, MarksFollowAFigureWrittenAgain) {
    Writer t("A\nP1\nP2\nZ\n");
    set_range_mark(t.w, 'b', 2);
    set_range_mark(t.w, 'k', 3);
    const RangeMarks marks = delete_lines_for_rewrite(t.w, 2, 3);
    t.tb.current_line = 1;
    EXPECT_EQ(insert_lines(t.w, {"Q1\n", "Q2\n", "Q3\n"}), Status::done);
    put_marks_back(t.w, marks, 2, 4);
    int16_t b = 0, k = 0;
    find_mark(t.tb, 'b' - 'a', b);
    find_mark(t.tb, 'k' - 'a', k);
    EXPECT_EQ(all_lines(t.tb), "A\nQ1\nQ2\nQ3\nZ\n");
    EXPECT_EQ(b, 2);
    EXPECT_EQ(k, 4);
}

TEST(WriterLines, HidesAndShowsLinesAgain) {
    Writer t("1\n2\n3\n");
    set_hidden(t.w, 2, 3, Hidden::on);
    EXPECT_TRUE(line_record(t.tb, 2)->flags & line_flag_hidden);
    EXPECT_TRUE(line_record(t.tb, 3)->flags & line_flag_hidden);
    EXPECT_FALSE(line_record(t.tb, 1)->flags & line_flag_hidden);
    set_hidden(t.w, 1, 3, Hidden::off);
    EXPECT_FALSE(line_record(t.tb, 2)->flags & line_flag_hidden);
}

TEST(WriterLines, TheMarkedRangeIsCopiedMovedOrDeletedOnlyWhenBothMarksAreInOrder) {
    struct Case {
        RangeEdit edit;
        const char* after;
    };
    const Case cases[] = {{RangeEdit::copy, "1\n2\n3\n4\n2\n3\n"},
                          {RangeEdit::move, "1\n4\n2\n3\n"},
                          {RangeEdit::remove, "1\n4\n"}};
    for (const Case& c : cases) {
        Writer t("1\n2\n3\n4\n");
        EXPECT_EQ(edit_marked_range(t.w, c.edit), Status::error); // no marks
        set_range_mark(t.w, 'b', 2);
        set_range_mark(t.w, 'k', 3);
        t.tb.current_line = 4;
        EXPECT_EQ(edit_marked_range(t.w, c.edit), Status::done);
        EXPECT_EQ(all_lines(t.tb), c.after);
    }
    Writer reversed("1\n2\n3\n");
    set_range_mark(reversed.w, 'b', 3);
    set_range_mark(reversed.w, 'k', 2);
    EXPECT_EQ(edit_marked_range(reversed.w, RangeEdit::remove), Status::error);
    EXPECT_EQ(all_lines(reversed.tb), "1\n2\n3\n");
}

// Everything between begin and commit is one action; an action that changed
// nothing is none, and a change made outside an action is one of its own.
TEST(WriterActions, GroupTheChangesOfOneUserAction) {
    Writer t("A\n");
    begin_action(t.w);
    insert_lines(t.w, {"B\n", "C\n"});
    put_command_line(t.w, "D\n", 0);
    EXPECT_EQ(t.w.action_changes, 2); // the two lines of one insert are one change
    EXPECT_EQ(t.w.actions_committed, 0);
    commit_action(t.w);
    EXPECT_EQ(t.w.actions_committed, 1);
    begin_action(t.w);
    commit_action(t.w);
    EXPECT_EQ(t.w.actions_committed, 1);
    set_range_mark(t.w, 'b', 1);
    EXPECT_EQ(t.w.actions_committed, 2);
    commit_action(t.w); // nothing open: nothing to commit
    EXPECT_EQ(t.w.actions_committed, 2);
}

} // namespace
