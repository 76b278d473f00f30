/*
 * Checks the screen model at the level of its four bit planes and its text cells: saving and
 * restoring an area, shifting the picture, drawing and erasing the pointer, and setting the
 * palette. Most tests fill a screen, keep a copy, run the operation and compare with the copy or
 * with a result worked out pixel by pixel. A pixel's value is put together from one bit of each
 * plane, plane 0 giving the lowest.
 */
#include "case_names.hpp"
#include "platform/screen.hpp"

#include <gtest/gtest.h>

namespace {

// A screen whose every plane byte and text cell differs from its neighbours.
Screen patterned() {
    Screen s;
    // A fixed start value makes every call return the same screen. The bytes come from bits 16 to
    // 23 of the generator, as its low bits repeat after a short run.
    uint32_t v = 7;
    for (int plane = 0; plane < 4; ++plane)
        for (size_t at = 0; at < plane_size; ++at)
            v = v * 1103515245u + 12345u,
            put_plane_byte(s, plane, at, static_cast<uint8_t>(v >> 16));
    for (size_t i = 0; i < s.text_codes.size(); ++i) {
        s.text_codes[i] = static_cast<uint16_t>(0x21 + i % 90);
        s.text_attributes[i] = static_cast<uint16_t>(0x21 + (i % 7) * 0x20);
    }
    return s;
}

// The planes come separately from the text, so that a test can work out the expected graphics bit
// by bit in a Planes value and still take the text from a Screen.
bool same_content(const Screen& a, const Planes& planes, const Screen& text) {
    return screen_planes(a) == planes && a.text_codes == text.text_codes &&
           a.text_attributes == text.text_attributes;
}

bool same_content(const Screen& a, const Screen& b) {
    return same_content(a, screen_planes(b), b);
}

size_t cell(int row, int column) {
    return static_cast<size_t>(row * text_columns + column);
}

// Position and size in text cells, each 8 pixels wide and 16 high.
struct AreaCase {
    int16_t column, row, width, height;
};

// What the test list shows of a case.
void PrintTo(const AreaCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " at " << c.column << "," << c.row;
}

class ScreenAreaTest : public ::testing::TestWithParam<AreaCase> {};

TEST_P(ScreenAreaTest, SaveBlanksThenRestoreGivesEverythingBack) {
    const AreaCase c = GetParam();
    const Screen before = patterned();
    Screen s = before;
    ScreenArea area{c.column, c.row, c.width, c.height, {}};
    screen_area_save(s, area);
    ASSERT_EQ(area.buffer.size(), screen_area_size(area));
    for (int r = c.row; r < c.row + c.height; ++r) {
        for (int col = c.column; col < c.column + c.width; ++col) {
            EXPECT_EQ(s.text_codes[cell(r, col)], blank_code);
            EXPECT_EQ(s.text_attributes[cell(r, col)], blank_attribute);
        }
    }
    EXPECT_EQ(screen_planes(s), screen_planes(before)); // saving leaves the graphics alone
    // Draws over the whole screen, graphics and codes, so that whatever the restore puts back
    // stands out from what it leaves alone.
    gfx_box_fill(s, 0, 0, 639, 399, 3);
    s.text_codes.fill(0x41);
    screen_area_restore(s, area);
    Screen expected = before;
    Planes expected_planes = screen_planes(before);
    // Outside the area the later drawing stays.
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x) {
            // The saved graphics start one pixel row above the text area and are height * 16 + 1
            // rows high. Row 3 with height 5 covers pixel rows 47 to 127. At row 0 there is no row
            // above, so the extra row falls below the area instead.
            const int first_row = c.row == 0 ? 0 : c.row * 16 - 1;
            const bool inside = x / 8 >= c.column && x / 8 < c.column + c.width && y >= first_row &&
                                y < first_row + c.height * 16 + 1;
            if (!inside) {
                const size_t at = static_cast<size_t>(y * plane_bytes_per_row + x / 8);
                for (int k = 0; k < 4; ++k) {
                    // The leftmost pixel of a byte is its top bit.
                    const auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
                    auto& byte = expected_planes[static_cast<size_t>(k)][at];
                    // Colour 3 has bits 0 and 1 set, so outside the area planes 0 and 1 get the
                    // bit and planes 2 and 3 lose it.
                    byte = (3 >> k & 1) ? static_cast<uint8_t>(byte | bit)
                                        : static_cast<uint8_t>(byte & ~bit);
                }
            }
        }
    for (int r = 0; r < text_rows; ++r)
        for (int col = 0; col < text_columns; ++col)
            if (r < c.row || r >= c.row + c.height || col < c.column || col >= c.column + c.width)
                expected.text_codes[cell(r, col)] = 0x41;
    EXPECT_TRUE(same_content(s, expected_planes, expected));
}

// Besides an area in the middle, these take in the full screen, the top left corner and the bottom
// right corner, where the extra pixel row or the last column meets the screen's edge.
INSTANTIATE_TEST_SUITE_P(Areas, ScreenAreaTest,
                         ::testing::Values(AreaCase{10, 3, 20, 5}, AreaCase{0, 0, 80, 25},
                                           AreaCase{0, 0, 8, 2}, AreaCase{70, 20, 10, 5}),
                         PrintedName());

TEST(ScreenArea, BufferLayout) {
    Screen s = patterned();
    ScreenArea area{3, 2, 2, 1, {}};
    const Planes before = screen_planes(s);
    const Screen text_before = s;
    screen_area_save(s, area);
    const auto& b = area.buffer;
    // Two cells take 2 bytes of code and 2 of attribute each, 8 in all. The graphics are 2 bytes
    // wide, 17 rows high and 4 planes deep, 136 more.
    ASSERT_EQ(b.size(), 2u * 1 * 4 + 2u * 17 * 4);
    // Codes of the two cells, then their attributes, low byte first.
    EXPECT_EQ(b[0] | b[1] << 8, text_before.text_codes[cell(2, 3)]);
    EXPECT_EQ(b[2] | b[3] << 8, text_before.text_codes[cell(2, 4)]);
    EXPECT_EQ(b[4] | b[5] << 8, text_before.text_attributes[cell(2, 3)]);
    EXPECT_EQ(b[6] | b[7] << 8, text_before.text_attributes[cell(2, 4)]);
    // Then pixel row 31 (the row above the area): two bytes of each plane.
    for (size_t k = 0; k < 4; ++k) {
        // Within a pixel row the planes follow one another, so plane k starts at 8 + 2k.
        EXPECT_EQ(b[8 + k * 2], before[k][31 * 80 + 3]);
        EXPECT_EQ(b[9 + k * 2], before[k][31 * 80 + 4]);
    }
    // The last pixel row saved is 47, the area's own last row.
    EXPECT_EQ(b[b.size() - 2], before[3][47 * 80 + 3]);
}

TEST(ScreenArea, RestoreWithTooSmallBufferChangesNothing) {
    Screen s = patterned();
    const Screen before = s;
    // The text of 4 by 4 cells alone needs 64 bytes, so 10 cannot hold the area. The restore must
    // refuse before it writes anything.
    ScreenArea area{0, 0, 4, 4, std::vector<uint8_t>(10)};
    screen_area_restore(s, area);
    EXPECT_TRUE(same_content(s, before));
}

TEST(GfxShift, LeftThenRightRestoresAllButTheFirst64Columns) {
    const Screen before = patterned();
    Screen s = before;
    // Direction 4 moves the drawing area, columns 64 to 575, left by 64 pixels, and 3 moves it
    // right. Columns 64 to 127 lose their content in the first step, and the second leaves there
    // what had moved in from 128 to 191.
    gfx_shift_picture(s, 4);
    gfx_shift_picture(s, 3);
    for (int y = 0; y < screen_height; ++y) {
        for (int x = 0; x < screen_width; ++x) {
            if (x >= 128 && x < 576)
                ASSERT_EQ(pixel_at(s, x, y), pixel_at(before, x, y));
            else if (x >= 64 && x < 128)
                ASSERT_EQ(pixel_at(s, x, y), pixel_at(before, x + 64, y));
            else
                ASSERT_EQ(pixel_at(s, x, y), pixel_at(before, x, y)); // outside the area
        }
    }
}

TEST(GfxShift, DownAndUpKeepTheUncoveredRows) {
    const Screen before = patterned();
    Screen down = before, up = before;
    gfx_shift_picture(down, 1);
    gfx_shift_picture(up, 2);
    for (int y = 0; y < screen_height; ++y) {
        // Columns 64 and 575 are the area's edges, 0 and 576 lie outside it and must not move.
        for (int x : {0, 64, 300, 575, 576}) {
            const bool area = x >= 64 && x < 576;
            // Moving down leaves the top 64 rows as they were and moving up the bottom 64, from
            // row 336 on. The uncovered strip is not cleared.
            ASSERT_EQ(pixel_at(down, x, y), pixel_at(before, x, area && y >= 64 ? y - 64 : y));
            ASSERT_EQ(pixel_at(up, x, y), pixel_at(before, x, area && y < 336 ? y + 64 : y));
        }
    }
}

// One pointer row: AND mask 0x0FFF over the first four pixels, XOR 0xA000
// (pixels 0 and 2), so pixels 0-3 are 0/1 (white), 0/0 (black), and pixel
// 4 onwards AND 1; pixel 4 with XOR 1 inverts.
TEST(SoftPointer, MasksGiveTheFourEffectsAndSparePlaneThree) {
    Screen s;
    gfx_box_fill(s, 0, 0, 639, 399, 9); // blue with intensity
    s.pointer.hotspot_x = 2;
    s.pointer.hotspot_y = 1;
    // AND 1 with XOR 0 leaves a pixel as it is, so only the first row, set below, shows.
    s.pointer.and_mask.fill(0xFFFF);
    s.pointer.xor_mask.fill(0);
    s.pointer.and_mask[0] = 0x0FFF;
    s.pointer.xor_mask[0] = 0xA800;
    s.pointer.x = 102; // image left edge at x 100, top at y 49
    s.pointer.y = 50;
    const Screen before = s;
    soft_pointer_draw(s);
    EXPECT_EQ(pixel_at(s, 100, 49), 15); // AND 0, XOR 1: white (intensity kept)
    EXPECT_EQ(pixel_at(s, 101, 49), 8);  // AND 0, XOR 0: black
    EXPECT_EQ(pixel_at(s, 102, 49), 15);
    EXPECT_EQ(pixel_at(s, 103, 49), 8);
    // Colour 9 is 1001 in binary. Inverting the low three bits gives 1110, which is 14, and the
    // intensity bit stays.
    EXPECT_EQ(pixel_at(s, 104, 49), 14); // AND 1, XOR 1: low bits inverted
    EXPECT_EQ(pixel_at(s, 105, 49), 9);  // AND 1, XOR 0: unchanged
    EXPECT_EQ(pixel_at(s, 100, 50), 9);
    soft_pointer_erase(s);
    EXPECT_EQ(screen_planes(s), screen_planes(before));
}

TEST(SoftPointer, PartlyOffTheScreenDrawsTheRestAndErasesCleanly) {
    // Of the 16 by 16 image, 11 by 13 pixels remain on the screen in the first case, 5 by 5 in the
    // second and none in the third.
    for (auto [x, y] : {std::pair{-5, -3}, std::pair{635, 395}, std::pair{-20, 200}}) {
        Screen s;
        s.pointer.and_mask.fill(0);
        s.pointer.xor_mask.fill(0xFFFF);
        s.pointer.x = static_cast<int16_t>(x);
        s.pointer.y = static_cast<int16_t>(y);
        soft_pointer_draw(s);
        for (int py = 0; py < screen_height; ++py)
            for (int px = 0; px < screen_width; ++px) {
                const bool covered = px >= x && px < x + 16 && py >= y && py < y + 16;
                ASSERT_EQ(pixel_at(s, px, py), covered ? 7 : 0) << px << "," << py;
            }
        soft_pointer_erase(s);
        EXPECT_EQ(screen_planes(s), screen_planes(Screen{}));
    }
}

TEST(SoftPointer, EraseWithoutDrawChangesNothing) {
    Screen s;
    // On a screen filled with one colour, an erase that put back an area never saved would show.
    gfx_box_fill(s, 0, 0, 639, 399, 5);
    const Screen before = s;
    soft_pointer_erase(s);
    EXPECT_EQ(screen_planes(s), screen_planes(before));
}

TEST(Palette, KeepsTheLowFourBitsOfEachLevel) {
    Screen s;
    // The entry number is cut to four bits too: 0x13 sets entry 3. The levels follow in the order
    // green, red, blue.
    palette_set(s, 0x13, 0x1F, 0x02, 0xFF);
    EXPECT_EQ(s.palette[3].green, 15);
    EXPECT_EQ(s.palette[3].red, 2);
    EXPECT_EQ(s.palette[3].blue, 15);
}

TEST(Palette, StartsWithTheEightColoursTwiceExceptEightAndNine) {
    Screen s;
    EXPECT_EQ(s.palette[2].red, 15);
    EXPECT_EQ(s.palette[2].green, 0);
    // Entry 12 repeats entry 4, green. Entries 8 and 9 would repeat black and blue, but 9 is black
    // as well.
    EXPECT_EQ(s.palette[12].green, 15);
    EXPECT_EQ(s.palette[8].green + s.palette[8].red + s.palette[8].blue, 0);
    EXPECT_EQ(s.palette[9].green + s.palette[9].red + s.palette[9].blue, 0);
}

} // namespace
