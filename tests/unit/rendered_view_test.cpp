// Graphic mode's rendered view (Tab): what the drawing area and the panel
// show, the figures written in it, and the marks erased over it.
#include "core/keys.hpp"
#include "graphic/view/redraw.hpp"
#include "graphic_rig.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string header = "CAN\nNSR\nRESET 7,3,1,1,1,1,1,1,1\nDOMAIN 0,2,0,(0,0)\n";
// SETCOLOR takes its levels as green, red, blue, so 0,7,0 is red and shows as pixel value 2. The
// 0,0,7 used further down is blue, value 1.
const std::string red_ground = header + "SELECTCOLOR 1 SETCOLOR 0,7,0\nSRECTFA (0,0) (255,199)\n";

// Plays the whole event list inside the constructor, so a test only looks at what is left
// afterwards. The console scope ends with the constructor, and a test that runs the rig again has
// to open its own.
struct Session : GraphicRig {
    Session(const std::string& script, std::string_view events) : GraphicRig(script, events) {
        WindowConsoleScope console(platform);
        run();
    }
    int at(int x, int y) const { return pixel_at(platform.screen, x, y); }
};

TEST(RenderedView, TabSwitchesTheDrawingAreaAndThePanelSaysWhich) {
    // This rig never sees Tab. Its screen is the reference that the other rig must match, pixel
    // for pixel, after Tab has been pressed twice.
    GraphicRig skeleton(red_ground);
    {
        auto running = skeleton.editing(skeleton.modes.draw);
        redraw_picture(skeleton.s);
    }
    GraphicRig r(red_ground);
    WindowConsoleScope console(r.platform);
    auto running = r.editing(r.modes.draw);
    redraw_picture(r.s);
    r.dispatch(key_tab);
    EXPECT_TRUE(r.view.rendered.on);
    EXPECT_EQ(r.row(3).substr(1, 6), "Render");
    EXPECT_EQ(pixel_at(r.platform.screen, 300, 200), 2) << "filled in the PC's red";
    r.dispatch(key_tab);
    EXPECT_FALSE(r.view.rendered.on);
    EXPECT_EQ(r.row(3).substr(1, 6), "      ");
    EXPECT_TRUE(r.platform.screen.pixels == skeleton.platform.screen.pixels)
        << "the skeleton as it was before";
}

TEST(RenderedView, AFigureWrittenThereIsRenderedAtOnce) {
    const std::string blue = header + "SELECTCOLOR 2 SETCOLOR 0,0,7\n";
    // The same clicks without Tab. Pixel (150,250) is inside the box and off its edges, so it
    // tells a filled box from an outline.
    Session skeleton(blue, "click 100 300\nclick 200 200\nkey r\nkey ctrl-c\n");
    EXPECT_NE(skeleton.at(150, 250), 1) << "the skeleton shows the outline only";
    Session r(blue, "key tab\nclick 100 300\nclick 200 200\nkey r\nkey ctrl-c\n");
    // The first corner is (100 - 64) / 2 = 18 across and (400 - 300) / 2 = 50 up. The second is
    // written relative to it: 100 pixels, or 50 units, each way.
    EXPECT_EQ(r.lines().back(), "SRECTF (18,50) (50,50)\n");
    EXPECT_EQ(r.at(150, 250), 1) << "filled in blue";
}

TEST(RenderedView, UndoAndRedoShowThere) {
    const std::string blue = header + "SELECTCOLOR 2 SETCOLOR 0,0,7\n";
    const std::string box = "key tab\nclick 100 300\nclick 200 200\nkey r\n";
    Session undone(blue, box + "key ctrl-u\nkey ctrl-c\n");
    EXPECT_EQ(undone.at(150, 250), 0) << "the box gone";
    Session redone(blue, box + "key ctrl-u\nkey ctrl-y\nkey ctrl-c\n");
    EXPECT_EQ(redone.at(150, 250), 1) << "the box back";
}

TEST(RenderedView, ErasedMarksUncoverThePicture) {
    // Two points joined in the edit colour, then Del erases them.
    Session r(red_ground, "key tab\nclick 100 300\nclick 200 300\nkey e\nkey ctrl-c\n");
    EXPECT_EQ(r.at(150, 299), 2) << "red again, not the back colour";
    Session skeleton(red_ground, "click 100 300\nclick 200 300\nkey e\nkey ctrl-c\n");
    EXPECT_EQ(skeleton.at(150, 299), skeleton.settings.back_color);
}

// The drawing area's colours as they show, graphics only.
std::vector<uint8_t> drawing_area_rgb(const Screen& screen) {
    // A copy, so that switching the text off does not change the screen under test.
    Screen graphics = screen;
    graphics.text_on = false;
    graphics.graphics_on = true;
    std::vector<uint8_t> rgb;
    compose_rgb(graphics, ComposeView::as_shown, rgb);
    std::vector<uint8_t> area;
    // Keeps columns 64 to 575 of each 640-pixel row at three bytes a pixel: row 0 gives bytes 192
    // to 1727.
    for (int y = 0; y < 400; ++y)
        area.insert(area.end(), rgb.begin() + (y * 640 + 64) * 3,
                    rgb.begin() + (y * 640 + 576) * 3);
    return area;
}

// Colours of the picture's own (entries 10-15 go by what is in sight) look
// the same after a pan as after a redraw of that view.
TEST(RenderedView, APanShowsThePictureAsARedrawWould) {
    const std::string picture = header + "SELECTCOLOR 1 SETCOLOR 2,2,2\nSRECTFA (0,0) (255,50)\n"
                                         "SELECTCOLOR 2 SETCOLOR 4,4,4\nSRECTFA (0,50) (255,199)\n";
    Session panned(picture, "key tab\nmove 300 300\nkey v\nclick 300 396\nidle 1\nkey ctrl-c\n");
    GraphicRig redrawn(picture);
    // Takes over the view the pan ended on, so both rigs show the same part. Colours are compared
    // rather than pixel values, because the same colour may sit in a different palette entry.
    redrawn.model.view = panned.model.view;
    redrawn.view.rendered.on = true;
    {
        auto running = redrawn.editing(redrawn.modes.draw);
        redraw_picture(redrawn.s);
    }
    EXPECT_EQ(panned.model.view.zoom, 2);
    EXPECT_TRUE(drawing_area_rgb(panned.platform.screen) ==
                drawing_area_rgb(redrawn.platform.screen));
}

TEST(RenderedView, ThePictureIsRenderedAgainOnEntry) {
    Session r(red_ground, "key tab\nkey ctrl-c\n");
    insert_lines(r.buffer, "SELECTCOLOR 2 SETCOLOR 0,0,7\nSRECTFA (0,0) (255,199)\n");
    // No Tab this time: the fill shows blue only if the rendered view stayed on from the first run
    // and the picture was read again.
    r.events_are("key ctrl-c\n");
    WindowConsoleScope console(r.platform);
    r.run();
    EXPECT_EQ(r.at(300, 200), 1) << "the lines added in command mode";
}

} // namespace
