// The rendered picture on the 16-colour screen: its colours in the screen's
// palette, the view it is drawn through, the lines before a range, and the
// marks erased over it.
#include "buffer/text_buffer.hpp"
#include "picture/view.hpp"
#include "platform/screen.hpp"
#include "render/screen_view.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int back = 7;

struct Shown {
    ScreenPicture picture;

    explicit Shown(const std::string& script, int16_t first = 1, View view = {}) {
        TextBuffer tb;
        insert_lines(tb, script);
        render_view(tb, first, tb.last_line, view, back, picture);
    }
    // The index a screen pixel of the drawing area shows.
    int at(int x, int y) const { return picture.pixels[size_t(y) * 512 + size_t(x - 64)]; }
    std::string extra(int entry) const {
        const PaletteEntry& e = picture.extra[size_t(entry - 10)];
        return std::to_string(e.green) + "," + std::to_string(e.red) + "," + std::to_string(e.blue);
    }
};

// Stripes of colours, the first the widest: whose colour is SETCOLOR's
// levels g,r,b.
std::string stripes(const std::vector<std::string>& colours) {
    std::string script = "RESET 7,3,1,1,1,1,1,1,1\n";
    int x = 0;
    for (size_t i = 0; i < colours.size(); ++i) {
        const int width = 40 - int(i) * 4;
        script += "SELECTCOLOR " + std::to_string(i + 1) + " SETCOLOR " + colours[i] + "\n";
        script +=
            "SRECTFA (" + std::to_string(x) + ",0) (" + std::to_string(x + width - 1) + ",199)\n";
        x += width;
    }
    return script;
}

TEST(RenderScreenColours, ThePcsColoursStayAndTheMostCoveredOthersGetEntries10To15) {
    const Shown s(stripes({"0,7,0", "4,4,4", "0,0,7", "2,2,2", "6,6,6", "1,1,1", "5,5,5", "3,3,3",
                           "7,7,0", "2,0,0"}));
    auto stripe = [&](int i) { return s.at(64 + 2 * (40 * i - 2 * i * (i - 1)) + 1, 200); };
    EXPECT_EQ(stripe(0), 2); // red: the PC's red
    EXPECT_EQ(stripe(1), 10);
    EXPECT_EQ(stripe(2), 1); // blue
    EXPECT_EQ(stripe(3), 11);
    EXPECT_EQ(stripe(7), 15);
    EXPECT_EQ(stripe(8), 6); // yellow
    EXPECT_EQ(s.extra(10), "9,9,9");
    EXPECT_EQ(s.extra(11), "4,4,4");
    EXPECT_EQ(s.extra(12), "13,13,13");
    EXPECT_EQ(s.extra(15), "6,6,6");
    // Beyond the entries there are: the nearest of those loaded (dark green
    // as the dark grey of 13, nearer than black).
    EXPECT_EQ(stripe(9), 13);
    // The ground of the picture, nominal black, is the PC's black.
    EXPECT_EQ(s.at(570, 200), 0);
}

TEST(RenderScreenColours, UnusedEntriesKeepTheirColours) {
    const Shown s("RESET 7,3,1,1,1,1,1,1,1\nSELECTCOLOR 1 SETCOLOR 4,4,4\n"
                  "SRECTFA (0,0) (10,10)\n");
    EXPECT_EQ(s.extra(10), "9,9,9");
    EXPECT_EQ(s.extra(11), "0,15,15"); // magenta, as the editor loads entry 11
    EXPECT_EQ(s.extra(15), "15,15,15");
}

TEST(RenderScreenView, TheViewPlacesThePictureAndTheSurroundShowsTheBackColour) {
    const std::string box = "SELECTCOLOR 1 SETCOLOR 0,7,0\nSRECTFA (0,0) (255,199)\n";
    const Shown normal(box);
    EXPECT_EQ(normal.at(64, 399), 2);
    EXPECT_EQ(normal.at(572, 2), 2);
    View half;
    half.zoom = 0; // 256 pixels to the unit
    const Shown small(box, 1, half);
    EXPECT_EQ(small.at(64, 399), 2);
    EXPECT_EQ(small.at(319, 200), 2);
    EXPECT_EQ(small.at(320, 200), back);
    EXPECT_EQ(small.at(100, 199), back);
    View zoomed;
    zoomed.zoom = 2; // 1024 pixels to the unit, panned half a unit left
    zoomed.origin_x = 64 - 512;
    const Shown large("SELECTCOLOR 1 SETCOLOR 0,7,0\nSRECTFA (128,0) (130,10)\n", 1, zoomed);
    EXPECT_EQ(large.at(64, 399), 2);
    EXPECT_EQ(large.at(70, 360), 2);
    EXPECT_EQ(large.at(80, 399), 0);
    EXPECT_EQ(large.at(64, 350), 0);
}

TEST(RenderScreenRange, LinesBeforeTheRangeSetTheStateButTheirFiguresAreGone) {
    const std::string script = "SELECTCOLOR 1 SETCOLOR 0,0,7\nSRECTFA (0,0) (20,20)\n"
                               "SRECTFA (50,0) (70,20)\n";
    const Shown all(script);
    EXPECT_EQ(all.at(64 + 10, 389), 1);
    const Shown last(script, 3);
    EXPECT_EQ(last.at(64 + 10, 389), 0);
    EXPECT_EQ(last.at(64 + 110, 389), 1); // blue, as line 1 set it
    const Shown none(script + "\n", 4);   // a line with no keyword: nothing shown
    EXPECT_EQ(none.at(64 + 110, 389), 0);
}

TEST(RenderScreenMarks, TheBackColourUncoversThePictureAndOtherColoursStay) {
    const Shown s("SELECTCOLOR 1 SETCOLOR 0,7,0\nSRECTFA (0,0) (255,199)\n");
    Screen screen;
    show_picture(screen, s.picture);
    gfx_line(screen, 100, 10, 200, 10, 4); // a preview
    std::vector<uint8_t> saved;
    save_drawing_area(screen, saved);
    gfx_line(screen, 100, 10, 150, 10, back); // part of it erased
    gfx_line(screen, 100, 20, 200, 20, back); // erased where nothing was
    gfx_line(screen, 100, 30, 200, 30, 5);    // another mark
    uncover_picture(screen, s.picture, saved, back);
    EXPECT_EQ(pixel_at(screen, 120, 10), 2);
    EXPECT_EQ(pixel_at(screen, 180, 10), 4);
    EXPECT_EQ(pixel_at(screen, 120, 20), 2);
    EXPECT_EQ(pixel_at(screen, 120, 30), 5);
}

} // namespace
