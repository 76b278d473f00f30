/*
 * Checks what opening a pop-up saves and paints and what closing it puts back, by comparing
 * pixels, text cells or whole screens with copies taken earlier. A pop-up is placed in text cells
 * of 8 by 16 pixels, and below row 0 its box starts one pixel line above its first row. The stack
 * links the caller's own Popup objects by pointer, so a Popup must stay alive and in place while
 * it is open. Closing takes them from the top down.
 */
#include "platform/screen.hpp"
#include "test_console.hpp"
#include "ui/popup.hpp"
#include "ui/selection.hpp"
#include "ui/text.hpp"
#include "ui/ui.hpp"

#include <gtest/gtest.h>
#include <random>

namespace {

// A screen whose every plane byte, code and attribute differs from its
// neighbours, so a byte put back in the wrong place shows.
Screen busy_screen(unsigned seed) {
    Screen screen;
    // The generator gives the same sequence for the same seed, so a failure repeats with the same
    // screen.
    std::mt19937 random(seed);
    for (int plane = 0; plane < 4; ++plane)
        for (size_t at = 0; at < plane_size; ++at)
            put_plane_byte(screen, plane, at, static_cast<uint8_t>(random()));
    for (size_t i = 0; i < screen.text_codes.size(); ++i) {
        screen.text_codes[i] = static_cast<uint16_t>(random());
        screen.text_attributes[i] = static_cast<uint16_t>(random());
    }
    return screen;
}

// Compares pixels, codes and attributes; a moved text cursor does not count as a difference.
bool same_screen(const Screen& a, const Screen& b) {
    return a.pixels == b.pixels && a.text_codes == b.text_codes &&
           a.text_attributes == b.text_attributes;
}

// The save buffer starts empty and the link null, because popup_open is what fills them in.
Popup popup_at(int16_t column, int16_t row, int16_t width, int16_t height, uint8_t fill = 0,
               uint8_t frame = 7) {
    return {{column, row, width, height, fill, frame}, std::nullopt, nullptr};
}

TEST(Popup, SaveAreaSizeFollowsTheFormulaAndHoldsEverything) {
    struct Case {
        int16_t width, height;
        size_t bytes;
    };
    // 16 x (4 (w + 1) (h + 1) + ceiling (4 w (h + 1) / 16)), worked by hand.
    const Case cases[] = {{16, 12, 16 * (884 + 52)},   {80, 3, 16 * (1296 + 80)},
                          {30, 4, 16 * (620 + 38)},    {8, 25, 16 * (936 + 52)},
                          {80, 25, 16 * (8424 + 520)}, {1, 1, 16 * (16 + 1)}};
    for (const Case& c : cases) {
        // The second term rounds up: for 30 x 4 it is 4 * 30 * 5 / 16 = 37.5, so 38. The total may
        // exceed what the area takes but must not fall below it.
        EXPECT_EQ(popup_save_size(c.width, c.height), c.bytes) << c.width << "x" << c.height;
        ScreenArea area{0, 0, c.width, c.height, {}};
        EXPECT_GE(c.bytes, screen_area_size(area)) << c.width << "x" << c.height;
    }
}

TEST(Popup, SavesCellsThenPlaneRowsInTheirLayout) {
    Screen screen = busy_screen(1);
    const Screen before = screen;
    PopupStack stack;
    Popup popup = popup_at(2, 1, 3, 2);
    popup_open(stack, screen, popup);
    ASSERT_TRUE(popup.save);
    const std::vector<uint8_t>& saved = popup.save->buffer;
    // The offset runs on through both loops: 2 rows * 2 words * 3 cells * 2 bytes = 24 bytes of
    // text, then 33 lines * 4 planes * 3 bytes = 396 bytes of pixels.
    size_t at = 0;
    // Words are stored low byte first.
    auto word = [&] { return static_cast<uint16_t>(saved[at] | saved[at + 1] << 8); };
    // Per text row: the codes of its cells, then their attributes.
    for (int row = 1; row <= 2; ++row)
        for (auto* cells : {&before.text_codes, &before.text_attributes})
            for (int column = 2; column <= 4; ++column, at += 2)
                ASSERT_EQ(word(), (*cells)[static_cast<size_t>(row * 80 + column)]) << at;
    // Then pixel lines 15 to 47: bytes of the blue, red, green, intensity planes.
    for (int y = 15; y <= 47; ++y)
        for (int plane = 0; plane < 4; ++plane)
            for (int column = 2; column <= 4; ++column, ++at)
                ASSERT_EQ(saved[at],
                          plane_byte(before, plane, static_cast<size_t>(y * 80 + column)))
                    << "y " << y << " plane " << plane;
    EXPECT_EQ(stack.top, &popup);
    EXPECT_EQ(popup.previous, &stack.whole_screen);
}

TEST(Popup, PaintsItsBoxFromTheLineAboveAndBlanksItsCells) {
    Screen screen = busy_screen(2);
    const Screen before = screen;
    PopupStack stack;
    Popup popup = popup_at(2, 1, 3, 2, 4, 7);
    popup_open(stack, screen, popup);
    for (int y = 14; y <= 48; ++y)
        for (int x = 15; x <= 40; ++x) {
            const bool inside = x >= 16 && x <= 39 && y >= 15 && y <= 47;
            const bool edge = inside && (x == 16 || x == 39 || y == 15 || y == 47);
            if (edge)
                EXPECT_EQ(pixel_at(screen, x, y), 7) << x << "," << y;
            else if (inside)
                EXPECT_EQ(pixel_at(screen, x, y), 4) << x << "," << y;
            else
                EXPECT_EQ(pixel_at(screen, x, y), pixel_at(before, x, y)) << x << "," << y;
        }
    for (int row = 1; row <= 2; ++row)
        for (int column = 2; column <= 4; ++column) {
            EXPECT_EQ(screen.text_codes[static_cast<size_t>(row * 80 + column)], blank_code);
            EXPECT_EQ(screen.text_attributes[static_cast<size_t>(row * 80 + column)],
                      blank_attribute);
        }
}

TEST(Popup, WithoutOutlineWhenFrameIsTheFill) {
    Screen screen;
    PopupStack stack;
    Popup popup = popup_at(0, 22, 80, 3, 0, 0);
    gfx_box_fill(screen, 0, 340, 639, 399, 5);
    popup_open(stack, screen, popup);
    for (int y = 351; y <= 399; ++y)
        for (int x : {0, 320, 639}) EXPECT_EQ(pixel_at(screen, x, y), 0) << x << "," << y;
    EXPECT_EQ(pixel_at(screen, 0, 350), 5);
}

TEST(Popup, NestedPopupsRestoreExactlyInReverseOrder) {
    Screen screen = busy_screen(3);
    const Screen before = screen;
    PopupStack stack;
    Popup outer = popup_at(72, 0, 8, 25); // on row 0: from pixel line 0
    // Its columns 60 to 75 overlap the outer one's 72 to 79, so its save area holds part of the
    // outer box.
    Popup inner = popup_at(60, 5, 16, 7);
    popup_open(stack, screen, outer);
    // Drawn inside the open outer pop-up: closing the inner one must keep these changes, closing
    // the outer one must drop them.
    gfx_line(screen, 580, 3, 630, 390, 9);
    screen.text_codes[3 * 80 + 74] = 'x';
    const Screen with_outer = screen;
    popup_open(stack, screen, inner);
    gfx_box_fill(screen, 480, 79, 607, 191, 12); // all of its box
    EXPECT_EQ(stack.top, &inner);
    popup_close(stack, screen);
    EXPECT_TRUE(same_screen(screen, with_outer));
    EXPECT_EQ(stack.top, &outer);
    popup_close(stack, screen);
    EXPECT_TRUE(same_screen(screen, before));
    EXPECT_EQ(stack.top, &stack.whole_screen);
    EXPECT_EQ(stack.memory_free, SIZE_MAX);
    popup_close(stack, screen); // the whole screen is never closed
    EXPECT_EQ(stack.top, &stack.whole_screen);
}

TEST(Popup, WithoutMemoryOnlyTheFrameIsDrawnAndNothingRestored) {
    Screen screen = busy_screen(4);
    const Screen before = screen;
    PopupStack stack;
    // One byte short: 16 * (4 * 17 * 4 + 16) = 4608 bytes are needed and 4607 are free.
    stack.memory_free = popup_save_size(16, 3) - 1;
    Popup popup = popup_at(60, 5, 16, 3, 0, 7);
    popup_open(stack, screen, popup);
    EXPECT_FALSE(popup.save);
    EXPECT_EQ(screen.text_codes, before.text_codes);
    EXPECT_EQ(pixel_at(screen, 480, 79), 7);                         // the frame
    EXPECT_EQ(pixel_at(screen, 500, 90), pixel_at(before, 500, 90)); // no fill
    const Screen framed = screen;
    // With no saved buffer the close just unlinks the pop-up, and its frame stays on the screen.
    popup_close(stack, screen);
    EXPECT_TRUE(same_screen(screen, framed));
    EXPECT_EQ(stack.top, &stack.whole_screen);
}

TEST(Popup, ScopeClosesWhenUnwound) {
    Platform platform;
    const Settings settings;
    Ui ui{platform, settings};
    platform.screen = busy_screen(5);
    const Screen before = platform.screen;
    Popup popup = popup_at(10, 4, 16, 15);
    // The exception leaves the block while the scope is alive, so closing the pop-up falls to the
    // scope's destructor.
    try {
        PopupScope scope(ui, popup);
        throw 1;
    } catch (int) {
    }
    EXPECT_TRUE(same_screen(platform.screen, before));
    EXPECT_EQ(ui.popups.top, &ui.popups.whole_screen);
}

TEST(Popup, PointInRectIncludesAllFourEdges) {
    const Rect rect{10, 20, 30, 40};
    struct Case {
        int16_t x, y;
        int inside;
    };
    // The four corners and a point within, then points one step outside each edge. The result is
    // compared with 1, so another non-zero value would fail.
    const Case cases[] = {{10, 20, 1}, {30, 40, 1}, {10, 40, 1}, {30, 20, 1}, {20, 30, 1},
                          {9, 30, 0},  {31, 30, 0}, {20, 19, 0}, {20, 41, 0}, {-10, -20, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(point_in_rect(rect, c.x, c.y), c.inside) << c.x << "," << c.y;
}

TEST(Popup, LocateCountsFromOneAndPopupLocateFromTheTop) {
    TestApp t;
    PopupStack& stack = t.app.ui.popups;
    locate(t.app.platform.console, 0, 0);
    popup_locate(t.app.ui, 0, 0); // no pop-up open: the same
    Popup popup = popup_at(60, 5, 16, 3);
    popup_open(stack, t.app.platform.screen, popup);
    // Column 1 and row 2 count from 0 inside the pop-up, while terminal positions count from 1:
    // row 5 + 2 + 1 = 8, column 60 + 1 + 1 = 62.
    popup_locate(t.app.ui, 1, 2);
    put_label(t.app.ui, " Wait", Video::reverse);
    put_label(t.app.ui, " Wait", Video::normal);
    popup_close(stack, t.app.platform.screen);
    EXPECT_EQ(t.take_output(), "\x1b[1;1H\x1b[1;1H\x1b[8;62H\x1b[7m Wait\x1b[m Wait");
}

} // namespace
