/*
 * Plays scripted clicks and keys into the reset panel over a one-line buffer and compares the
 * buffer afterwards. Clicks step the operand values, which live in the application's menu state
 * and so outlast one use of the panel; the key that ends the use decides whether a RESET line is
 * written.
 */
#include "dialog_support.hpp"
#include "dialogs/reset_panel.hpp"

#include <gtest/gtest.h>

namespace {

// The panel stands at (208, 112); operand 1's zone is y 111-143, operand
// 2's 143-175, operand k's (k = 3-9) 16 (k + 1) + 111 to 16 (k + 1) + 127.
std::string operand(int k, int times = 1) {
    // Aims at the middle of the zone, away from the edges two zones share, so that one click steps
    // one operand. Operand 3 gives 16 * 4 + 119 = 183, midway between 175 and 191.
    const int y = k == 1 ? 127 : k == 2 ? 159 : 16 * (k + 1) + 119;
    std::string events;
    for (int i = 0; i < times; ++i) events += "click 400 " + std::to_string(y) + "\n";
    return events;
}

struct Case {
    const char* what;
    std::string events;
    const char* written; // after the line "A"
};

TEST(ResetPanel, StepsEachOperandAndWritesTheLine) {
    const Case cases[] = {
        {"all values 0 write nothing", "key space\n", ""},
        {"operand 1 three times", operand(1, 3) + "key space\n", "RESET 3,0,0,0,0,0,0,0,0\n"},
        {"operand 1 wraps after 7", operand(1, 9) + "key bs\n", "RESET 1,0,0,0,0,0,0,0,0\n"},
        {"operand 2 wraps after 3", operand(2, 5) + "key space\n", "RESET 0,1,0,0,0,0,0,0,0\n"},
        {"operands 3-9 wrap after 1",
         operand(3) + operand(4, 2) + operand(5) + operand(6) + operand(7) + operand(8) +
             operand(9) + "key space\n",
         "RESET 0,0,1,0,1,1,1,1,1\n"},
        {"the line shared by zones 1 and 2 steps both", "click 300 143\nkey space\n",
         "RESET 1,1,0,0,0,0,0,0,0\n"},
        {"the line shared by zones 8 and 9", "click 300 271\nkey space\n",
         "RESET 0,0,0,0,0,0,0,1,1\n"},
        {"outside the zones", "click 300 108\nclick 530 127\nclick 300 288\nkey space\n", ""},
        {"ESC leaves without writing", operand(1) + "key esc\n", ""},
        {"DEL leaves without writing", operand(1) + "key del\n", ""},
        {"E leaves, e does not", operand(1) + "key e\nkey E\n", ""},
        {"the pointer starts on operand 1", "key ret\nkey ret\nkey space\n",
         "RESET 2,0,0,0,0,0,0,0,0\n"},
    };
    for (const Case& c : cases) {
        // A new application for each case, so the values start from 0 again.
        DialogApp d("A\n", c.events);
        reset_panel(d.app.dialogs, d.app.define_menu.reset);
        EXPECT_EQ(d.lines(), std::string("A\n") + c.written) << c.what;
        // However the panel was left, its pop-up must be gone and the whole screen on top again.
        EXPECT_EQ(d.app.ui.popups.top, &d.app.ui.popups.whole_screen) << c.what;
    }
}

TEST(ResetPanel, ValuesStayAndASecondLineReplacesTheFirst) {
    // One event list serves both uses: the first call stops at the first space key and the second
    // carries on from there.
    DialogApp d("A\n", operand(1, 3) + "key space\n" + operand(1, 8) + operand(9) + "key space\n");
    reset_panel(d.app.dialogs, d.app.define_menu.reset);
    // Taken before the second use, so the labels looked for come from the first one.
    const std::string first = d.t.take_output();
    EXPECT_NE(first.find("\x1b[15;2H\x1b[7mReset\x1b[m"), std::string::npos);
    EXPECT_NE(first.find("\x1b[9;36H3: Nothing     Black     "), std::string::npos);
    reset_panel(d.app.dialogs, d.app.define_menu.reset);
    EXPECT_EQ(d.lines(), "A\nRESET 3,0,0,0,0,0,0,0,1\n");
    EXPECT_EQ(d.app.define_menu.reset[0], 3) << "eight more clicks bring operand 1 back to 3";
}

} // namespace
