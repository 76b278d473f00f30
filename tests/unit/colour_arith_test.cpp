/*
 * Checks the conversions between colour levels and brightness, saturation and hue, the search for
 * a colour map entry, and the writing of levels as text. Colour levels stand in the order green,
 * red, blue and count half steps, so 14 is written 7. Brightness and saturation run from 0 to 7
 * for levels in the normal range, and hue is an index into hue_table, whose own components are
 * whole steps from 0 to 7.
 */
#include "dialogs/colour_arith.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// The table goes from blue through magenta (7), red (14), yellow (21), green (28) and cyan (35).
// Entry 41 is one step short of blue again.
TEST(ColourArith, HueTableRunsRoundTheCircleFromBlue) {
    const struct {
        int entry;
        ColourLevels levels;
    } cases[] = {
        {0, {0, 0, 7}},  {3, {0, 3, 7}},  {7, {0, 7, 7}},  {14, {0, 7, 0}},
        {21, {7, 7, 0}}, {28, {7, 0, 0}}, {35, {7, 0, 7}}, {41, {1, 0, 7}},
    };
    for (const auto& c : cases) EXPECT_EQ(hue_table[c.entry], c.levels) << c.entry;
    for (int i = 1; i < hue_steps; ++i) {
        const ColourLevels& a = hue_table[i - 1];
        const ColourLevels& b = hue_table[i];
        // Each comparison counts as 0 or 1, so the sum is the number of components that changed.
        const int moved = (a.green != b.green) + (a.red != b.red) + (a.blue != b.blue);
        EXPECT_EQ(moved, 1) << "one component a step, entry " << i;
    }
}

TEST(ColourArith, DeriveHsb) {
    struct Case {
        const char* what;
        ColourLevels colour;
        Hsb before, after;
    };
    // Brightness is half the largest level, rounded down: 15 and 14 both give 7, and {1, 1, 0}
    // gives 0, which counts as black. For {14, 4, 0} the halves 7, 2, 0 lie five steps past
    // yellow, 21 + 5 = 26.
    const Case cases[] = {
        {"pure red", {0, 15, 0}, {1, 1, 1}, {7, 7, 14}},
        {"pure blue", {0, 0, 14}, {1, 1, 1}, {7, 7, 0}},
        {"green half bright", {8, 0, 0}, {1, 1, 1}, {4, 7, 28}},
        {"a grey keeps the hue", {10, 10, 10}, {1, 3, 9}, {5, 0, 9}},
        {"black keeps saturation and hue", {1, 1, 0}, {6, 3, 9}, {0, 3, 9}},
        {"between yellow and green", {14, 4, 0}, {1, 1, 9}, {7, 7, 26}},
        {"levels beyond the range", {200, -6, 30}, {1, 1, 9}, {100, 7, 29}},
    };
    for (const Case& c : cases) {
        // The conversion updates its argument, so starting from known values shows which fields it
        // leaves alone.
        Hsb hsb = c.before;
        derive_hsb(c.colour, hsb);
        EXPECT_EQ(hsb.brightness, c.after.brightness) << c.what;
        EXPECT_EQ(hsb.saturation, c.after.saturation) << c.what;
        EXPECT_EQ(hsb.hue, c.after.hue) << c.what;
    }
}

TEST(ColourArith, ComposeHsbGivesEvenLevels) {
    struct Case {
        Hsb hsb;
        ColourLevels colour;
    };
    // The strongest component is twice the brightness, hence even. In the last row it is 2 * 4 =
    // 8, and the partial saturation raises the other two from 0 to 4.
    const Case cases[] = {
        {{7, 7, 14}, {0, 14, 0}},   // pure red comes back one level down
        {{7, 0, 14}, {14, 14, 14}}, // no saturation: white
        {{0, 7, 14}, {0, 0, 0}},    // no brightness: black
        {{7, 7, 41}, {2, 0, 14}},   {{4, 4, 28}, {8, 4, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(compose_hsb(c.hsb), c.colour)
            << c.hsb.brightness << "," << c.hsb.saturation << "," << c.hsb.hue;
    }
    // At full brightness and saturation every hue comes back.
    for (int16_t h = 0; h < hue_steps; ++h) {
        Hsb hsb{7, 7, h};
        // Hue -1 is no valid index, so a hue left unwritten would fail the check.
        Hsb back{0, 0, -1};
        derive_hsb(compose_hsb(hsb), back);
        EXPECT_EQ(back.hue, h);
        EXPECT_EQ(back.brightness, 7);
        EXPECT_EQ(back.saturation, 7);
    }
}

// The result is 0 unless the colour had to overwrite an entry 15 already in use. The chosen entry
// is left in current_index, and the steps below build on the same state.
TEST(ColourArith, MapColourTakesAnEqualThenAFreeEntryThen15) {
    PictureState p; // entries 0 and 7 in use
    EXPECT_EQ(map_colour(p, {14, 14, 14}), 0);
    EXPECT_EQ(p.current_index, 7);
    EXPECT_EQ(map_colour(p, {2, 4, 6}), 0) << "entry 1 was free";
    EXPECT_EQ(p.current_index, 1);
    EXPECT_EQ(p.colour_map[1], (ColourLevels{2, 4, 6}));
    EXPECT_EQ(p.in_use[1], 0) << "only a SETCOLOR line marks it";

    // Entries 0 to 14 are taken, leaving 15 as the last free one.
    for (int i = 0; i < 15; ++i) p.in_use[i] = 1;
    EXPECT_EQ(map_colour(p, {1, 2, 3}), 0) << "15 was free: no overflow";
    EXPECT_EQ(p.current_index, 15);
    p.in_use[15] = 1;
    EXPECT_NE(map_colour(p, {3, 2, 1}), 0) << "15 in use: overflow";
    EXPECT_EQ(p.current_index, 15);
    EXPECT_EQ(p.colour_map[15], (ColourLevels{3, 2, 1}));
    EXPECT_EQ(map_colour(p, {0, 0, 0}), 0) << "an equal entry never overflows";
    EXPECT_EQ(p.current_index, 0);
}

TEST(ColourArith, LevelsAreWrittenInHalfSteps) {
    // An odd level ends in .5, and an even one has no decimal part. The range is not limited here:
    // -2 gives -1 and 200 gives 100.
    const struct {
        int16_t level;
        const char* text;
    } cases[] = {{15, "7.5"}, {1, "0.5"}, {0, "0"}, {14, "7"}, {10, "5"}, {-2, "-1"}, {200, "100"}};
    for (const auto& c : cases) {
        UnitText text;
        EXPECT_EQ(std::string(level_to_text(text, c.level)), c.text) << c.level;
    }
}

} // namespace
