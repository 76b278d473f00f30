#include "graphic/block.hpp"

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
    const SizeFactors point = size_factors({1024, 1024}, {1024, 1024}, {2048, 2048});
    EXPECT_DOUBLE_EQ(point.sx, 1.0);
    EXPECT_DOUBLE_EQ(point.sy, 1.0);
}

TEST(BlockTest, CentreIsOnTheGrid) {
    BlockState b;
    b.lower_left = {0, 0};
    b.upper_right = {8192, 8160};
    EXPECT_EQ(block_centre(b, -32), (UnitPoint{4096, 4064}));
    b.upper_right = {96, 96}; // 48 is off the 32-step grid
    EXPECT_EQ(block_centre(b, -32), (UnitPoint{32, 32}));
    EXPECT_EQ(block_centre(b, -16), (UnitPoint{48, 48}));
}

} // namespace
