/*
 * Pins down the 16-bit fixed-point arithmetic of the picture code and its conversion to text,
 * screen dots and angles. Full scale is 8192, and 32 steps make 1 in the text form, so the text
 * 256 is full scale. Results that do not fit 16 bits are expected to wrap, not to saturate.
 */
#include "picture/rasteriser.hpp"
#include "picture/unit.hpp"
#include "picture/view.hpp"
#include "test_console.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Also serves the division test, where product holds the expected quotient.
struct MulCase {
    int16_t a, b, product;
};

TEST(UnitMul, TruncatesTowardZeroAndWraps) {
    // The result is a * b / 8192 cut to 16 bits: 4096 * 4096 gives 2048, while 32767 * 32767 gives
    // 131064, which wraps to -8.
    const MulCase cases[] = {
        {4096, 4096, 2048},     {-1, 1, 0},         {1, -1, 0},
        {-32768, 8192, -32768}, {8192, 8192, 8192}, {-8192, -8192, 8192},
        {-3, 8192, -3},         {32767, 32767, -8}, {16384, 8192, 16384},
    };
    for (const MulCase& c : cases) EXPECT_EQ(unit_mul(c.a, c.b), c.product) << c.a << " " << c.b;
}

TEST(UnitDiv, FloorsMagnitudesAndWraps) {
    // The quotient is a * 8192 / b.
    const MulCase cases[] = {
        {1, 3, 2730},        {-1, 3, -2730},   {1, -3, -2730},      {-1, -3, 2730},
        {1024, 256, -32768}, {128, 256, 4096}, {9999, 10000, 8191}, {-32768, 1, 0},
    };
    // 8192 / 3 rounds down to 2730, and the sign does not change that, so -1 by 3 is -2730 and not
    // -2731. 1024 by 256 comes to 32768 and wraps.
    for (const MulCase& c : cases) EXPECT_EQ(unit_div(c.a, c.b), c.product) << c.a << " " << c.b;
}

struct TextCase {
    const char* text;
    int16_t value;
    int used; // characters the reader steps over
};

TEST(UnitFromText, ReadsStepsAndFractions) {
    // Parts of a step are dropped: 0.1 is 3.2 steps and reads as 3. Reading stops at the first
    // character that cannot continue the number, so 1E3 yields 1.
    const TextCase cases[] = {
        {"1", 32, 1},     {"0.5", 16, 3},         {".125", 4, 4},       {"0.1", 3, 3},
        {"256", 8192, 3}, {"-3.75", -120, 5},     {"1E3", 32, 1},       {"0.12345", 3, 6},
        {"128", 4096, 3}, {"1024", -32768, 4},    {"-1024", -32768, 5}, {"", 0, 0},
        {"abc", 0, 0},    {"1.5.2", 48, 3},       {"-0", 0, 2},         {"65536", 0, 5},
        {"2048", 0, 4},   {"1023.875", 32764, 8},
    };
    for (const TextCase& c : cases) {
        const char* cursor = c.text;
        EXPECT_EQ(unit_from_text(cursor), c.value) << c.text;
        EXPECT_EQ(cursor - c.text, c.used) << c.text;
    }
}

TEST(UnitToText, WritesStepsAndEighths) {
    const std::pair<int16_t, const char*> cases[] = {
        {16, "0.5"},         {36, "1.125"},     {17, "0.5"},   {3, "0"},
        {-3, "-0"},          {-120, "-3.75"},   {8192, "256"}, {0, "0"},
        {32767, "1023.875"}, {-32768, "-1024"}, {28, "0.875"},
    };
    UnitText buffer;
    for (const auto& [value, text] : cases)
        EXPECT_STREQ(unit_to_text(buffer, value), text) << value;
}

TEST(UnitToText, ReadsBackEveryEighthOfAStep) {
    UnitText buffer;
    // The counter is 32 bits wide because an int16_t could never exceed 32767 and end the loop.
    // Four steps are one eighth, the finest fraction the text carries.
    for (int32_t v = -32768; v <= 32767; v += 4) {
        auto value = static_cast<int16_t>(v);
        const char* cursor = unit_to_text(buffer, value);
        ASSERT_EQ(unit_from_text(cursor), value) << buffer.data();
        ASSERT_EQ(*cursor, '\0');
    }
}

TEST(ScreenMapping, FollowsZoomAndOrigin) {
    View view;
    // The default view puts 16 units on a dot: 8192 lies 512 dots right of column 64, and y counts
    // upwards from row 399. Zoom 0 takes 32 units per dot, zoom 2 takes 8.
    EXPECT_EQ(screen_x(view, 0), 64);
    EXPECT_EQ(screen_y(view, 0), 399);
    EXPECT_EQ(screen_x(view, 8192), 576);
    EXPECT_EQ(screen_y(view, 6144), 15);
    EXPECT_EQ(screen_y(view, -32768), 399 - 2048); // -y wraps back to -32768
    view.zoom = 0;
    EXPECT_EQ(screen_x(view, 8192), 320);
    EXPECT_EQ(screen_y(view, 0), 399);
    view.zoom = 2;
    EXPECT_EQ(screen_x(view, 32), 68);
}

TEST(DirectionAngle, CountsCounterclockwiseFromTheXAxis) {
    constexpr double pi = 3.14159265358979323846;
    // Two equal points have no direction and give -1.0, which no real angle can be.
    const std::pair<std::array<int16_t, 2>, double> cases[] = {
        {{1, 0}, 0.0},         {{1, 1}, pi / 4},      {{0, 1}, pi / 2},
        {{-1, 1}, 3 * pi / 4}, {{-1, 0}, pi},         {{-1, -1}, 5 * pi / 4},
        {{0, -1}, 3 * pi / 2}, {{1, -1}, 7 * pi / 4}, {{0, 0}, -1.0},
    };
    for (const auto& [point, angle] : cases)
        EXPECT_DOUBLE_EQ(direction_angle(10, 10, static_cast<int16_t>(10 + point[0]),
                                         static_cast<int16_t>(10 + point[1])),
                         angle)
            << point[0] << "," << point[1];
}

} // namespace
