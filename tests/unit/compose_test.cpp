/*
 * Checks how the emulated screen becomes an RGB picture and how that picture reaches a PNG file.
 * Tests draw into a Screen with the graphics and text calls, compose it, and look at single pixels
 * or at character cells turned into '#' and '.' rows. Further tests compare the step-by-step
 * recomposing with a full one, lay a pointer shape over the picture, and write snapshots beside a
 * file whose first name may be taken. A full composition by compose_rgb serves as the reference
 * throughout.
 */
#include "case_names.hpp"
#include "platform/compose.hpp"
#include "platform/screen.hpp"
#include "platform/text_layer.hpp"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/stat.h>

namespace {

// Whole-pixel comparison with int parts, so that a failed expectation concerns all three channels
// at once and no byte is taken for a character.
struct Colour {
    int r, g, b;
    bool operator==(const Colour&) const = default;
};

Colour at(const std::vector<uint8_t>& rgb, int x, int y) {
    // The picture is packed, three bytes a pixel without row padding: pixel (8, 0) starts at byte
    // 24 and (0, 1) at byte 1920.
    const size_t i = (static_cast<size_t>(y) * screen_width + x) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

std::vector<uint8_t> composed(const Screen& s, ComposeView view) {
    std::vector<uint8_t> rgb;
    compose_rgb(s, view, rgb);
    return rgb;
}

// A screen with graphics on, the text cursor hidden, pixel (x, 0) in colour x.
Screen with_colour_row() {
    Screen s;
    // The graphics switch has to be on for as_shown to include the pixels, and a visible cursor
    // would add lit pixels of its own to the first text cell.
    gfx_display(s, true);
    text_write(s, "\x1b[>5h");
    for (int i = 0; i < 16; ++i) gfx_pixel(s, static_cast<int16_t>(i), 0, i);
    return s;
}

TEST(Compose, PaletteLevelsShowAsSeventeenTimes) {
    Screen s = with_colour_row();
    // The levels go in as green, red, blue: 1, 2, 3 come out as RGB (34, 17, 51), since 2 x 17 =
    // 34.
    palette_set(s, 8, 1, 2, 3);
    palette_set(s, 9, 15, 0, 7);
    const auto rgb = composed(s, ComposeView::as_shown);
    EXPECT_EQ(at(rgb, 8, 0), (Colour{34, 17, 51})); // red 2, green 1, blue 3
    EXPECT_EQ(at(rgb, 9, 0), (Colour{0, 255, 119}));
    EXPECT_EQ(at(rgb, 1, 0), (Colour{0, 0, 255})); // blue
    EXPECT_EQ(at(rgb, 2, 0), (Colour{255, 0, 0})); // red
    EXPECT_EQ(at(rgb, 4, 0), (Colour{0, 255, 0})); // green
    EXPECT_EQ(at(rgb, 15, 0), (Colour{255, 255, 255}));
    EXPECT_EQ(rgb.size(), 640u * 400u * 3u);
}

// The two display switches and the view go in; whether each layer must then be visible comes out.
// The last row shows that the content view disregards both switches.
struct SwitchCase {
    bool graphics, text;
    ComposeView view;
    bool graphics_seen, text_seen;
};

// What the test list shows of a case.
void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << (c.graphics ? "graphics" : "no graphics") << ", " << (c.text ? "text" : "no text")
        << ", view " << static_cast<int>(c.view);
}

class ComposeSwitches : public ::testing::TestWithParam<SwitchCase> {};

TEST_P(ComposeSwitches, ShowTheLayersTheyAllow) {
    const SwitchCase c = GetParam();
    Screen s = with_colour_row();
    text_write(s, "\x1b[2;1H\x1b[41m \x1b[m"); // a red block at row 1, column 0
    // The switches are set after the drawing, so a layer that is off still holds its content and
    // is only left out of the picture.
    gfx_display(s, c.graphics);
    text_display(s, c.text);
    const auto rgb = composed(s, c.view);
    // Pixel (7, 0) belongs to the graphics alone, as its text cell is empty, and (3, 20) to the
    // red cell, which covers x 0 to 7 and y 16 to 31. Each layer is thus judged by itself.
    EXPECT_EQ(at(rgb, 7, 0), c.graphics_seen ? (Colour{255, 255, 255}) : (Colour{0, 0, 0}));
    EXPECT_EQ(at(rgb, 3, 20), c.text_seen ? (Colour{255, 0, 0}) : (Colour{0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Switches, ComposeSwitches,
    ::testing::Values(SwitchCase{true, true, ComposeView::as_shown, true, true},
                      SwitchCase{false, true, ComposeView::as_shown, false, true},
                      SwitchCase{true, false, ComposeView::as_shown, true, false},
                      SwitchCase{false, false, ComposeView::as_shown, false, false},
                      SwitchCase{false, false, ComposeView::content, true, true}),
    PrintedName());

TEST(Compose, BlankInNormalAttributesShowsTheGraphics) {
    Screen s = with_colour_row();
    // The band fills text row 1 in colour 5, which is green 4 plus blue 1 and so cyan. The two
    // blanks written over it must not blot it out.
    gfx_box_fill(s, 0, 16, 639, 31, 5);
    text_write(s, "\x1b[2;1H  ");
    const auto rgb = composed(s, ComposeView::as_shown);
    for (int x = 0; x < 16; ++x)
        for (int y = 16; y < 32; ++y) ASSERT_EQ(at(rgb, x, y), (Colour{0, 255, 255}));
}

TEST(Compose, ReverseBlankIsABlockAndUnderlineIsTheLastRow) {
    Screen s = with_colour_row();
    // Three blanks side by side: cyan background in column 0, yellow underline in column 1, secret
    // in column 2. There are no graphics at this height, so a pixel that is lit comes from an
    // attribute.
    text_write(s, "\x1b[3;1H\x1b[46m \x1b[m\x1b[33;4m \x1b[m\x1b[8m \x1b[m");
    const auto rgb = composed(s, ComposeView::as_shown);
    for (int y = 32; y < 48; ++y) {
        EXPECT_EQ(at(rgb, 0, y), (Colour{0, 255, 255})); // cyan block
        EXPECT_EQ(at(rgb, 7, y), (Colour{0, 255, 255}));
        // The underline is the cell's sixteenth line, 32 + 15 = 47; the lines above it stay dark.
        EXPECT_EQ(at(rgb, 8, y), y == 47 ? (Colour{255, 255, 0}) : (Colour{0, 0, 0}));
        EXPECT_EQ(at(rgb, 16, y), (Colour{0, 0, 0})); // secret
    }
}

TEST(Compose, TextCursorShowsOnlyAsShownAndWhenSwitchedOn) {
    Screen s;
    text_write(s, "\x1b[5;3H");
    auto shown = composed(s, ComposeView::as_shown);
    EXPECT_EQ(at(shown, 16, 64 + 15), (Colour{255, 255, 255}));
    EXPECT_EQ(at(shown, 23, 64 + 14), (Colour{255, 255, 255}));
    EXPECT_EQ(at(shown, 16, 64 + 13), (Colour{0, 0, 0}));
    EXPECT_EQ(at(composed(s, ComposeView::content), 16, 64 + 15), (Colour{0, 0, 0}));
    text_write(s, "\x1b[>5h");
    EXPECT_EQ(at(composed(s, ComposeView::as_shown), 16, 64 + 15), (Colour{0, 0, 0}));
}

// The lit pixels of text cell (row, column) as 16 rows of '#' and '.'.
std::vector<std::string> cell_picture(const std::vector<uint8_t>& rgb, int row, int column,
                                      int width = 8) {
    // Any pixel that is not black counts as lit, so strokes, underlines and graphics look alike
    // here. A double-byte character needs width 16, as it covers two cells.
    std::vector<std::string> rows;
    for (int y = row * 16; y < row * 16 + 16; ++y) {
        std::string line;
        for (int x = column * 8; x < column * 8 + width; ++x)
            line += at(rgb, x, y) == Colour{0, 0, 0} ? '.' : '#';
        rows.push_back(line);
    }
    return rows;
}

TEST(ComposeFont, NarrowCharacterFromUnifont) {
    Screen s;
    text_write(s, "\x1b[>5hA\\");
    const auto rgb = composed(s, ComposeView::content);
    const std::vector<std::string> a = {
        "........", "........", "........", "........", "...##...", "..#..#..",
        "..#..#..", ".#....#.", ".#....#.", ".######.", ".#....#.", ".#....#.",
        ".#....#.", ".#....#.", "........", "........",
    };
    EXPECT_EQ(cell_picture(rgb, 0, 0), a);
    // 0x5C is the backslash, not the yen sign.
    const std::vector<std::string> backslash = {
        "........", "........", "........", "........", ".#......", ".#......",
        "..#.....", "...#....", "...#....", "....#...", "....#...", ".....#..",
        "......#.", "......#.", "........", "........",
    };
    EXPECT_EQ(cell_picture(rgb, 0, 1), backslash);
}

TEST(ComposeFont, DoubleByteCharacterOverTwoCells) {
    Screen s;
    text_write(s, "\x1b[>5h\x82\xa0"); // hiragana a, 16 wide in Unifont
    const auto rgb = composed(s, ComposeView::content);
    // Both cells are read as one picture, because the glyph runs across the border between them.
    const auto picture = cell_picture(rgb, 0, 0, 16);
    EXPECT_EQ(picture[1], ".......#........");
    EXPECT_EQ(picture[4], "...######.......");
    EXPECT_EQ(picture[13], "...###......#...");
}

TEST(ComposeFont, NarrowGlyphOfADoubleByteCharacterIsCentred) {
    Screen s;
    text_write(s, "\x1b[>5h\x83\x9f"); // Greek capital alpha, 8 wide in Unifont
    const auto picture = cell_picture(composed(s, ComposeView::content), 0, 0, 16);
    // An 8-pixel glyph in 16 pixels gets 4 blank columns on either side: "...##..." becomes
    // ".......##.......".
    EXPECT_EQ(picture[4], ".......##.......");
    EXPECT_EQ(picture[9], ".....######.....");
}

TEST(ComposeFont, ReverseShowsTheGraphicsThroughTheStrokes) {
    Screen s;
    // Red fills just the cell under the character, so a red pixel in the result can only be the
    // graphics showing through.
    gfx_box_fill(s, 0, 0, 7, 15, 2);
    text_write(s, "\x1b[>5h\x1b[7mA");
    const auto rgb = composed(s, ComposeView::content);
    EXPECT_EQ(at(rgb, 3, 4), (Colour{255, 0, 0}));     // stroke: the red graphics
    EXPECT_EQ(at(rgb, 0, 4), (Colour{255, 255, 255})); // background: white text colour
}

TEST(ComposeFont, GraphicCharacterSetBlocks) {
    Screen s;
    // The set is switched for one byte and switched back. In the ordinary set 0x81 would begin a
    // double-byte character; here it is a block by itself.
    text_write(s, "\x1b[>5h\x1b)3\x81\x1b)0");
    const auto picture = cell_picture(composed(s, ComposeView::content), 0, 0);
    EXPECT_EQ(picture[11], "........");
    EXPECT_EQ(picture[12], "########"); // lower quarter block
    EXPECT_EQ(picture[15], "########");
}

// Graphics in every row, text of several kinds in rows 1-3, the cursor hidden.
Screen busy_screen() {
    Screen s = with_colour_row();
    // Forty lines run from the top edge to the bottom edge, so each row has graphics in it. The
    // colour i % 15 + 1 stays within 1 to 15 and is never the background's 0.
    for (int16_t i = 0; i < 40; ++i)
        gfx_line(s, static_cast<int16_t>(i * 16), 0, static_cast<int16_t>(639 - i * 16), 399,
                 i % 15 + 1);
    text_write(s, "\x1b[2;1HLINE \x1b[7m x 320 \x1b[m\x1b[33;4m y 200 \x1b[m\x82\xa0\x83\x9f");
    text_write(s, "\x1b[4;70H\x1b[8mhidden\x1b[m");
    return s;
}

void other_colour(Screen& s, int16_t x, int16_t y) {
    // Adding 1 modulo 16 gives a different colour for any pixel, 15 turning into 0, so the change
    // is real whatever the busy screen holds at that place.
    gfx_pixel(s, x, y, (pixel_at(s, x, y) + 1) & 15);
}

// first_row and rows count pixel lines, not text rows; rows 0 means that nothing may be composed
// again.
struct ChangeCase {
    const char* name;
    std::function<void(Screen&)> change;
    int first_row, rows; // the rows composed again
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class ComposeChanges : public ::testing::TestWithParam<ChangeCase> {};

// After a change the picture is what compose_rgb makes, and only the rows
// that the change touched were composed again.
TEST_P(ComposeChanges, ComposeOnlyTheRowsTouched) {
    Screen s = busy_screen();
    ComposedPicture picture;
    // A new ComposedPicture has nothing to compare with, so the first call must report all rows.
    // It also sets the state against which the change is measured.
    EXPECT_TRUE(compose_changes(s, picture).all());
    ASSERT_EQ(picture.rgb, composed(s, ComposeView::as_shown));
    GetParam().change(s);
    const ScreenRows rows = compose_changes(s, picture);
    // Both halves are needed: the picture could be right because too much was composed, and the
    // row set could be right while the picture is stale.
    EXPECT_EQ(picture.rgb, composed(s, ComposeView::as_shown));
    ScreenRows expected;
    for (int y = GetParam().first_row; y < GetParam().first_row + GetParam().rows; ++y)
        expected.set(y);
    EXPECT_EQ(rows, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ComposeChanges,
    ::testing::Values(
        ChangeCase{"Nothing", [](Screen&) {}, 0, 0},
        ChangeCase{"APixel", [](Screen& s) { other_colour(s, 10, 100); }, 100, 1},
        ChangeCase{"APixelUnderText", [](Screen& s) { other_colour(s, 3, 20); }, 20, 1},
        ChangeCase{"ABand", [](Screen& s) { gfx_box_fill(s, 0, 200, 639, 203, 2); }, 200, 4},
        ChangeCase{"ACell", [](Screen& s) { text_write(s, "\x1b[4;10HX"); }, 48, 16},
        ChangeCase{"ACellBackToWhatItWas", [](Screen& s) { text_write(s, "\x1b[2;1HL"); }, 0, 0},
        ChangeCase{"TheCursorShown", [](Screen& s) { text_write(s, "\x1b[8;1H\x1b[>5l"); }, 112,
                   16},
        ChangeCase{"TheKeyLine", [](Screen& s) { text_write(s, "\x1b[>1l"); }, 384, 16},
        ChangeCase{"APaletteEntry", [](Screen& s) { palette_set(s, 3, 1, 2, 3); }, 0, 400},
        ChangeCase{"TheGraphicsSwitch", [](Screen& s) { gfx_display(s, false); }, 0, 400},
        ChangeCase{"TheTextSwitch", [](Screen& s) { text_display(s, false); }, 0, 400}),
    PrintedName());

TEST(ComposeChanges, TheCursorMovingComposesBothOfItsRows) {
    Screen s = busy_screen();
    text_write(s, "\x1b[5;1H\x1b[>5l");
    ComposedPicture picture;
    compose_changes(s, picture);
    text_write(s, "\x1b[10;1H");
    const ScreenRows rows = compose_changes(s, picture);
    EXPECT_EQ(picture.rgb, composed(s, ComposeView::as_shown));
    EXPECT_EQ(rows.count(), 32u);
    EXPECT_TRUE(rows.test(64) && rows.test(79) && rows.test(144) && rows.test(159));
}

// A red picture under a shape whose rows 0-3 show the four mask cases and
// whose column 0 is black in every row.
struct PatchCase {
    // The pointer is placed at (x, y) with the hotspot at the same distance from the left and top
    // edge; the expected patch is the 16 x 16 shape cut to the screen.
    const char* name;
    int x, y;
    int16_t hotspot;
    int left, top, width, height; // the patch
};

void PrintTo(const PatchCase& c, std::ostream* os) {
    *os << c.name;
}

class PointerPatches : public ::testing::TestWithParam<PatchCase> {};

TEST_P(PointerPatches, ShowTheMasksClippedToTheScreen) {
    const PatchCase c = GetParam();
    Screen s;
    gfx_display(s, true);
    gfx_box_fill(s, 0, 0, 639, 399, 2);
    PointerShape shape{c.hotspot, c.hotspot, {}, {}};
    // A picture bit is ANDed with the screen mask and XORed with the pointer mask. Row 0 becomes
    // black, row 1 white, row 2 keeps the red and row 3 inverts it to cyan. 0x7FFF clears the top
    // bit, which is the leftmost column.
    shape.screen_mask.fill(0x7FFF);
    shape.screen_mask[0] = shape.screen_mask[1] = 0;
    shape.pointer_mask[1] = shape.pointer_mask[3] = 0xFFFF;
    const PointerPatch patch = pointer_patch(composed(s, ComposeView::as_shown), shape, c.x, c.y);
    // These stop the test on a mismatch, because the loops below index the patch by its own size
    // and place.
    ASSERT_EQ(patch.x, c.left);
    ASSERT_EQ(patch.y, c.top);
    ASSERT_EQ(patch.width, c.width);
    ASSERT_EQ(patch.height, c.height);
    for (int py = 0; py < patch.height; ++py)
        for (int px = 0; px < patch.width; ++px) {
            // Goes back from a patch pixel to the shape's own row and column. With the patch cut
            // at the left, x 3 and hotspot 8, patch column 0 is shape column 0 - (3 - 8) = 5.
            const int row = patch.y + py - (c.y - c.hotspot);
            const int column = patch.x + px - (c.x - c.hotspot);
            const uint8_t* rgb = &patch.rgb[static_cast<size_t>(py * patch.width + px) * 3];
            const Colour seen{rgb[0], rgb[1], rgb[2]};
            Colour expected{255, 0, 0};
            // Column 0 has a zero screen mask in every row, so there the pointer mask alone
            // decides: white in rows 1 and 3, black in the others.
            if (row == 0 || (column == 0 && row != 1 && row != 3)) expected = {0, 0, 0};
            if (row == 1 || (column == 0 && row == 3)) expected = {255, 255, 255};
            if (row == 3 && column != 0) expected = {0, 255, 255};
            ASSERT_EQ(seen, expected) << "row " << row << " column " << column;
        }
}

// At (635, 395) only 640 - 635 = 5 columns and 400 - 395 = 5 rows remain. At (3, 2) with hotspot 8
// the shape starts at (-5, -6), leaving 11 by 10. Off the right edge the width is 0 and the loops
// do not run.
INSTANTIATE_TEST_SUITE_P(Places, PointerPatches,
                         ::testing::Values(PatchCase{"Inside", 100, 120, 8, 92, 112, 16, 16},
                                           PatchCase{"AtTheBottomRight", 635, 395, 0, 635, 395, 5,
                                                     5},
                                           PatchCase{"AtTheTopLeft", 3, 2, 8, 0, 0, 11, 10},
                                           PatchCase{"OffTheScreen", 700, 10, 0, 640, 10, 0, 16}),
                         PrintedName());

// Reads a PNG back: width, height and the RGB rows.
bool read_png(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgb) {
    // libpng wants the structure zeroed and its version set before the first call.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // The format must be chosen before the buffer is sized, since PNG_IMAGE_SIZE counts the bytes
    // of a pixel from it.
    image.format = PNG_FORMAT_RGB;
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    rgb.resize(PNG_IMAGE_SIZE(image));
    return png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
}

TEST(WritePng, WritesTheComposedPicture) {
    Screen s = with_colour_row();
    const auto rgb = composed(s, ComposeView::as_shown);
    const auto path = (std::filesystem::temp_directory_path() / "movra_compose_test.png").string();
    ASSERT_TRUE(write_png(path, rgb));
    int width = 0, height = 0;
    std::vector<uint8_t> back;
    ASSERT_TRUE(read_png(path, width, height, back));
    // Removed before the comparisons, which work on the copy in memory.
    std::remove(path.c_str());
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 400);
    EXPECT_EQ(back, rgb);
}

TEST(WritePng, RefusesAWrongSizeOrAnUnwritablePath) {
    // The buffer has the right size here, so only the path can be the cause; in the second call
    // the path is writable and the 10 bytes are what is refused.
    EXPECT_FALSE(write_png("/nonexistent-dir/x.png", std::vector<uint8_t>(640 * 400 * 3)));
    const auto path = (std::filesystem::temp_directory_path() / "movra_short.png").string();
    EXPECT_FALSE(write_png(path, std::vector<uint8_t>(10)));
}

// What stands where F12 would write its snapshot.
enum class InTheWay { nothing, file, dangling_link, link_to_file, fifo };

struct SnapshotCase {
    const char* name;
    InTheWay in_the_way;
    const char* written; // the name the snapshot gets
};

void PrintTo(const SnapshotCase& c, std::ostream* out) {
    *out << c.name;
}

class SnapshotBeside : public ::testing::TestWithParam<SnapshotCase> {};

// The snapshot is a new file of its own: nothing that is there is followed,
// replaced or written through.
TEST_P(SnapshotBeside, TakesTheFirstFreeName) {
    namespace fs = std::filesystem;
    // A directory for each case, so that cases run at the same time do not meet; leftovers of a
    // broken earlier run are removed before it is made again.
    const fs::path dir =
        fs::temp_directory_path() / ("movra_snapshot_" + std::string(GetParam().name));
    fs::remove_all(dir);
    // The directory's name has a dot as well, so a replacement of the extension has to be confined
    // to the file name.
    fs::create_directories(dir / "pic.x");
    const fs::path first = dir / "pic.x" / "pic.png", target = dir / "target";
    switch (GetParam().in_the_way) {
    case InTheWay::nothing: break;
    case InTheWay::file: std::ofstream(first) << "old"; break;
    // The link's target does not exist. Opening the link for writing in the ordinary way would
    // create it, which the check on the target further down would reveal.
    case InTheWay::dangling_link: fs::create_symlink(target, first); break;
    case InTheWay::link_to_file:
        std::ofstream(target) << "old";
        fs::create_symlink(target, first);
        break;
    // Opening a FIFO for writing waits until a reader comes, so a snapshot that tried this name
    // would hang the test.
    case InTheWay::fifo: ASSERT_EQ(mkfifo(first.c_str(), 0600), 0); break;
    }
    const auto rgb = composed(with_colour_row(), ComposeView::as_shown);
    Snapshot snapshot = write_snapshot_beside((dir / "pic.x" / "pic.npc").string(), rgb);
    EXPECT_TRUE(snapshot.written);
    EXPECT_EQ(snapshot.path, (dir / "pic.x" / GetParam().written).string());
    int width = 0, height = 0;
    std::vector<uint8_t> back;
    // Reading the file back shows that the reported path holds the whole picture and is not just a
    // name that was picked.
    EXPECT_TRUE(read_png(snapshot.path, width, height, back));
    EXPECT_EQ(back, rgb);
    // A dangling link's target is never made; what was there stays as it was.
    const InTheWay way = GetParam().in_the_way;
    // exists() follows links, but asks about the target itself here: only the link_to_file case
    // has made that file beforehand.
    EXPECT_EQ(fs::exists(target), way == InTheWay::link_to_file);
    if (way == InTheWay::link_to_file || way == InTheWay::file) {
        // Read through the first name, which for a link leads to its target, so one check covers
        // the plain file and the linked one.
        std::ifstream kept(first);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "old");
    }
    fs::remove_all(dir);
}

// Whatever stands at pic.png, even a link that leads nowhere, makes the name taken, and the
// numbering goes on with -2.
INSTANTIATE_TEST_SUITE_P(
    InTheWay, SnapshotBeside,
    ::testing::Values(SnapshotCase{"Nothing", InTheWay::nothing, "pic.png"},
                      SnapshotCase{"AFile", InTheWay::file, "pic-2.png"},
                      SnapshotCase{"ADanglingLink", InTheWay::dangling_link, "pic-2.png"},
                      SnapshotCase{"ALinkToAFile", InTheWay::link_to_file, "pic-2.png"},
                      SnapshotCase{"AFifo", InTheWay::fifo, "pic-2.png"}),
    [](const ::testing::TestParamInfo<SnapshotCase>& p) { return std::string(p.param.name); });

TEST(SnapshotFailure, SaysWhichNameFailed) {
    Snapshot snapshot =
        write_snapshot_beside("/nonexistent-dir/pic.npc", std::vector<uint8_t>(640 * 400 * 3));
    EXPECT_FALSE(snapshot.written);
    // A failed snapshot still carries the name it tried, so the caller can put it in a message. A
    // missing directory gives pic.png and not a numbered name.
    EXPECT_EQ(snapshot.path, "/nonexistent-dir/pic.png");
}

} // namespace
