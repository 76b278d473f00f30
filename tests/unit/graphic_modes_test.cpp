// Graphic mode driven by events over a bare script: keys and clicks in, the
// lines written and the modes on the stack out.
#include "graphic/modes/editing.hpp"
#include "graphic/modes/range_keys.hpp"
#include "graphic/view/panel.hpp"
#include "graphic_rig.hpp"
#include "ui/menu.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

const char* const header = "CAN\nNSR\nRESET 7,3,1,1,1,1,1,1,1\nDOMAIN 0,2,0,(0,0)\n";

// Graphic mode run on the events; the window's console the text layer.
struct Session : GraphicRig {
    Session(std::string_view script, std::string_view events) : GraphicRig(script, events) {
        WindowConsoleScope console(platform);
        run();
    }
};

TEST(GraphicModes, AKeyIsFollowedThroughItsModeToTheLinesItWrites) {
    Session r(header, "click 300 70\nclick 350 50\nkey l\nkey ctrl-c\n");
    EXPECT_EQ(r.lines().back(), "SLINER (118,165) (25,10)\n");
    EXPECT_EQ(r.writer.actions_committed, 1) << "the clicks wrote nothing, L one figure";
    EXPECT_TRUE(r.ui.modes.empty()) << "no mode runs once graphic mode is left";
}

// Each event is one action; one that writes several lines is still one.
TEST(GraphicModes, EveryEventThatWritesIsOneAction) {
    Session r(header, "click 300 70\nclick 350 50\nclick 320 90\nkey k\n"
                      "click 100 300\nclick 150 300\nkey l\nkey ctrl-c\n");
    EXPECT_EQ(r.lines().size(), 6u);
    EXPECT_EQ(r.writer.actions_committed, 2);
    EXPECT_FALSE(r.writer.action_open);
}

// An empty script gets its header lines on entry, outside any event: an
// action of their own.
TEST(GraphicModes, TheHeaderLinesAreAnActionOfTheirOwn) {
    Session r("", "key ctrl-c\n");
    EXPECT_EQ(r.text(), header);
    EXPECT_EQ(r.writer.actions_committed, 1);
}

// A dialog's line goes through the writer too, as the action of the event
// that confirmed it.
TEST(GraphicModes, ADialogsLineIsTheActionOfItsConfirmingClick) {
    Session r(header, "key w\nclick 500 135\nclick 500 135\nkey ctrl-c\n");
    EXPECT_EQ(r.lines().back(), "WAIT 5\n");
    EXPECT_EQ(r.writer.actions_committed, 1);
}

// Block mode runs on top of draw mode; each of its events is an action of its
// own, not part of the J that started it.
TEST(GraphicModes, BlockOperationsAreActionsOfTheirOwn) {
    Session r(std::string(header) + "SLINER (10,10) (10,0)\n",
              "click 64 399\nclick 124 339\nkey j\nclick 200 300\nkey k\nclick 250 250\n"
              "key bs\nkey ctrl-c\n");
    EXPECT_EQ(r.lines(),
              (Lines{"CAN\n", "NSR\n", "RESET 7,3,1,1,1,1,1,1,1\n", "DOMAIN 0,2,0,(0,0)\n",
                     "SLINER (63,45) (10,0)\n", "SLINER (88,70) (10,0)\n"}));
    EXPECT_EQ(r.writer.actions_committed, 2) << "the move and the copy";
}

// The editing mode graphic mode is left in runs again at the next entry,
// with its menu (row 1 of the strip as it shows when " .:END  " is pressed).
TEST(GraphicModes, PickModeIsKeptForTheNextEntry) {
    GraphicRig r(header, "key space\nkey ctrl-c\n");
    {
        WindowConsoleScope console(r.platform);
        r.run();
    }
    EXPECT_TRUE(in_pick_mode(r.s));
    std::string strip_row;
    r.editor.start_macro = [&](std::string_view) {
        strip_row = r.row(1).substr(72, 8);
        return Status::error;
    };
    r.events_are("key .\n");
    WindowConsoleScope console(r.platform);
    r.run();
    EXPECT_TRUE(in_pick_mode(r.s));
    EXPECT_EQ(strip_row, " L:Move ");
}

// Macros are the line editor's: graphic mode only asks for them.
TEST(GraphicModes, LeavingKeysAskTheEditorForTheirMacros) {
    struct Case {
        const char* events;
        std::vector<std::string> macros;
    };
    const Case cases[] = {
        {"key esc\nkey x\n", {"X"}},
        {"key .\n", {"E"}},
        {"key t\n", {"T"}},
        {"key esc\nkey 5\nkey ctrl-c\n", {}}, // a digit is no macro letter
    };
    for (const Case& c : cases) {
        Session r(header, c.events);
        EXPECT_EQ(r.macros_started, c.macros) << c.events;
    }
}

} // namespace

// $ plays again the lines after the after boundary, so that they show in the
// draw colour; a boundary on the last line has line 0 after it, and the
// display range plays again from its first line (the block pictures rely on
// it to close the holes the erased corner marks leave).
TEST(GraphicModes, EndKeyPlaysTheLinesAfterTheBoundaryAgain) {
    const struct {
        int16_t boundary;
        bool drawn;
    } cases[] = {{1, true}, {3, true}};
    for (const auto& c : cases) {
        GraphicRig r("SLINEA (10,10) (100,100)\nSLINEA (10,100) (100,10)\nPOINTA (50,50)\n");
        r.model.after_boundary = c.boundary;
        auto area_pixels = [&r] {
            std::vector<uint8_t> pixels;
            for (int y = 0; y < 400; ++y)
                for (int x = 64; x <= 575; ++x)
                    pixels.push_back(r.platform.screen.pixels[y * 640 + x]);
            return pixels;
        };
        const std::vector<uint8_t> before = area_pixels();
        WindowConsoleScope console(r.platform);
        go_to_end(r.s);
        EXPECT_EQ(area_pixels() != before, c.drawn) << "boundary " << c.boundary;
        EXPECT_EQ(r.buffer.current_line, 3);
    }
}

// Held point counts reach the panel once, when the hold ends, as the last
// figure left them.
TEST(GraphicModes, HeldPointCountsAreShownOnceAtTheEnd) {
    GraphicRig r;
    WindowConsoleScope console(r.platform);
    show_point_counts(r.s);
    const std::string shown = r.row(5);
    {
        const PointCountsHeld held(r.s);
        for (int16_t n : {int16_t{3}, int16_t{7}}) {
            r.model.pending.point_count = n;
            show_point_counts(r.s);
            EXPECT_EQ(r.row(5), shown) << "nothing shown while held";
        }
    }
    EXPECT_EQ(r.row(5).substr(0, 8), "    7   ");
}
