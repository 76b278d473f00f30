#include "graphic/command_lines.hpp"
#include "test_console.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// A buffer whose current line is the last of the given lines.
struct PutCase {
    const char* lines;
    const char* text;
    // How many leading characters must agree, ignoring case, for a replacement. With 7, "texture
    // 1,0,0" gives way to "TEXTURE 4,0,0" but "TEXT" stays; 0 asks for a plain insertion.
    int compare_length;
    const char* after;
};

std::string all_lines(TextBuffer& tb) {
    std::string out;
    // The list is circular with head as its sentinel, so an empty buffer gives an empty string.
    for (LineRecord* r = tb.head->next; r != tb.head; r = r->next) out += r->view();
    return out;
}

TEST(PutCommandLine, ReplacesALineWithTheSameStart) {
    const PutCase cases[] = {
        {"LINEA (1,1)\ntexture 1,0,0\n", "TEXTURE 4,0,0\n", 7, "LINEA (1,1)\nTEXTURE 4,0,0\n"},
        {"LINEA (1,1)\nTEXTURE 1\n", "TEXTURE 4\n", 0, "LINEA (1,1)\nTEXTURE 1\nTEXTURE 4\n"},
        {"LINEA (1,1)\n", "TEXTURE 4\n", 7, "LINEA (1,1)\nTEXTURE 4\n"},
        {"TEXT\n", "TEXTURE 4\n", 7, "TEXT\nTEXTURE 4\n"},
        {"A\n", "B\nC\n", 0, "A\nB\nC\n"},
    };
    for (const PutCase& c : cases) {
        TestApp t(Lines{c.lines});
        t.app.graphic.hit.start_line = 5;
        t.app.graphic.hit.end_line = 6;
        put_command_line(t.app, c.text, c.compare_length);
        EXPECT_EQ(all_lines(t.app.buffer), c.after) << c.lines;
        EXPECT_EQ(t.app.buffer.current_line, t.app.buffer.last_line);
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
        TestApp t(Lines{c.lines});
        put_command_line(t.app, c.text, c.compare_length);
        EXPECT_EQ(all_lines(t.app.buffer), c.after) << c.lines;
        EXPECT_EQ(t.app.buffer.current_line, t.app.buffer.last_line);
    }
}

TEST(PutCommandLine, KeepsTheFigureLinesInStep) {
    TestApp t(Lines{"A\nTEXTURE 1\n"});
    t.app.graphic.hit.start_line = 5;
    t.app.graphic.hit.end_line = 6;
    put_command_line(t.app, "TEXTURE 2\n", 7);
    EXPECT_EQ(t.app.graphic.hit.start_line, 5);
    put_command_line(t.app, "X\n", 0);
    EXPECT_EQ(t.app.graphic.hit.start_line, 6);
    EXPECT_EQ(t.app.graphic.hit.end_line, 7);
}

// A long line held as two pieces, either of them current: the line goes after
// the long line, which stays whole.
TEST(PutCommandLine, NeverCutsALongLine) {
    const std::string first = "TEXTURE 1" + std::string(246, ' ');
    const std::string lines = "A\n" + first + "TEXTURE 2\n";
    for (int current : {2, 3}) {
        TestApp t;
        for (const std::string& line : {std::string("A\n"), first, std::string("TEXTURE 2\n")})
            insert_lines_here(t.app.buffer, line);
        t.app.buffer.current_line = static_cast<int16_t>(current);
        put_command_line(t.app, "TEXTURE 4\n", 7);
        EXPECT_EQ(all_lines(t.app.buffer), lines + "TEXTURE 4\n") << current;
        EXPECT_EQ(t.app.buffer.current_line, 4);
    }
}

TEST(PutCommandLine, NeverDeletesLineZero) {
    TestApp t(Lines{"TEXTURE 1\n"});
    t.app.buffer.current_line = 0;
    put_command_line(t.app, "\n", 1);
    EXPECT_EQ(all_lines(t.app.buffer), "\nTEXTURE 1\n");
}

TEST(PutCommandLine, ALineThatCannotBePutRingsTheBell) {
    std::string full;
    for (int i = 0; i < max_lines; ++i) full += "A\n";
    TestApp t(Lines{full});
    t.app.graphic.hit.start_line = 5;
    put_command_line(t.app, "B\n", 0);
    EXPECT_EQ(t.app.buffer.last_line, max_lines);
    EXPECT_EQ(t.app.graphic.hit.start_line, 5);
    EXPECT_EQ(t.take_output(), "\a");
}

} // namespace
