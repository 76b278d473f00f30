#include "buffer/text_buffer.hpp"
#include "case_names.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// A buffer holding lines "1\n" .. "n\n".
void fill(TextBuffer& tb, int n) {
    // The text of a line is its first number, so order() shows where each line went after a
    // change.
    std::string text;
    for (int i = 1; i <= n; ++i) text += std::to_string(i) + "\n";
    insert_lines(tb, text);
}

// The buffer's lines joined with spaces, without their newlines.
std::string order(TextBuffer& tb) {
    std::string out;
    for (int16_t n = 1; n <= tb.last_line; ++n) {
        std::string_view text = line_record(tb, n)->view();
        if (!out.empty()) out += ' ';
        // A line without a newline is taken whole, since find then gives npos. An emptied line
        // still adds its separating space.
        out += text.substr(0, text.find('\n'));
    }
    return out;
}

TEST(TextBuffer, WrapsLineNumbers) {
    TextBuffer tb;
    EXPECT_EQ(next_line(tb, 0), 0);
    EXPECT_EQ(prev_line(tb, 0), 0);
    fill(tb, 3);
    EXPECT_EQ(next_line(tb, 3), 0);
    EXPECT_EQ(prev_line(tb, 0), 3);
    EXPECT_EQ(line_record(tb, 0)->view(), "");
}

TEST(TextBuffer, InsertSplitsIntoLines) {
    TextBuffer tb;
    EXPECT_EQ(insert_lines(tb, "one\ntwo"), Status::done);
    EXPECT_EQ(tb.last_line, 2);
    EXPECT_EQ(tb.current_line, 2);
    EXPECT_EQ(line_record(tb, 1)->view(), "one\n");
    // Text after the last newline becomes a line too, and no newline is added to it.
    EXPECT_EQ(line_record(tb, 2)->view(), "two");

    TextBuffer empty;
    empty.modified = false;
    EXPECT_EQ(insert_lines(empty, ""), Status::done);
    EXPECT_EQ(empty.last_line, 0);
    // Inserting nothing succeeds and still marks the buffer as modified.
    EXPECT_TRUE(empty.modified);
}

TEST(TextBuffer, RefusesLinesBeyondTheLimit) {
    TextBuffer tb;
    std::string text;
    for (int i = 0; i < max_lines; ++i) text += "x\n";
    ASSERT_EQ(insert_lines(tb, text), Status::done);
    EXPECT_EQ(insert_lines(tb, "more\n"), Status::error);
    EXPECT_EQ(tb.last_line, max_lines);
}

// The records of deleted lines serve new ones: a full buffer emptied in part
// fills up to the limit again, and its ring runs back as it runs forward.
TEST(TextBuffer, DeletedLinesRecordsServeTheLimitAgain) {
    TextBuffer tb;
    fill(tb, max_lines);
    ASSERT_EQ(delete_lines(tb, 100, 1099), Status::done);
    // The new lines go into the middle rather than at the end, so the reused records are linked
    // between existing ones.
    tb.current_line = 5000;
    std::string lines;
    for (int i = 0; i < 1000; ++i) lines += "new\n";
    ASSERT_EQ(insert_lines(tb, lines), Status::done);
    EXPECT_EQ(insert_lines(tb, "more\n"), Status::error);
    int16_t count = 0;
    // Walks the ring backwards from the head. For each record, stepping forward and back again
    // must return to it, which fails if a link in one direction was not updated with the other.
    for (LineRecord* r = previous(tb, tb.head); r != tb.head; r = previous(tb, r)) {
        ASSERT_EQ(previous(tb, r->next), r);
        ++count;
    }
    EXPECT_EQ(count, max_lines);
}

TEST(TextBuffer, DeleteClearsMarksOfDeletedLines) {
    TextBuffer tb;
    fill(tb, 6);
    set_mark(tb, 0, line_record(tb, 2));
    set_mark(tb, 2, line_record(tb, 3));
    set_mark(tb, 3, line_record(tb, 5));
    EXPECT_EQ(delete_lines(tb, 2, 3), Status::done);
    EXPECT_EQ(get_mark(tb, 0), nullptr);
    EXPECT_EQ(get_mark(tb, 2), nullptr);
    int16_t n = 0;
    EXPECT_EQ(find_mark(tb, 3, n), Status::done);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(tb.current_line, 1);
    EXPECT_EQ(delete_lines(tb, 0, 1), Status::error);
}

struct MoveCase {
    int16_t first, last, destination;
    Status status;
    const char* order;
    int16_t current;
};

// What the test list shows of a case.
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << c.first << "," << c.last << "m" << c.destination;
}

class MoveLines : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveLines, ReordersAndLeavesCurrentOnLastMoved) {
    const MoveCase& c = GetParam();
    TextBuffer tb;
    fill(tb, 6);
    EXPECT_EQ(move_lines(tb, c.first, c.last, c.destination), c.status);
    EXPECT_EQ(order(tb), c.order);
    if (c.status == Status::done) {
        EXPECT_EQ(tb.current_line, c.current);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MoveLines,
                         testing::Values(MoveCase{2, 3, 5, Status::done, "1 4 5 2 3 6", 5},
                                         MoveCase{2, 3, 0, Status::done, "2 3 1 4 5 6", 2},
                                         MoveCase{2, 3, 2, Status::error, "1 2 3 4 5 6", 0},
                                         MoveCase{2, 3, 3, Status::error, "1 2 3 4 5 6", 0},
                                         MoveCase{6, 6, 0, Status::done, "6 1 2 3 4 5", 1},
                                         MoveCase{1, 1, 6, Status::done, "2 3 4 5 6 1", 6}),
                         PrintedName());

TEST(TextBuffer, MoveKeepsMarksOnTheirLines) {
    TextBuffer tb;
    fill(tb, 6);
    LineRecord* two = line_record(tb, 2);
    set_mark(tb, 1, two);
    move_lines(tb, 2, 3, 5);
    int16_t n = 0;
    ASSERT_EQ(find_mark(tb, 1, n), Status::done);
    EXPECT_EQ(n, 4);
    // The move relinks the same record instead of copying its text, which is why the mark and
    // pointers to the record stay good.
    EXPECT_EQ(line_record(tb, 4), two);
}

TEST(TextBuffer, CopyAfterEndOfRangeIsAllowed) {
    TextBuffer tb;
    fill(tb, 4);
    // Unlike a move, a copy may go right after its own range, since the originals stay where they
    // are. Destination 2 lies inside the range 2-3 and is refused below.
    EXPECT_EQ(copy_lines(tb, 2, 3, 3), Status::done);
    EXPECT_EQ(order(tb), "1 2 3 2 3 4");
    EXPECT_EQ(tb.current_line, 5);
    EXPECT_EQ(copy_lines(tb, 2, 3, 2), Status::error);
}

TEST(TextBuffer, CopyTakesAnEmptiedLineAlong) {
    TextBuffer tb;
    fill(tb, 3);
    tb.current_line = 2;
    replace_current_line(tb, "");
    EXPECT_EQ(copy_lines(tb, 1, 3, 3), Status::done);
    EXPECT_EQ(tb.last_line, 6);
    EXPECT_EQ(line_record(tb, 5)->view(), "");
    EXPECT_EQ(tb.current_line, 6);
}

// Lines 2 and 3 are one long line held as two pieces ("L" below): whatever
// goes after either piece goes after the whole line.
TEST(TextBuffer, NothingLandsBetweenThePiecesOfALongLine) {
    // A piece has no newline; the record after it continues the same line. Here "3\n" is the
    // continuation, and "4\n" is a line of its own.
    const std::string piece(255, 'x');
    const struct {
        const char* name;
        Status (*operation)(TextBuffer&);
        const char* order; // as order() gives it, the long line's first piece as L
        // The line that is current afterwards; 0 marks a case that must be refused and leave the
        // order unchanged.
        int16_t current;
    } cases[] = {
        {"insert after the first piece",
         [](TextBuffer& tb) {
             tb.current_line = 2;
             return insert_lines(tb, "new\n");
         },
         "1 L 3 new 4", 4},
        {"insert after the last piece",
         [](TextBuffer& tb) {
             tb.current_line = 3;
             return insert_lines(tb, "new\n");
         },
         "1 L 3 new 4", 4},
        {"copy after the first piece", [](TextBuffer& tb) { return copy_lines(tb, 4, 4, 2); },
         "1 L 3 4 4", 4},
        {"copy the long line after itself", [](TextBuffer& tb) { return copy_lines(tb, 2, 3, 2); },
         "1 L 3 L 3 4", 5},
        {"move after the first piece", [](TextBuffer& tb) { return move_lines(tb, 1, 1, 2); },
         "L 3 1 4", 3},
        {"move the continuation after its own line",
         [](TextBuffer& tb) { return move_lines(tb, 3, 3, 2); }, "1 L 3 4", 0},
    };
    // A destination on the first piece counts as the end of the long line, so 2 becomes 3. That
    // makes copying 2-3 after 2 a copy after the range's end, which is allowed, but moving 3 after
    // 2 a move after itself, which is refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextBuffer tb;
        for (const std::string& line : {std::string("1\n"), piece, std::string("3\n4\n")})
            insert_lines_here(tb, line);
        tb.current_line = 1;
        const Status status = c.operation(tb);
        EXPECT_EQ(status, c.current ? Status::done : Status::error);
        std::string expected = c.order;
        // Puts the full 255 characters in for each L. The loop ends because the piece itself holds
        // no L.
        for (size_t at; (at = expected.find('L')) != std::string::npos;)
            expected.replace(at, 1, piece);
        EXPECT_EQ(order(tb), expected);
        if (c.current) {
            EXPECT_EQ(tb.current_line, c.current);
        }
    }
}

TEST(TextBuffer, ReplaceKeepsRecordAndInsertsTheRest) {
    TextBuffer tb;
    fill(tb, 3);
    tb.current_line = 2;
    LineRecord* record = line_record(tb, 2);
    set_mark(tb, 4, record);
    // The first new line takes over the current record, so pointers to it stay good; the rest is
    // inserted after it, and the last inserted line becomes current.
    EXPECT_EQ(replace_current_line(tb, "a\nb\n"), Status::done);
    EXPECT_EQ(order(tb), "1 a b 3");
    EXPECT_EQ(line_record(tb, 2), record);
    EXPECT_EQ(tb.current_line, 3);
}

TEST(TextBuffer, ClearKeepsModifiedFlag) {
    TextBuffer tb;
    fill(tb, 3);
    set_mark(tb, 0, line_record(tb, 1));
    clear_buffer(tb);
    EXPECT_EQ(tb.last_line, 0);
    EXPECT_EQ(tb.current_line, 0);
    // The flag was set by filling the buffer and must survive the clearing, while lines and marks
    // go.
    EXPECT_TRUE(tb.modified);
    EXPECT_EQ(get_mark(tb, 0), nullptr);
}

// The walk cache must stay right across every kind of change.
TEST(TextBuffer, NumberedAccessStaysConsistentAfterChanges) {
    TextBuffer tb;
    fill(tb, 50);
    for (int round = 0; round < 40; ++round) {
        int16_t a = static_cast<int16_t>(1 + (round * 7) % tb.last_line);
        // Looks up a line just before the change, so that a position remembered from this walk
        // would be out of date afterwards if the change did not correct it.
        line_record(tb, a);
        switch (round % 4) {
        case 0: move_lines(tb, a, a, 0); break;
        case 1:
            // The last line can't be moved after itself, so that round makes no change.
            if (a < tb.last_line) move_lines(tb, a, a, tb.last_line);
            break;
        case 2:
            // The line count stays the same here; only the copy in case 3 makes the buffer grow.
            delete_lines(tb, a, a);
            insert_lines(tb, "n\n");
            break;
        case 3:
            tb.current_line = a;
            copy_lines(tb, a, a, a);
            break;
        }
        LineRecord* walk = tb.head;
        for (int16_t n = 0; n <= tb.last_line; ++n, walk = walk->next)
            ASSERT_EQ(line_record(tb, n), walk) << "round " << round << " line " << n;
    }
}

} // namespace
