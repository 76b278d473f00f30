// Whole uses of the reset panel, each line worked out from the panel's cells:
// the pop-up at cell (26, 7), its pointer starting at (216, 135) in operand
// 1's zone, operand 2's zone y 143-175 and operand 3's 175-191.
#include "dialog_support.hpp"
#include "dialogs/reset_panel.hpp"

#include <gtest/gtest.h>

namespace {

struct Use {
    const char* what;
    const char* script; // its last line current
    const char* events; // for all the uses, in turn
    int uses;
    const char* lines; // the buffer afterwards
};

TEST(ResetPanelSession, LinesWrittenOverOneOrMoreUses) {
    const Use cases[] = {
        {"BS with all values 0 writes nothing", "A\n", "key bs\n", 1, "A\n"},
        {"pointer keys move 16 pixels: down to operand 2, then two steps down to 3", "A\n",
         "key down\nkey ret\nkey 2\nkey 2\nkey ret\nkey space\n", 1,
         "A\nRESET 0,1,1,0,0,0,0,0,0\n"},
        {"a value stepped before ESC stays for the next use", "A\n",
         "click 300 183\nkey esc\nkey space\n", 2, "A\nRESET 0,0,1,0,0,0,0,0,0\n"},
        {"a lower-case reset line at the current line is replaced",
         "CAN\nNSR\nreset 7,3,1,1,1,1,1,1,1\n", "click 300 127\nkey space\n", 1,
         "CAN\nNSR\nRESET 1,0,0,0,0,0,0,0,0\n"},
        {"a RESET line before the current line stays", "RESET 7,3\nA\n",
         "click 300 159\nkey space\n", 1, "RESET 7,3\nA\nRESET 0,1,0,0,0,0,0,0,0\n"},
        {"each use replaces the line the one before wrote", "A\n",
         "click 300 127\nkey space\nclick 300 159\nkey space\nclick 300 287\nkey bs\n", 3,
         "A\nRESET 1,1,0,0,0,0,0,0,1\n"},
    };
    for (const Use& c : cases) {
        DialogApp d(c.script, c.events);
        for (int i = 0; i < c.uses; ++i) reset_panel(d.app.dialogs, d.app.define_menu.reset);
        EXPECT_EQ(d.lines(), c.lines) << c.what;
    }
}

TEST(ResetPanelSession, RowAndValueLabels) {
    DialogApp d("A\n", "click 300 159\nclick 300 159\nclick 300 159\nclick 300 247\nkey esc\n");
    reset_panel(d.app.dialogs, d.app.define_menu.reset);
    const std::string out = d.t.take_output();
    for (const char* text : {
             "\x1b[8;28HScreen   Draw area    Border area",
             "\x1b[10;28HColor       Mode    Map    Draw color",
             "\x1b[12;28HDomain",
             "\x1b[16;28HUPF",
             "\x1b[18;28HText",
             "\x1b[9;36H0: Nothing     Nothing   ",
             "\x1b[11;36H3:   1      Initial   White  ",
             "\x1b[16;36H1: NonProtect -> Protect",
             "\x1b[17;36H0: Nothing    ",
         })
        EXPECT_NE(out.find(text), std::string::npos) << text;
}

} // namespace
