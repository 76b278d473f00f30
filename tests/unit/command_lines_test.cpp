#include "graphic/command_lines.hpp"
#include "test_console.hpp"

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
