/*
 * Drives the choice-list dialog with scripted clicks and keys and checks what it leaves behind:
 * the line added to the buffer, the bytes sent to the terminal and the restored screen. A test
 * builds a DialogApp from a script and an event text, calls choice_list with one of the two list
 * tables, then reads the lines or the output back. The event text has to be complete before the
 * call, since the dialog takes its input from there until it closes.
 */
#include "dialog_support.hpp"
#include "dialogs/choice_list.hpp"

#include <gtest/gtest.h>

namespace {

// The Wait list stands at column 60, row 5; item i's band of pixel lines is
// 95 + 16 i .. 110 + 16 i, x 480..608. These clicks hit the middle of item i.
std::string click_item(int i) {
    return "click 500 " + std::to_string(103 + 16 * i) + "\n";
}

struct Case {
    const char* what;
    std::string events;
    const char* inserted; // after line 1 of "A\nB\n"
};

TEST(ChoiceList, WaitListWritesTheConfirmedItemOnly) {
    // A first click or key arms an item and a second on the same item confirms it. Where a row
    // goes on with clicks after the list should have closed, they are the proof: a list still open
    // would take them and write WAIT 1.
    const Case cases[] = {
        {"click twice", click_item(2) + click_item(2), "WAIT 5\n"},
        {"second click moves the choice", click_item(2) + click_item(3) + click_item(3),
         "WAIT 10\n"},
        {"space confirms the armed item", click_item(5) + "key space\n", "WAIT 30\n"},
        {"space with nothing armed leaves", "key space\n" + click_item(0) + click_item(0), ""},
        {"BS disarms, then space leaves", click_item(1) + "key bs\nkey space\n", ""},
        {"right click with nothing armed leaves", "rclick 500 103\n" + click_item(0), ""},
        {"last line of the last band", "click 500 190\nclick 500 190\n", "WAIT 30\n"},
        {"below the last band", "click 500 191\nkey space\n", ""},
        {"right of the bands", "click 609 103\nkey space\n", ""},
        {"the title's underline starts the first band", "click 480 95\nclick 608 95\n", "WAIT 1\n"},
        {"lower-case e stays", "key e\n" + click_item(0) + click_item(0), "WAIT 1\n"},
        {"E leaves", "key E\n" + click_item(0) + click_item(0), ""},
        {"ESC leaves", "key esc\n" + click_item(0) + click_item(0), ""},
        {"DEL leaves", "key del\n" + click_item(0) + click_item(0), ""},
        {"keys of 0x80 and above are ignored", "text \xe3\x81\x82\nkey ret\nkey ret\n", "WAIT 1\n"},
        {"pointer starts on the first item", "key ret\nkey ret\n", "WAIT 1\n"},
        {"keypad 2 steps down", "key 2\nkey ret\nkey ret\n", "WAIT 2\n"},
        {"cursor down steps down", "key down\nkey down\nkey ret\nkey ret\n", "WAIT 5\n"},
        {"keypad 9 reaches the title: nothing", "key 9\nkey ret\nkey 3\nkey ret\nkey ret\n",
         "WAIT 1\n"},
        {"5 is not a direction", "key 5\nkey ret\nkey ret\n", "WAIT 1\n"},
        {"input runs out: ESC leaves", click_item(2), ""},
    };
    for (const Case& c : cases) {
        DialogApp d("A\nB\n", c.events);
        d.app.buffer.current_line = 1;
        choice_list(d.app.dialogs, wait_list);
        EXPECT_EQ(d.lines(), std::string("A\n") + c.inserted + "B\n") << c.what;
        // On each way out the list has to take its popup off the stack again, leaving the whole
        // screen on top.
        EXPECT_EQ(d.app.ui.popups.top, &d.app.ui.popups.whole_screen) << c.what;
    }
}

TEST(ChoiceList, ClearScreenListWritesEitherLine) {
    const Case cases[] = {
        {"forward colour", click_item(0) + click_item(0), "RESET 2,0,0,0,0,0,0,0,0\n"},
        {"back colour", click_item(1) + click_item(1), "CS\n"},
        {"no third item", click_item(2) + click_item(2) + "key space\n", ""},
    };
    for (const Case& c : cases) {
        DialogApp d("A\nB\n", c.events);
        d.app.buffer.current_line = 1;
        choice_list(d.app.dialogs, clear_screen_list);
        EXPECT_EQ(d.lines(), std::string("A\n") + c.inserted + "B\n") << c.what;
    }
}

TEST(ChoiceList, ShowsTheListAndMovesTheReverseVideo) {
    DialogApp d("", click_item(2) + click_item(3) + "key bs\nkey esc\n");
    choice_list(d.app.dialogs, wait_list);
    const std::string shown = d.t.take_output();
    const std::string list = "\x1b[6;62HWait\x1b[7;62H 0.1 sec      \x1b[8;62H 0.2 sec      "
                             "\x1b[9;62H 0.5 sec      \x1b[10;62H 1.0 sec      "
                             "\x1b[11;62H 2.0 sec      \x1b[12;62H 3.0 sec      ";
    // Moving the choice from item 2 to item 3 first repaints the old item in normal video, then
    // the new one in reverse. BS repaints the armed item, and ESC adds no output.
    const std::string armed = "\x1b[9;62H\x1b[7m 0.5 sec      \x1b[m" // first click
                              "\x1b[9;62H 0.5 sec      "              // the other item
                              "\x1b[10;62H\x1b[7m 1.0 sec      \x1b[m"
                              "\x1b[10;62H 1.0 sec      "; // BS
    EXPECT_EQ(shown, list + armed);
}

TEST(ChoiceList, LeavesTheScreenAsItWas) {
    DialogApp d("A\n", click_item(0) + click_item(0));
    // The plane number i % 4 changes with each step of 7, so marks fall in all four planes and a
    // plane left out of the restoring would show.
    for (size_t i = 0; i < plane_size; i += 7)
        put_plane_byte(d.app.platform.screen, static_cast<int>(i % 4), i, 0x5A);
    // Counted from 0, row 7 and column 65 lie under the second item, which the list prints at 8;62
    // counted from 1.
    d.app.platform.screen.text_codes[7 * 80 + 65] = 'q';
    const Screen before = d.app.platform.screen;
    {
        WindowConsoleScope scope(d.app.platform);
        choice_list(d.app.dialogs, wait_list);
    }
    // Compared after the scope above has ended, so what its end does to the screen counts too.
    EXPECT_EQ(screen_planes(d.app.platform.screen), screen_planes(before));
    EXPECT_EQ(d.app.platform.screen.text_codes, before.text_codes);
    EXPECT_EQ(d.app.platform.screen.text_attributes, before.text_attributes);
    EXPECT_EQ(d.lines(), "A\nWAIT 1\n");
}

} // namespace
