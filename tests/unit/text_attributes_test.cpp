/*
 * Checks the text attributes panel from single clicks up to whole sessions. A click changes a work
 * copy of the picture state; on confirmation the copy is compared with the state in force, and
 * only the differences become script lines. The first tests call the click and line functions
 * directly with fixed coordinates, while the later ones open the panel through the Define menu
 * with scripted events and read the buffer, the popups and the picture state afterwards.
 */
#include "dialog_support.hpp"
#include "dialogs/define_menu.hpp"
#include "dialogs/text_attributes.hpp"

#include <gtest/gtest.h>

namespace {

// The panel stands at (208, 112): choice row r's zone is y 111 + 16 r to
// 127 + 16 r; the size zones are on y 303-319, SCROLL ON 319-335, OFF 335-351.
std::string choice(int r) {
    // Aims at the middle of the zone, away from the lines that neighbouring rows share: row 2
    // covers y 143 to 159 and is clicked at 151.
    return "click 300 " + std::to_string(119 + 16 * r) + "\n";
}
// The y values are the middles of their zones: 311 for the sizes, 327 for SCROLL ON and 343 for
// SCROLL OFF.
const std::string x_plus = "click 215 311\n", x_minus = "click 240 311\n",
                  y_plus = "click 290 311\n", y_minus = "click 330 311\n",
                  scroll_on = "click 300 327\n", scroll_off = "click 300 343\n";

// Rows 0-3 set the spacing, 4-7 the path and 8-11 the rotation, so y 231 is row 7 and gives path
// 3. A click on a shared border line acts on both zones: y 175 ends row 3 and begins row 4, giving
// spacing 3 and then path 0, which is already chosen and therefore confirms.
TEST(TextAttributes, ClicksStepTheWorkCopy) {
    struct Case {
        const char* what;
        int16_t x, y;
        TextClick result;
        int spacing, path, rotation, width, height, scroll;
    };
    // From spacing 1, path 0, rotation 0, field (40, 10), scrolling off, step 32.
    const Case cases[] = {
        {"spacing 2", 300, 151, TextClick::stay, 2, 0, 0, 40, 10, 0},
        {"spacing 1 again confirms", 300, 135, TextClick::confirm, 1, 0, 0, 40, 10, 0},
        {"path 3", 300, 231, TextClick::stay, 1, 3, 0, 40, 10, 0},
        {"rotation 1", 300, 263, TextClick::stay, 1, 0, 1, 40, 10, 0},
        {"the line of rows 3 and 4: spacing 3, path 0 confirms", 300, 175, TextClick::confirm, 3, 0,
         0, 40, 10, 0},
        {"x plus", 215, 311, TextClick::stay, 1, 0, 0, 72, 10, 0},
        {"x minus", 240, 311, TextClick::stay, 1, 0, 0, 8, 10, 0},
        {"y minus below the step gives 0", 330, 311, TextClick::stay, 1, 0, 0, 40, 0, 0},
        {"y plus", 290, 311, TextClick::stay, 1, 0, 0, 40, 42, 0},
        {"the split line is y plus's; the top line also rotation 3's", 280, 303, TextClick::stay, 1,
         0, 3, 40, 42, 0},
        {"SCROLL ON", 300, 327, TextClick::stay, 1, 0, 0, 40, 10, 1},
        {"SCROLL OFF", 300, 343, TextClick::stay, 1, 0, 0, 40, 10, 0},
        {"outside", 400, 200, TextClick::stay, 1, 0, 0, 40, 10, 0},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that no click builds on an earlier one. The fields not
        // set here start at 0, as the expected values rely on.
        PictureState w;
        w.spacing = 1;
        w.field_width = 40;
        w.field_height = 10;
        EXPECT_EQ(text_panel_click(w, 32, c.x, c.y), c.result) << c.what;
        EXPECT_EQ(w.spacing, c.spacing) << c.what;
        EXPECT_EQ(w.path, c.path) << c.what;
        EXPECT_EQ(w.rotation, c.rotation) << c.what;
        EXPECT_EQ(w.field_width, c.width) << c.what;
        EXPECT_EQ(w.field_height, c.height) << c.what;
        EXPECT_EQ(w.scroll, c.scroll) << c.what;
    }
}

TEST(TextAttributes, SizesStayInRange) {
    PictureState w;
    w.field_width = 0;
    // One step more would be 32760 + 32 = 32792, beyond 32767, the largest signed 16-bit value.
    w.field_height = 32760;
    text_panel_click(w, 32, 240, 311);
    text_panel_click(w, 32, 290, 311);
    EXPECT_EQ(w.field_width, 0) << "minus at 0 does nothing";
    EXPECT_EQ(w.field_height, 32760) << "plus stops rather than wrap to a negative size";
}

TEST(TextAttributes, LinesOfWhatChanged) {
    PictureState now;
    now.text_attributes = {1, 2, 3};
    PictureState w = now;
    EXPECT_TRUE(text_attribute_lines(w, now).empty());
    w.scroll = 1;
    // The TEXT line and the scroll line are decided separately: a scroll change alone writes no
    // TEXT line.
    EXPECT_EQ(text_attribute_lines(w, now), std::vector<std::string>{"SCROLLON\n"});
    w.rotation = 2;
    w.field_width = 64;
    // The TEXT line repeats all its values, changed or not, with the three text_attributes after
    // the rotation. Sizes are written in units of 32, so a width of 64 becomes 2. The scroll line
    // comes second.
    EXPECT_EQ(text_attribute_lines(w, now),
              (std::vector<std::string>{"TEXT 0,0,2,1,2,3,(2,10)\n", "SCROLLON\n"}));
    now.scroll = 1;
    w.scroll = 0;
    EXPECT_EQ(text_attribute_lines(w, now)[1], "SCROLLOFF\n");
}

// One run of the menu: script is the buffer's text before it, events the clicks and keys, written
// the buffer's text after it.
struct Session {
    const char* what;
    const char* script;
    std::string events;
    const char* written;
};

// The panel from the Define menu's Text row (y 279).
TEST(TextAttributes, Sessions) {
    const std::string text_row = "click 100 279\n";
    // Space, Backspace or a second click on the chosen value confirms; ESC drops the work copy.
    // After key 0 the copy equals the state again, so the Space that follows finds no difference
    // to write. Row 5 is path 1, and x minus takes one unit off the width, from 6.375 to 5.375.
    const Session sessions[] = {
        {"no change writes nothing", "A\n", text_row + "key space\n", "A\n"},
        {"2: 1.5 and Space", "A\n", text_row + choice(2) + "key space\n",
         "A\nTEXT 2,0,0,0,0,0,(6.375,10)\n"},
        {"a TEXT line on the current line is replaced", "A\nTEXT 0,0,0,0,0,0,(6.375,10)\n",
         text_row + choice(2) + "key bs\n", "A\nTEXT 2,0,0,0,0,0,(6.375,10)\n"},
        {"clicking the chosen value confirms", "A\n", text_row + choice(5) + choice(5),
         "A\nTEXT 0,1,0,0,0,0,(6.375,10)\n"},
        {"SCROLL ON alone", "A\n", text_row + scroll_on + "key space\n", "A\nSCROLLON\n"},
        {"both lines", "A\n", text_row + x_minus + scroll_on + "key space\n",
         "A\nTEXT 0,0,0,0,0,0,(5.375,10)\nSCROLLON\n"},
        {"ESC writes nothing", "A\n", text_row + choice(3) + scroll_on + "key esc\n", "A\n"},
        {"0 takes the state again", "A\n", text_row + choice(3) + "key 0\nkey space\n", "A\n"},
    };
    for (const Session& s : sessions) {
        DialogApp d(s.script, s.events);
        d.catch_up();
        define_menu(d.app.dialogs, d.app.define_menu);
        EXPECT_EQ(d.lines(), s.written) << s.what;
        // However the panel was left, its popup and the menu's must be gone again.
        EXPECT_EQ(d.app.ui.popups.top, &d.app.ui.popups.whole_screen) << s.what;
    }
}

TEST(TextAttributes, AConfirmationUpdatesTheState) {
    DialogApp d("A\n", "click 100 279\n" + choice(1) + "key space\nclick 100 279\n" + choice(1) +
                           choice(1) + "click 100 279\n" + scroll_off + "key space\n");
    define_menu(d.app.dialogs, d.app.define_menu);
    // Checked between the runs because the next panel starts from this state: its first click on
    // row 1 then hits a value that is already chosen.
    EXPECT_EQ(d.app.picture.spacing, 1);
    define_menu(d.app.dialogs, d.app.define_menu);
    define_menu(d.app.dialogs, d.app.define_menu);
    EXPECT_EQ(d.lines(), "A\nTEXT 1,0,0,0,0,0,(6.375,10)\n") << "later runs compare with it";
}

TEST(TextAttributes, AFullBufferRingsAndWritesNeitherLine) {
    std::string filler;
    // One line short of the limit: the TEXT line alone would fit, but this session needs a scroll
    // line as well, and the two go in together or not at all.
    for (int i = 0; i < max_lines - 1; ++i) filler += "*\n";
    DialogApp d(filler, "click 100 279\n" + choice(1) + scroll_on + "key space\n");
    define_menu(d.app.dialogs, d.app.define_menu);
    EXPECT_EQ(d.app.buffer.last_line, max_lines - 1) << "room for one of the two lines only";
    EXPECT_NE(d.t.take_output().find('\a'), std::string::npos);
    EXPECT_EQ(d.app.picture.spacing, 0) << "the state as the script has it";
    EXPECT_EQ(d.app.picture.scroll, 0);
}

} // namespace
