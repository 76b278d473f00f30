/*
 * Compares three helpers for blocks and figures with tables of hand-worked answers: size_factors
 * for stretching a block about its centre, block_centre for putting that centre on the grid, and
 * figure_owns_its_lines for judging whether a figure's lines hold that figure and nothing more.
 * The first two get plain coordinates; the third gets a fresh text buffer and a hand-made hit, so
 * no picture has to be drawn first.
 */
#include "buffer/text_buffer.hpp"
#include "graphic/model/searches.hpp"
#include "graphic/modes/block_mode.hpp"
#include "graphic/view/frames.hpp"

#include <array>
#include <gtest/gtest.h>

namespace {

TEST(BlockTest, SizeFactors) {
    struct Case {
        const char* what;
        UnitPoint corner;
        double sx, sy;
    };
    // A block from (1024, 1024) to (3072, 2048): centre (2048, 1536), half
    // extents 1024 and 512.
    const UnitPoint centre{2048, 1536}, lower_left{1024, 1024};
    // A factor is the corner's distance from the centre over the half extent: (4096, 1792) gives
    // 2048 / 1024 = 2 and 256 / 512 = 0.5. For (2560, 1560) y would be 24 / 512, about 0.047, so
    // it takes x's 0.5.
    const Case cases[] = {
        {"the corner itself", {3072, 2048}, 1.0, 1.0},
        {"twice as wide, half as high", {4096, 1792}, 2.0, 0.5},
        {"a corner left of the centre counts by distance", {1024, 2048}, 1.0, 1.0},
        {"at the centre's height: y takes x's factor", {3584, 1536}, 1.5, 1.5},
        {"below 0.1 in y: replaced by x", {2560, 1560}, 0.5, 0.5},
        {"below 0.1 in x: replaced by y", {2100, 2560}, 2.0, 2.0},
        {"both below 0.1: x takes y's, which took x's", {2060, 1540}, 12 / 1024.0, 12 / 1024.0},
    };
    for (const Case& c : cases) {
        const SizeFactors f = size_factors(centre, lower_left, c.corner);
        EXPECT_DOUBLE_EQ(f.sx, c.sx) << c.what;
        EXPECT_DOUBLE_EQ(f.sy, c.sy) << c.what;
    }
}

TEST(BlockTest, SizeFactorsOfABlockWithoutExtent) {
    // One grid step wide: the centre lies on the lower left corner's x, and
    // x takes y's factor.
    const SizeFactors narrow = size_factors({1024, 1536}, {1024, 1024}, {2048, 2560});
    EXPECT_DOUBLE_EQ(narrow.sx, 2.0);
    EXPECT_DOUBLE_EQ(narrow.sy, 2.0);
    // Neither axis has an extent here, so there is no factor to borrow, and 1.0 keeps the size as
    // it is.
    const SizeFactors point = size_factors({1024, 1024}, {1024, 1024}, {2048, 2048});
    EXPECT_DOUBLE_EQ(point.sx, 1.0);
    EXPECT_DOUBLE_EQ(point.sy, 1.0);
}

TEST(BlockTest, CentreIsOnTheGrid) {
    // Half of 8160 is 4080, midway between the grid values 4064 and 4096; the lower one is
    // expected.
    EXPECT_EQ(block_centre({0, 0}, {8192, 8160}, -32), (UnitPoint{4096, 4064}));
    // 48 is off the 32-step grid
    EXPECT_EQ(block_centre({0, 0}, {96, 96}, -32), (UnitPoint{32, 32}));
    EXPECT_EQ(block_centre({0, 0}, {96, 96}, -16), (UnitPoint{48, 48}));
}

// Written again in place of its lines, a figure must not take anything else
// with it.
TEST(BlockTest, AFigureOwnsItsLinesOnlyWhenTheyHoldNothingElse) {
    struct Case {
        const char* lines;
        const char* keyword;
        int points;
        bool owns;
    };
    // The operands on the lines must account for the points exactly: PSETA's one and LINER's two
    // make the 3 of the second row. In the last row they add up as well, but a SLINEA shares the
    // lines.
    const Case cases[] = {
        {"SLINER (10,10) (10,0)\n", "SLINER", 2, true},
        {"PSETA (1,1)\nLINER (1,0) (0,1)\n", "LINER", 3, true},
        {"PSETA (96,40) POINTR (0,0)\n", "POINTR", 1, true},
        {"PSETA (14,178) TYPE \"a(b\"\n", "TYPE", 2, true}, // a string is no operand
        {"*) SLINEA (0,0) (1,1)\n", "SLINEA", 2, true},
        {"SLINER (1,1) (1,0) (5,5) (1,0)\n", "SLINER", 2, false}, // two segments
        {"SRECTLA (50,55) (70,80) (110,55) (130,80)\n", "SRECTLA", 2, false},
        {"SETCOLOR 1,2,3 SLINEA (0,0) (1,1)\n", "SLINEA", 2, false},
        {"POINTA (1,1) (2,2) POLYLA (3,3)\n", "POINTA", 2, false},
        {"SLINEA (1,1) (2,2) PSETA (5,5)\nLINER (1,1)\n", "LINER", 2, false},
    };
    for (const Case& c : cases) {
        TextBuffer tb;
        insert_lines(tb, c.lines);
        std::array<UnitPoint, 8> points{};
        const FigureHit hit{.picked_keyword = c.keyword,
                            .start_line = 1,
                            .end_line = tb.last_line,
                            .points = {points.data(), static_cast<size_t>(c.points)}};
        EXPECT_EQ(figure_owns_its_lines(tb, hit), c.owns) << c.lines;
    }
    TextBuffer tb;
    insert_lines(tb, "LINEA\n");
    FigureHit nowhere;
    nowhere.picked_keyword = "LINEA";
    // An end before the start is an empty range, which owns nothing although the keyword matches.
    nowhere.start_line = 1; // and the end line 0
    EXPECT_FALSE(figure_owns_its_lines(tb, nowhere));
}

} // namespace
