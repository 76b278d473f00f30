/*
 * Checks how figure points are moved, mirrored, turned and scaled about a reference point.
 * transform_point works on the offset from the reference, snaps the result down with the grid mask
 * and then adds the offset of the transform; it gives a WidePoint, which may lie outside the
 * square. transform_points does this in place for a whole set and changes nothing if one result
 * does not fit.
 */
#include "graphic/model/transforms.hpp"

#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <utility>

namespace {

// Gives a pair that EXPECT_EQ can compare and print in one go.
std::pair<int, int> xy(UnitPoint p) {
    return {p.x, p.y};
}

TEST(TransformTest, EachCodeAboutTheReference) {
    struct Case {
        int16_t code;
        int32_t x, y;
    };
    // (1280, 2560) about (1024, 2048): 256 right of it and 512 above.
    const Case cases[] = {
        {transform_none, 1280, 2560},   {transform_hrev, 768, 2560},
        {transform_vrev, 1280, 1536},   {transform_quarter, 512, 2304},
        {transform_double, 1536, 3072}, {transform_half, 1152, 2304},
        {transform_size, 1408, 2176}, // factors 1.5 and 0.25
    };
    // Each expected value is already a multiple of 32, so the mask of -32 changes nothing here and
    // the table shows the codes alone. The quarter turn takes (256, 512) to (-512, 256).
    for (const Case& c : cases) {
        const FigureTransform t{c.code, {1024, 2048}, 0, 0, -32, {1.5, 0.25}};
        const WidePoint p = transform_point({1280, 2560}, t);
        EXPECT_EQ(p.x, c.x) << "code " << c.code;
        EXPECT_EQ(p.y, c.y) << "code " << c.code;
    }
}

TEST(TransformTest, GridMaskBySteps) {
    // The mask is not just the negated argument: 16 gives -4. As an AND mask, -32 clears the low
    // five bits and -4 the low two.
    EXPECT_EQ(transform_grid_mask(32), -32); // 256 steps per unit
    EXPECT_EQ(transform_grid_mask(16), -4);  // 512 steps per unit
}

TEST(TransformTest, OddAndNegativeCoordinatesSnapDownAfterTheTransform) {
    struct Case {
        int16_t code;
        UnitPoint point, reference;
        int16_t mask;
        int32_t x, y;
    };
    // Halving 96 gives 48, which -32 snaps to 32 and -4 leaves alone. In the case about (100,
    // 100), y becomes 100 - 33 = 67, and -4 then snaps it to 64. Mirroring 33 about 0 gives -33,
    // which snaps to -64 and not to -32.
    const Case cases[] = {
        {transform_half, {96, 96}, {0, 0}, -32, 32, 32},
        {transform_half, {96, 96}, {0, 0}, -4, 48, 48},
        {transform_half, {33, 99}, {0, 0}, -32, 0, 32},
        {transform_half, {33, 99}, {0, 0}, -4, 16, 48},
        // Offsets -33 and -67 halve toward zero, to -16 and -33.
        {transform_half, {67, 33}, {100, 100}, -4, 84, 64},
        {transform_half, {67, 33}, {100, 100}, -32, 64, 64},
        {transform_hrev, {4100, 4097}, {4096, 4096}, -4, 4092, 4096},
        {transform_none, {4100, 4097}, {0, 0}, -32, 4096, 4096},
        // Below zero the mask rounds toward minus infinity.
        {transform_hrev, {33, 0}, {0, 0}, -32, -64, 0},
        {transform_quarter, {0, 8192}, {8192, 0}, -32, 0, -8192},
    };
    for (const Case& c : cases) {
        const FigureTransform t{c.code, c.reference, 0, 0, c.mask, {}};
        const WidePoint p = transform_point(c.point, t);
        EXPECT_EQ(p.x, c.x) << "code " << c.code << " point " << c.point.x << "," << c.point.y;
        EXPECT_EQ(p.y, c.y) << "code " << c.code << " point " << c.point.x << "," << c.point.y;
    }
}

TEST(TransformTest, TheOffsetIsAddedAfterTheSnap) {
    // 96 halves to 48 and snaps to 32; the offsets -32 and 64 then give 0 and 96.
    const FigureTransform t{transform_half, {0, 0}, -32, 64, -32, {}};
    const WidePoint p = transform_point({96, 96}, t);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 96);
}

TEST(TransformTest, AllPointsOrNone) {
    std::array<UnitPoint, 2> points{{{1024, 1024}, {8192, 0}}};
    EXPECT_TRUE(transform_points(points, {transform_none, {0, 0}, 0, 0, -32, {}}));
    EXPECT_EQ(xy(points[1]), std::make_pair(8192, 0)); // the edge of the square is inside

    // The second point would land at 16000: nothing moves.
    points = {{{1024, 1024}, {8000, 8000}}};
    // The first point alone would fit, at 2048, but it must keep its old value because the second
    // does not.
    EXPECT_FALSE(transform_points(points, {transform_double, {0, 0}, 0, 0, -32, {}}));
    EXPECT_EQ(xy(points[0]), std::make_pair(1024, 1024));
    EXPECT_EQ(xy(points[1]), std::make_pair(8000, 8000));

    // Past the 16-bit range, by the offset or by a factor without bound.
    EXPECT_FALSE(transform_points(points, {transform_none, {0, 0}, 30000, 0, -32, {}}));
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(transform_points(points, {transform_size, {0, 0}, 0, 0, -32, {inf, 1.0}}));
    // NaN compares false with every bound, so a test for too small or too large alone would let it
    // through.
    EXPECT_FALSE(
        transform_points(points, {transform_size, {0, 0}, 0, 0, -32, {std::nan(""), 1.0}}));
    EXPECT_EQ(xy(points[1]), std::make_pair(8000, 8000));

    std::array<UnitPoint, 2> line{{{96, 96}, {0, 0}}};
    EXPECT_TRUE(transform_points(line, {transform_half, {0, 0}, 0, 0, -32, {}}));
    // 96 halves to 48 and snaps to 32, and the result is written back into the array.
    EXPECT_EQ(xy(line[0]), std::make_pair(32, 32));
}

} // namespace
