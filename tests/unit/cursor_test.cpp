#include "graphic/modes/tracking.hpp"
#include "graphic/view/list_window.hpp"
#include "graphic_rig.hpp"

#include <gtest/gtest.h>

namespace {

TEST(GridTest, SnapsToTheNearestStepAndClampsIntoTheUnitSquare) {
    struct Case {
        int16_t offset, scale, step, expected;
    };
    const Case cases[] = {
        {266, 512, 32, 4256},                        // exactly on a step
        {267, 512, 32, 4288},                        // half a step rounds up
        {0, 512, 32, 0},       {-8, 512, 32, -128},  // clamped afterwards
        {-40, 512, 32, -640},  {267, 512, 16, 4272}, // 512 steps per unit
        {267, 1024, 32, 2144}, {100, 256, 32, 3200}, // half view
    };
    for (const Case& c : cases)
        EXPECT_EQ(snap_to_grid(c.offset, c.scale, c.step, static_cast<int16_t>(-c.step)),
                  c.expected)
            << c.offset << " at scale " << c.scale << " step " << c.step;
    EXPECT_EQ(clamp_to_grid(-640, 32), 0);
    EXPECT_EQ(clamp_to_grid(8160, 32), 8160);
    EXPECT_EQ(clamp_to_grid(8192, 32), 8160);
    EXPECT_EQ(clamp_to_grid(9216, 16), 8176);
}

// graphic_key on the headless screen with scripted events, the cursor
// starting at (4096, 4096) with the pointer on it.
class CursorTest : public ::testing::Test {
  protected:
    int run(const char* events) {
        r.events_are(events);
        WindowConsoleScope console(r.platform);
        cursor_warp(r.s, r.model.cursor.x, r.model.cursor.y);
        return graphic_key(r.s);
    }
    GraphicRig r;
};

TEST_F(CursorTest, FollowsThePointerOnTheGrid) {
    struct Case {
        const char* events;
        int16_t x, y;
    };
    const Case cases[] = {
        {"move 330 150\nkey a\n", 4256, 4000}, {"move 331 150\nkey a\n", 4288, 4000},
        {"move 20 150\nkey a\n", 0, 4000},   // left of the drawing area
        {"move 639 0\nkey a\n", 8160, 6400}, // right of it, on the top row
        {"click 200 300\n", 2176, 1600},     // a click reads where it was made
    };
    for (const Case& c : cases) {
        r.model.cursor = {4096, 4096};
        int key = run(c.events);
        EXPECT_TRUE(key == 'a' || key == 13) << c.events;
        EXPECT_EQ(r.model.cursor.x, c.x) << c.events;
        EXPECT_EQ(r.model.cursor.y, c.y) << c.events;
    }
}

TEST_F(CursorTest, MovementKeysMoveTheCursorAndGoOnWaiting) {
    struct Case {
        const char* events;
        int16_t x, y;
    };
    const Case cases[] = {
        {"key 1\nkey a\n", 4064, 4064},        {"key 2\nkey a\n", 4096, 4064},
        {"key 3\nkey a\n", 4128, 4064},        {"key 4\nkey a\n", 4064, 4096},
        {"key 5\nkey a\n", 4096, 4096},        {"key 6\nkey a\n", 4128, 4096},
        {"key 7\nkey a\n", 4064, 4128},        {"key 8\nkey a\n", 4096, 4128},
        {"key 9\nkey 9\nkey a\n", 4160, 4160}, {"key right\nkey a\n", 4352, 4096},
        {"key left\nkey a\n", 3840, 4096},     {"key up\nkey a\n", 4096, 4352},
        {"key down\nkey a\n", 4096, 3840},
    };
    for (const Case& c : cases) {
        r.model.cursor = {4096, 4096};
        int key = run(c.events);
        // The digit 5 moves nothing: it is an ordinary key.
        EXPECT_EQ(key, c.events[4] == '5' ? '5' : 'a') << c.events;
        EXPECT_EQ(r.model.cursor.x, c.x) << c.events;
        EXPECT_EQ(r.model.cursor.y, c.y) << c.events;
    }
}

TEST_F(CursorTest, MovementStopsAtTheLastStepOfTheUnitSquare) {
    // A view panned so that the top of the unit square is on screen.
    r.model.view.origin_y = 527;
    r.model.cursor.y = 8000;
    run("key up\nkey a\n");
    EXPECT_EQ(r.model.cursor.y, 8160);
    r.model.cursor.x = 0;
    run("key left\nkey 1\nkey a\n");
    EXPECT_EQ(r.model.cursor.x, 0);
}

TEST_F(CursorTest, TheFinerGridTakesHalfSteps) {
    r.settings.step = 16;
    r.settings.snap_mask = -16;
    run("move 331 150\nkey 9\nkey a\n");
    EXPECT_EQ(r.model.cursor.x, 4288);
    EXPECT_EQ(r.model.cursor.y, 4000);
}

TEST_F(CursorTest, NothingIsDrawnWhileThePointerRests) {
    auto changes_for = [&](const char* events) {
        r.platform.screen.changes = 0;
        r.model.cursor = {4096, 4096};
        run(events);
        return r.platform.screen.changes;
    };
    uint32_t moved = changes_for("move 300 200\nidle 1\nkey a\n");
    EXPECT_EQ(changes_for("move 300 200\nidle 2000\nkey a\n"), moved);
    // Moving within one grid point draws nothing either.
    EXPECT_EQ(changes_for("move 300 200\nidle 5\nmove 300 199\nidle 5\nkey a\n"), moved);
}

TEST_F(CursorTest, EdgeZones) {
    struct Case {
        int16_t zoom, origin_x, origin_y, scroll;
        bool list_view;
        int16_t x, y;
        int expected;
    };
    const Case cases[] = {
        {1, 64, 399, 0, 0, 300, 0, 0},   // the normal view pans only with the setting on
        {1, 64, 399, 1, 0, 300, 0, 1},   // the top of the unit square is above the screen
        {1, 64, 399, 1, 0, 300, 399, 2}, // its bottom is on the last row
        {1, 64, 335, 1, 0, 300, 399, 0}, // ... and no longer after a pan up
        {2, 64, 399, 0, 0, 60, 200, 3},  // x 56-71 with the left edge on screen
        {2, 64, 399, 0, 0, 570, 200, 4}, // the right edge is beyond the screen
        {1, 64, 399, 1, 0, 570, 200, 4}, // the normal view: its right edge, x 576, counts
        {2, 64, 399, 0, 0, 50, 200, 0},  // outside the hit rectangle
        {2, 64, 399, 0, 0, 584, 200, 0}, {2, 64, 399, 0, 1, 300, 0, 0}, // the list window is open
        {0, 192, 327, 0, 0, 300, 0, 0}, // half view: the whole square is on screen
    };
    for (const Case& c : cases) {
        r.model.view.zoom = c.zoom;
        r.model.view.origin_x = c.origin_x;
        r.model.view.origin_y = c.origin_y;
        r.view.list_window.wanted = c.list_view;
        r.settings.normal_mode_scroll = c.scroll;
        EXPECT_EQ(edge_zone(r.s, c.x, c.y), c.expected)
            << "zoom " << c.zoom << " at " << c.x << "," << c.y;
    }
}

TEST_F(CursorTest, TheWheelZoomsAStepAboutThePointer) {
    struct Case {
        int16_t zoom, origin_x, origin_y;
        const char* wheel;
        int16_t new_zoom, new_origin_x, new_origin_y;
        int16_t pointer_x, pointer_y; // where it ends, with its grid point
    };
    const Case cases[] = {
        // (2048, 2048) under the pointer comes to the centre at zoom 2.
        {1, 64, 399, "wheel up 192 271", 2, 64, 456, 320, 200},
        {2, 64, 456, "wheel up 320 200", 4, -192, 712, 320, 200},
        {8, -1728, 2632, "wheel up 320 200", 8, -1728, 2632, 320, 200}, // no further in
        {0, 192, 327, "wheel up 256 263", 1, 64, 399, 192, 271},        // half: to normal
        {4, -192, 712, "wheel down 320 200", 2, 64, 456, 320, 200},
        {2, 64, 456, "wheel down 320 200", 1, 64, 399, 192, 271},
        {1, 64, 399, "wheel down 192 271", 1, 64, 399, 192, 271}, // no further out
        {0, 192, 327, "wheel down 256 263", 0, 192, 327, 256, 263},
        {1, 64, 399, "wheel up 600 100", 1, 64, 399, 600, 100}, // over the menu strip
    };
    for (const Case& c : cases) {
        r.model.view = {.zoom = c.zoom, .origin_x = c.origin_x, .origin_y = c.origin_y};
        r.model.cursor = {2048, 2048};
        EXPECT_EQ(run((std::string(c.wheel) + "\nkey z\n").c_str()), 'z') << c.wheel;
        EXPECT_EQ(r.model.view.zoom, c.new_zoom) << c.wheel << " at zoom " << c.zoom;
        EXPECT_EQ(r.model.view.origin_x, c.new_origin_x) << c.wheel << " at zoom " << c.zoom;
        EXPECT_EQ(r.model.view.origin_y, c.new_origin_y) << c.wheel << " at zoom " << c.zoom;
        int16_t x = 0, y = 0;
        pointer_read(r.platform, x, y);
        EXPECT_EQ(x, c.pointer_x) << c.wheel << " at zoom " << c.zoom;
        EXPECT_EQ(y, c.pointer_y) << c.wheel << " at zoom " << c.zoom;
    }
}

} // namespace

// With the list window on, a click on it is a key: its title the other place,
// its halves a line back or forward, the bar left of the title closes it; a
// click elsewhere stays a click.
TEST_F(CursorTest, ClicksOnTheListWindow) {
    struct Case {
        const char* events;
        int key;
        bool list_view;
        ListPlace place;
    };
    const Case cases[] = {
        {"idle 1\nclick 300 60\n", 0x05, 1, ListPlace::top},
        {"idle 1\nclick 300 150\n", 0x18, 1, ListPlace::top},
        {"idle 1\nclick 300 300\n", 13, 1, ListPlace::top},
        {"idle 1\nclick 300 5\nidle 1\nkey a\n", 'a', 1, ListPlace::bottom},
        {"idle 1\nclick 70 5\nkey a\n", 'a', 0, ListPlace::top},
        {"idle 1\nkey \\x5c\nkey a\n", 'a', 0, ListPlace::top},
        {"idle 1\nkey |\nidle 1\nkey a\n", 'a', 1, ListPlace::bottom},
    };
    for (const Case& c : cases) {
        r.view.list_window.wanted = true;
        r.view.list_window.place = ListPlace::top;
        EXPECT_EQ(run(c.events), c.key) << c.events;
        EXPECT_EQ(r.view.list_window.wanted, c.list_view) << c.events;
        EXPECT_EQ(r.view.list_window.place, c.place) << c.events;
        list_window_close(r.s);
    }
}
