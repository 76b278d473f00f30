/*
 * Tests the mouse pointer in its two modes. Mode 0 reads a stored position and reports no buttons;
 * mode 2 reads a window, here a headless one fed with scripted events. pointer_init comes first in
 * these tests because it settles the mode, and asking for the mouse without a window falls back to
 * mode 0. The last part checks the hotspot of each shape in a table against its image.
 */
#include "app/app.hpp"
#include "case_names.hpp"
#include "platform/headless_window.hpp"
#include "platform/pointer.hpp"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <ostream>

namespace {

class PointerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Keys come from /dev/null, so a read meets the end of input and does not wait at a
        // terminal.
        app.platform.console.backend = make_stream_console(open("/dev/null", O_RDONLY), -1);
    }
    App app;
};

TEST_F(PointerTest, ShowNeverNests) {
    pointer_init(app.platform, 0);
    // pointer_show returns the previous visibility, not a count, so one hide undoes two shows.
    EXPECT_EQ(pointer_show(app.platform, 1), 0);
    EXPECT_EQ(pointer_show(app.platform, 1), 1);
    EXPECT_EQ(pointer_show(app.platform, 0), 1);
    EXPECT_EQ(app.platform.keyboard.pointer_visible, 0);
    EXPECT_EQ(pointer_show(app.platform, 0), 0);
}

TEST_F(PointerTest, SoftPointerLeavesThePlanesAsTheyWere) {
    pointer_init(app.platform, 0);
    for (int plane = 0; plane < 4; ++plane)
        for (size_t at = 0; at < plane_size; ++at)
            put_plane_byte(app.platform.screen, plane, at, 0x5a);
    // The copy is taken before the pointer appears. Moving it and changing its shape redraw it
    // over the pattern, and what lay beneath has to come back each time, also after a second show.
    // The move to (3,390) brings it close to the left and bottom edges.
    Screen before = app.platform.screen;
    pointer_show(app.platform, 1);
    pointer_show(app.platform, 1);
    pointer_move_to(app.platform, 3, 390);
    pointer_set_shape(app.platform, &pointer_hourglass);
    pointer_show(app.platform, 0);
    EXPECT_EQ(screen_planes(app.platform.screen), screen_planes(before));
}

TEST_F(PointerTest, ModeZeroReadsTheStoredPositionWithoutButtons) {
    app.platform.window = make_headless_window(app.platform, {});
    pointer_init(app.platform, 0);
    EXPECT_EQ(app.platform.keyboard.mouse_mode, 0);
    int16_t x = 0, y = 0;
    EXPECT_EQ(pointer_read(app.platform, x, y), 0);
    EXPECT_EQ(x, 320);
    EXPECT_EQ(y, 200);
    pointer_move_to(app.platform, 17, 33);
    EXPECT_EQ(pointer_read(app.platform, x, y), 0);
    EXPECT_EQ(x, 17);
    EXPECT_EQ(y, 33);
}

TEST_F(PointerTest, NoWindowMeansModeZero) {
    pointer_init(app.platform, 1);
    EXPECT_EQ(app.platform.keyboard.mouse_mode, 0);
}

TEST_F(PointerTest, TheWindowIsATwoButtonDriver) {
    std::vector<std::string> errors;
    app.platform.window =
        make_headless_window(app.platform, parse_events("press 40 50\nkey a\n", errors));
    pointer_init(app.platform, 1);
    EXPECT_EQ(app.platform.keyboard.mouse_mode, 2);
    // The press shows up as key 13, ahead of the scripted a, and the button is read after it.
    EXPECT_EQ(key_peek(app.platform), 13);
    int16_t x = 0, y = 0;
    EXPECT_EQ(pointer_read(app.platform, x, y), 1);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 50);
    pointer_move_to(app.platform, 700, -3); // the driver keeps it on the screen
    pointer_read(app.platform, x, y);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 0);
}

TEST_F(PointerTest, SetShapeReturnsThePreviousAndDefaultsToTheArrow) {
    pointer_init(app.platform, 0);
    EXPECT_EQ(app.platform.keyboard.pointer_shape, &pointer_arrow);
    // The return value lets a caller put the previous shape back. The hotspot and masks held by
    // the screen have to change along with the shape.
    EXPECT_EQ(pointer_set_shape(app.platform, &pointer_pencil), &pointer_arrow);
    EXPECT_EQ(app.platform.screen.pointer.hotspot_x, 0);
    EXPECT_EQ(pointer_set_shape(app.platform, &pointer_crosshair), &pointer_pencil);
    EXPECT_EQ(app.platform.screen.pointer.hotspot_x, 8);
    EXPECT_EQ(app.platform.screen.pointer.and_mask, pointer_crosshair.screen_mask);
    EXPECT_EQ(app.platform.screen.pointer.xor_mask, pointer_crosshair.pointer_mask);
    EXPECT_EQ(pointer_set_shape(app.platform, nullptr), &pointer_crosshair);
    EXPECT_EQ(app.platform.keyboard.pointer_shape, &pointer_arrow);
}

struct ShapeCase {
    const PointerShape* shape;
    int16_t hotspot_x, hotspot_y;
};

// What the test list shows of a case.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << "hotspot " << c.hotspot_x << "," << c.hotspot_y;
}

class PointerShapes : public ::testing::TestWithParam<ShapeCase> {};

// The hotspot is where the shape points, so it must be a drawn pixel.
TEST_P(PointerShapes, HotspotIsOnTheImage) {
    const ShapeCase& c = GetParam();
    EXPECT_EQ(c.shape->hotspot_x, c.hotspot_x);
    EXPECT_EQ(c.shape->hotspot_y, c.hotspot_y);
    // The leftmost pixel is the highest bit, so hotspot column 7 gives 0x8000 >> 7 = 0x0100. The
    // screen mask is ANDed with the background, so a clear bit there means that the shape covers
    // the pixel.
    uint16_t bit = static_cast<uint16_t>(0x8000u >> c.hotspot_x);
    EXPECT_FALSE(c.shape->screen_mask[c.hotspot_y] & bit);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PointerShapes,
    ::testing::Values(ShapeCase{&pointer_arrow, 0, 0}, ShapeCase{&pointer_pencil, 0, 0},
                      ShapeCase{&pointer_bent_pencil, 2, 2}, ShapeCase{&pointer_crosshair, 8, 8},
                      ShapeCase{&pointer_diagonal_cross, 7, 7}, ShapeCase{&pointer_magnifier, 7, 7},
                      ShapeCase{&pointer_hourglass, 8, 8}, ShapeCase{&pointer_arrow_up, 7, 1},
                      ShapeCase{&pointer_arrow_down, 7, 14}, ShapeCase{&pointer_arrow_left, 1, 7},
                      ShapeCase{&pointer_arrow_right, 14, 7}),
    PrintedName());

} // namespace
