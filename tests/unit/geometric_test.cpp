#include "picture/keywords.hpp"
#include "picture_support.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Collected {
    Token token;
    std::vector<std::pair<int, int>> points;
    int x, y; // current point after the command
    int start, end;
};

// Runs the first command of the script while collecting, from (x0, y0); with
// keep, the script is added to that buffer and read from its own first line.
Collected collect(const std::string& script, int16_t x0 = 0, int16_t y0 = 0,
                  PictureApp* keep = nullptr) {
    PictureApp local(script);
    PictureApp& t = keep ? *keep : local;
    int16_t first = 1;
    if (keep) {
        first = static_cast<int16_t>(t.app.buffer.last_line + 1);
        insert_lines(t.app.buffer, script);
    }
    ScriptReader& r = t.app.reader;
    Interpreter in = t.in();
    reader_start_lines(in, first, t.app.buffer.last_line, ReadDirection::forward, ReadLines::all,
                       0);
    t.app.picture.current_x = x0;
    t.app.picture.current_y = y0;
    PointList points;
    PlayContext play{.in = in, .reader = r, .picture = t.app.picture, .collecting = true};
    play.points = &points;
    play.start_line = play.end_line = -1;
    EXPECT_EQ(read_token(r), Token::word);
    const Keyword* k = find_keyword(r.token.data());
    EXPECT_NE(k, nullptr) << script;
    play.kind = k->kind;
    Collected c{k->handler(play, k->flags & keyword_relative), {}, 0, 0, 0, 0};
    for (UnitPoint q : points.used()) c.points.emplace_back(q.x, q.y);
    c.x = t.app.picture.current_x;
    c.y = t.app.picture.current_y;
    c.start = play.start_line;
    c.end = play.end_line;
    return c;
}

using Points = std::vector<std::pair<int, int>>;

struct CollectCase {
    const char* script;
    int16_t x0, y0;
    Points points;
    int x, y;
    int start, end; // -1: left alone
};

class Collecting : public testing::TestWithParam<CollectCase> {};

TEST_P(Collecting, RecordsVerticesAndMovesTheCurrentPoint) {
    const CollectCase& c = GetParam();
    Collected got = collect(c.script, c.x0, c.y0);
    EXPECT_EQ(got.points, c.points) << c.script;
    EXPECT_EQ(got.x, c.x) << c.script;
    EXPECT_EQ(got.y, c.y) << c.script;
    EXPECT_EQ(got.start, c.start) << c.script;
    EXPECT_EQ(got.end, c.end) << c.script;
}

// Script numbers are steps of 32 units.
INSTANTIATE_TEST_SUITE_P(
    Cases, Collecting,
    testing::Values(
        CollectCase{"PSETA (10,10) (20,20)\n", 0, 0, {}, 640, 640, 1, 1},
        CollectCase{"PSETR (1,1) (1,1)\n", 32, 0, {}, 96, 64, 1, 1},
        CollectCase{"POINTA (1,1) (2,2)\n", 0, 0, {{32, 32}, {64, 64}}, 64, 64, 1, 1},
        CollectCase{"POINTR (1,1) (1,1)\n", 0, 0, {{32, 32}, {64, 64}}, 64, 64, 1, 1},
        CollectCase{
            "LINER (5,0) (0,5)\n", 320, 320, {{320, 320}, {480, 320}, {480, 480}}, 480, 480, -1, 1},
        CollectCase{"LINEA (1,1)\n(2,2)\n", 0, 0, {{0, 0}, {32, 32}, {64, 64}}, 64, 64, -1, 2},
        CollectCase{
            "SLINER (10,10) (5,0) (20,20) (0,5)\n", 0, 0, {{640, 640}, {640, 800}}, 640, 800, 1, 1},
        CollectCase{"SLINEA (1,1)\n(2,2)\n", 0, 0, {{32, 32}, {64, 64}}, 64, 64, 1, 2},
        CollectCase{"SLINEA (1,1) LINEA\n", 0, 0, {{32, 32}}, 32, 32, 1, 1},
        CollectCase{
            "RECTLA (10,10) (20,30)\n", 0, 0, {{0, 0}, {320, 320}, {640, 960}}, 640, 0, -1, 1},
        CollectCase{"RECTF (1,1)\n", 32, 32, {{32, 32}, {64, 64}}, 64, 32, -1, 1},
        CollectCase{"SRECTL (1,1) (2,2)\n", 0, 0, {{32, 32}, {96, 96}}, 96, 32, 1, 1},
        CollectCase{"SRECTFA (1,1) (2,2)\n", 0, 0, {{32, 32}, {64, 64}}, 64, 32, 1, 1},
        CollectCase{"FIELD (1,1) (2,2)\n", 0, 0, {{32, 32}, {96, 96}}, 96, 32, 1, 1},
        CollectCase{"POLYLA (10,0) (10,10)\n", 0, 0, {{0, 0}, {320, 0}, {320, 320}}, 0, 0, -1, 1},
        CollectCase{"POLYF (1,0) (0,1)\n", 32, 0, {{32, 0}, {64, 0}, {64, 32}}, 32, 0, -1, 1},
        CollectCase{
            "SPOLYL (1,1) (1,0) (0,1)\n", 0, 0, {{32, 32}, {64, 32}, {64, 64}}, 32, 32, 1, 1},
        CollectCase{"SPOLYFA LINEA\n", 5, 5, {}, 5, 5, -1, -1},
        CollectCase{"ARCLA (10,10)\n", 0, 0, {{0, 0}, {320, 320}}, 0, 0, -1, 1},
        CollectCase{"ARCL (1,1) (1,1)\n", 0, 0, {{0, 0}, {32, 32}, {64, 64}}, 64, 64, -1, 1},
        CollectCase{"ARCF (1,1) (1,1) (1,1)\n",
                    0,
                    0,
                    {{0, 0}, {32, 32}, {64, 64}, {96, 96}},
                    96,
                    96,
                    -1,
                    1},
        CollectCase{
            "SARCL (0,0) (5,5) (10,0)\n", 7, 7, {{0, 0}, {160, 160}, {480, 160}}, 480, 160, 1, 1},
        CollectCase{"SARCLA (0,0) (5,5)\n", 7, 7, {{0, 0}, {160, 160}}, 0, 0, 1, 1},
        CollectCase{"SARCFA (1,1)\n", 7, 7, {{32, 32}}, 32, 32, 1, 1},
        CollectCase{"LINEA LINEA\n", 3, 4, {{3, 4}}, 3, 4, -1, -1},
        CollectCase{"TYPE \"AB\n", 0, 0, {{0, 0}, {204, 320}}, 408, 0, -1, 1},
        CollectCase{"TYPE \"AB\"\n", 0, 0, {{0, 0}, {204, 320}}, 612, 0, -1, 1},
        CollectCase{"TYPE \"\x82\xa0\x82\xa2\n", 10, 0, {{10, 0}, {214, 320}}, 418, 0, -1, 1},
        CollectCase{"TYPE LINEA\n", 0, 0, {}, 0, 0, -1, -1}));

TEST(Collecting, TextMovesAlongItsPathBySpacedCells) {
    struct Case {
        const char* attributes; // TEXT spacing, path, rotation
        int x, y;
    };
    const Case cases[] = {
        {"TEXT 0,0,0\n", 612, 0},  {"TEXT 1,0,0\n", 765, 0}, {"TEXT 2,0,0\n", 918, 0},
        {"TEXT 0,1,0\n", -612, 0}, {"TEXT 0,2,0\n", 0, 960}, {"TEXT 0,3,0\n", 0, -960},
        {"TEXT 0,2,1\n", 0, 612},  {"TEXT 0,0,1\n", 960, 0}, {"TEXT 3,0,0\n", 612, 0},
        {"TEXT 0,7,0\n", 0, 0},
    };
    for (const Case& c : cases) {
        PictureApp t(c.attributes);
        ScriptReader& r = t.app.reader;
        Interpreter in = t.in();
        reader_start_lines(in, 1, 1, ReadDirection::forward, ReadLines::all, 0);
        read_token(r);
        PlayContext play{.in = in, .reader = r, .picture = t.app.picture};
        find_keyword(r.token.data())->handler(play, false);
        Collected got = collect("TYPE \"ABC\n", 0, 0, &t);
        EXPECT_EQ(got.x, c.x) << c.attributes;
        EXPECT_EQ(got.y, c.y) << c.attributes;
        EXPECT_STREQ(t.app.graphic.text_store.data(), "ABC");
    }
}

TEST(Collecting, APointListNeverOverflows) {
    std::string script = "LINER";
    for (int i = 0; i < 5000; ++i) script += i % 40 == 39 ? " (1,0)\n" : " (1,0)";
    Collected got = collect(script + "\n");
    EXPECT_EQ(got.points.size(), 512u);
    EXPECT_EQ(got.points.back(), (std::pair<int, int>{511 * 32, 0}));
    EXPECT_EQ(got.x, static_cast<int16_t>(5000 * 32)); // the current point moves on
    EXPECT_EQ(got.end, 125);
}

} // namespace
