/*
 * Plays clicks and keys into the colour editor and checks the command lines it writes, the escape
 * sequences it prints and the colour state it leaves. Small helpers turn a swatch, level, hue or
 * button into a click at its pixel, so the cases read as user actions. A ColourApp holds script
 * and events, catches up with the script, then runs the editor; a commit appends SELECTCOLOR and
 * SETCOLOR lines or replaces the one at the current line. Where a script must keep its last colour
 * line, a LINE or comment line follows it.
 */
#include "dialog_support.hpp"
#include "dialogs/colour_editor.hpp"

#include <gtest/gtest.h>

namespace {

// The panel stands at x 576; its lower area starts at y 271.
std::string at(const char* what, int x, int y) {
    return std::string(what) + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
}
std::string swatch(int entry) {
    // A swatch is 16 pixel lines high and 8 aims at its middle: entry 3 is clicked at y 56.
    return at("click", 596, 16 * entry + 8);
}
// Level mode: column 0 green, 1 red, 2 blue; cell of level 15 on top.
std::string level(int column, int value) {
    // A level takes 8 pixel lines, counted down from 15 at y 275, so level 10 is clicked at y 315.
    // SETCOLOR lines carry half the level, green first, then red and blue: 10 is written as 5 and
    // 15 as 7.5.
    return at("click", 584 + 16 * column, 275 + 8 * (15 - value));
}
// Hue mode: brightness (column 0) and saturation (1) 7 on top; the hue bar.
std::string hsb_level(int column, int value) {
    // These cells are 16 lines high, twice a level cell, with 7 at y 279 and 0 at y 391.
    return at("click", 584 + 16 * column, 279 + 16 * (7 - value));
}
std::string hue(int h) {
    // A hue has 3 pixel lines: hue 14, pure red, is clicked at y 315, and the last one, 41, covers
    // 396 to 398.
    return at("click", 616, 273 + 3 * h);
}
std::string mode_button(int mode) {
    // Modes 0, 1 and 2 are automatic allocation, a forward colour alone, and forward with back
    // colour; their buttons are clicked at y 279, 295 and 311.
    return at("click", 632, 279 + 16 * mode);
}
// Row 16, below the sixteen entries, stands for no back colour.
std::string back(int row) {
    return at("click", 636, 16 * row + 7);
}
const std::string change_all = at("click", 632, 380);

// After NSR nothing is selected; the RESET line selects index 7 alone.
const std::string automatic = "CAN\nNSR\n";
const std::string selected = "CAN\nNSR\nRESET 7,3,1,1,1,1,1,1,1\n";

// The constructor catches up with the script first, because the editor starts from the selection
// and colours that the script has set. run() opens the editor once and hands back what it printed;
// a second call goes on with the events that the first left unread.
struct ColourApp : DialogApp {
    ColourApp(std::string_view script, std::string_view events) : DialogApp(script, events) {
        catch_up();
    }
    std::string run() {
        colour_editor(app.dialogs, app.colours);
        return t.take_output();
    }
};

struct Case {
    const char* what;
    std::string script, events;
    std::string written; // the lines after the script
};

// Each case gets an app of its own. The buffer must equal the script plus the written part, so a
// case also fails when the editor alters a script line it should have left.
void check_cases(std::initializer_list<Case> cases) {
    for (const Case& c : cases) {
        ColourApp d(c.script, c.events);
        d.run();
        EXPECT_EQ(d.lines(), c.script + c.written) << c.what;
        EXPECT_EQ(d.app.ui.popups.top, &d.app.ui.popups.whole_screen) << c.what;
    }
}

TEST(ColourEditor, WritesSetcolorAndSelectcolorLines) {
    // Only a difference from the script's state is written: with entry 7 selected, red level 10
    // gives SETCOLOR 7,5,7 alone, while choosing entry 2 first needs a SELECTCOLOR 2 line before
    // it.
    check_cases({
        {"space after nothing writes nothing", selected, "key space\n", ""},
        {"right click commits", selected, level(1, 10) + "rclick 300 300\n", "SETCOLOR 7,5,7\n"},
        {"level 15 and level 1", selected, level(0, 15) + level(2, 1) + "key space\n",
         "SETCOLOR 7.5,7,0.5\n"},
        {"level 0", selected, level(1, 0) + "key space\n", "SETCOLOR 7,0,7\n"},
        {"entry 2 already selected", selected + "SELECTCOLOR 2\n", level(1, 10) + "key space\n",
         "SETCOLOR 2,5,2\n"},
        {"entry 2 chosen first", selected, swatch(2) + level(1, 10) + "key space\n",
         "SELECTCOLOR 2\nSETCOLOR 2,5,2\n"},
        {"automatic allocation", automatic, level(1, 10) + "key space\n", "SETCOLOR 7,5,7\n"},
        {"automatic: a swatch picks its colour", automatic, swatch(3) + "key space\n",
         "SETCOLOR 3,3,3\n"},
        {"0 drops the changes", selected, level(1, 10) + "key 0\nkey space\n", ""},
        {"hue mode composes the colour", selected,
         "key c\n" + hsb_level(0, 7) + hsb_level(1, 7) + hue(14) + "key space\n",
         "SETCOLOR 0,7,0\n"},
        {"the readout switches to hue mode", selected,
         at("click", 632, 340) + hsb_level(0, 7) + hsb_level(1, 7) + hue(28) + "key space\n",
         "SETCOLOR 7,0,0\n"},
        {"the hue bar's last pixel line is hue 41", selected,
         "key C\n" + hsb_level(1, 7) + at("click", 616, 398) + "key space\n", "SETCOLOR 1,0,7\n"},
        {"over the hue bar a vertical key is one hue step", selected,
         "key C\n" + hsb_level(0, 7) + hsb_level(1, 7) + hue(14) + "key up\nkey ret\nkey space\n",
         "SETCOLOR 0,7,1\n"},
        {"over the level bars a vertical key is one cell pair", selected,
         level(1, 10) + "key up\nkey ret\nkey space\n", "SETCOLOR 7,6,7\n"},
        {"a second M button in mode 1: mode 2 needs a back colour", selected,
         back(3) + "key space\n", "SELECTCOLOR 7,3\n"},
        {"back row 16 is mode 1 again", selected + "SELECTCOLOR 7,3\nLINE 0,0,1,1\n",
         back(16) + "key space\n", "SELECTCOLOR 7\n"},
        {"to automatic at the last line", selected, mode_button(0) + "key space\n",
         "SELECTCOLOR\n"},
        {"out of automatic at the last line", automatic, mode_button(1) + "key space\n",
         "SELECTCOLOR 7\n"},
    });
}

TEST(ColourEditor, ChangingEntry5WhileEntry3IsSelectedSelectsItBack) {
    // The SELECTCOLOR 3 line itself is the one replaced first.
    ColourApp d(selected + "SELECTCOLOR 3\n", swatch(5) + level(1, 15) + swatch(3) + "key space\n");
    d.run();
    // SELECTCOLOR 5 takes the place of the script's SELECTCOLOR 3, which then has to come back
    // after the SETCOLOR; otherwise later figures would be drawn with entry 5.
    EXPECT_EQ(d.lines(), selected + "SELECTCOLOR 5\nSETCOLOR 5,7.5,5\nSELECTCOLOR 3\n");
}

TEST(ColourEditor, LeavesWithoutWriting) {
    // The space after the key would commit the changed level if the editor were still open, so
    // unchanged lines show that the key has left it.
    for (const char* key : {"esc", "del", "E", "e"}) {
        ColourApp d(selected, level(1, 10) + "key " + key + "\nkey space\n");
        d.run();
        EXPECT_EQ(d.lines(), selected) << key;
        EXPECT_EQ(d.app.platform.screen.palette[7].red, 15)
            << "the default palette is back, " << key;
    }
}

TEST(ColourEditor, ASecondCommitReplacesTheFirst) {
    ColourApp d(selected, level(1, 10) + "key space\n" + level(1, 12) + "key space\n");
    d.run();
    // The second run starts at the SETCOLOR 7,5,7 line written by the first. Level 12 gives 6, and
    // the line is replaced instead of joined by another for the same entry.
    d.run();
    EXPECT_EQ(d.lines(), selected + "SETCOLOR 7,6,7\n");
}

TEST(ColourEditor, RefusesWithTheBell) {
    struct Refusal {
        const char* what;
        std::string script, events;
        int16_t current_line; // 0: the last
    };
    // Changing to or from automatic allocation is accepted only at the last line, as the case
    // table above shows; these rows try it from an earlier line.
    const Refusal cases[] = {
        {"a back colour in automatic mode", automatic, back(3), 0},
        {"the current colour as back colour", selected, back(7), 0},
        {"into automatic before the last line", selected, mode_button(0), 2},
        {"out of automatic before the last line", automatic, mode_button(2), 1},
    };
    for (const Refusal& c : cases) {
        ColourApp d(c.script, "");
        // The current line has to move before the state is caught up again, since the selection in
        // force depends on the lines up to it.
        if (c.current_line) d.app.buffer.current_line = c.current_line;
        d.catch_up();
        // Throws away what was printed so far, so that a bell found below can only come from the
        // editor's own run.
        d.t.take_output();
        std::vector<std::string> errors;
        // The events go in only now, through a new window, after the current line is set; the
        // pointer is then initialised anew for that window.
        d.app.platform.window =
            make_headless_window(d.app.platform, parse_events(c.events + "key space\n", errors));
        pointer_init(d.app.platform, 1);
        const std::string shown = d.run();
        EXPECT_NE(shown.find('\a'), std::string::npos) << c.what;
        EXPECT_EQ(d.lines(), c.script) << c.what;
    }
}

TEST(ColourEditor, ClicksOnFramesAndOutsideTheZonesDoNothing) {
    // These are edge pixels where dividing by the cell height gives an index one past the end. The
    // space that follows would write a line if such a click had changed anything.
    const std::string clicks[] = {
        at("click", 596, 255), // the swatches' last line: index 16
        at("click", 632, 319), // the mode buttons' last line: index 3
        at("click", 590, 399), // below the lower area
        at("click", 300, 200), // the drawing area
        at("click", 632, 270), // under the back column, above the mode buttons
    };
    for (const std::string& click : clicks) {
        ColourApp d(selected, click + "key space\n");
        d.run();
        EXPECT_EQ(d.lines(), selected) << click;
    }
}

TEST(ColourEditor, OverflowWarningWhenEveryEntryIsTaken) {
    std::string full = automatic;
    // Fourteen different colours use up the entries that automatic allocation may take. The LINE
    // after them keeps the last SETCOLOR from being replaced by the commit.
    for (int i = 1; i <= 14; ++i) full += "SETCOLOR 0," + std::to_string(i) + ",0.5\n";
    full += "LINE 0,0,1,1\n";
    for (int16_t warning : {int16_t{1}, int16_t{0}}) {
        // Red 3 (an odd level) is in no entry yet.
        ColourApp d(full, level(1, 3) + "key x\nkey space\n");
        d.app.settings.color_map_warning = warning;
        const std::string shown = d.run();
        // The setting governs only the message. In both runs the colour is written and ends up in
        // entry 15.
        EXPECT_EQ(shown.find(" Warning:Color map overflow ") != std::string::npos, warning == 1);
        EXPECT_EQ(shown.find("        Hit any key\a") != std::string::npos, warning == 1);
        // With the warning the x is taken by it; without, the x is ignored.
        EXPECT_EQ(d.lines(), full + "SETCOLOR 0,1.5,0.5\n") << warning;
        EXPECT_EQ(d.app.picture.current_index, 15) << warning;
    }
}

TEST(ColourEditor, AFullBufferTakesNoHalfCommit) {
    std::string filler;
    // The script has 4 lines before the filler, so 4 + max_lines - 5 leaves room for exactly one
    // more. The filler also puts a comment at the current line, so SELECTCOLOR 3 cannot be
    // replaced to gain room.
    for (int i = 0; i < max_lines - 5; ++i) filler += "*\n";
    const std::string script = selected + "SELECTCOLOR 3\n" + filler;
    // Three lines are due: SELECTCOLOR 5, SETCOLOR, SELECTCOLOR 3; there is
    // room for one.
    ColourApp d(script, swatch(5) + level(1, 15) + swatch(3) + "key space\n");
    ASSERT_EQ(d.app.buffer.last_line, max_lines - 1);
    const std::string shown = d.run();
    EXPECT_NE(shown.find('\a'), std::string::npos);
    // A commit goes in whole or not at all: a lone SELECTCOLOR 5 in the free line would leave the
    // wrong entry selected.
    EXPECT_EQ(d.app.buffer.last_line, max_lines - 1);
    EXPECT_EQ(d.app.picture.current_index, 3) << "the selection stays as the script has it";
}

// Change-all looks for SETCOLOR lines by the values of their operands, whatever their case or
// spacing, and writes them again in one form. SETCOLOR 1,3,3 differs in one operand and stays.
TEST(ColourEditor, ChangeColorAllRewritesTheRange) {
    const std::string script = "NSR\nSELECTCOLOR 3\nsetcolor (3,3,3)\nLINE 0,0,1,1\n"
                               "SETCOLOR 3, 3 ,3\nSETCOLOR 1,3,3\nSETCOLOR 3,3,3\n";
    // The pattern takes the operands, not the closing parenthesis.
    const std::string changed = "NSR\nSELECTCOLOR 3\nSETCOLOR 3,5,3)\nLINE 0,0,1,1\n"
                                "SETCOLOR 3,5,3\nSETCOLOR 1,3,3\nSETCOLOR 3,5,3\n";
    {
        ColourApp d(script, level(1, 10) + change_all + "key ret\nkey space\n");
        const std::string shown = d.run();
        EXPECT_NE(shown.find(" (3,3,3) -> (3,5,3)"), std::string::npos);
        EXPECT_EQ(d.lines(), changed) << "and the commit after it has nothing left to write";
        EXPECT_EQ(d.app.buffer.current_line, 7);
    }
    {
        // Only the display range: from mark b on.
        ColourApp d(script, level(1, 10) + change_all + "key ret\nkey esc\n");
        LineRecord* marked = line_record(d.app.buffer, 5);
        set_mark(d.app.buffer, 'b' - 'a', marked);
        d.run();
        // The mark holds the record itself, so the rewriting has to keep that record in the buffer
        // and not put a new one in its place.
        EXPECT_EQ(get_mark(d.app.buffer, 'b' - 'a'), marked) << "the mark stays on its line";
        // The editor is left by ESC here, yet the new lines stay: change-all works on the buffer
        // at once and does not wait for a commit.
        EXPECT_EQ(d.lines(), script.substr(0, script.find("SETCOLOR 3, 3")) +
                                 "SETCOLOR 3,5,3\nSETCOLOR 1,3,3\nSETCOLOR 3,5,3\n");
    }
    check_cases({
        {"cancelled", script, level(1, 10) + change_all + "key esc\nkey esc\n", ""},
        {"the same colour opens nothing", script, change_all + "key ret\nkey space\n", ""},
        {"no SETCOLOR line in the range", "NSR\nSELECTCOLOR 3\nLINE 0,0,1,1\n",
         level(1, 10) + change_all + "key ret\nkey space\n", ""},
    });
}

TEST(ColourEditor, PanelShowsMarkersAndReadout) {
    ColourApp d(selected + "SELECTCOLOR 2,5\n", "key esc\n");
    const std::string shown = d.run();
    // Terminal rows count from 1, so entry 2 is marked on row 3 and entry 5 on row 6.
    EXPECT_NE(shown.find("\x1b[3;73H\x1b[36mF"), std::string::npos) << "forward on entry 2";
    EXPECT_NE(shown.find("\x1b[6;80H\x1b[46mB"), std::string::npos) << "back on entry 5";
    EXPECT_NE(shown.find("\x1b[17;80H\x1b[36m \x1b[m"), std::string::npos) << "not on row 16";
    EXPECT_NE(shown.find("\x1b[1;79H*"), std::string::npos) << "entry 0 in use";
    EXPECT_NE(shown.find("\x1b[20;79H\x1b[7mM2\x1b[m"), std::string::npos);
    EXPECT_NE(shown.find("\x1b[21;79HG2\x1b[22;79HR2\x1b[23;79HB2"), std::string::npos);
    EXPECT_NE(shown.find("\x1b[24;79HCh\x1b[25;79Hal"), std::string::npos);

    // Levels from the script beyond 0-15 show as the nearest, one digit each.
    ColourApp odd(selected + "SETCOLOR 100,-1,7\n", "key esc\n");
    // 100 is held to level 15, which shows as 7, and -1 to level 0.
    EXPECT_NE(odd.run().find("\x1b[21;79HG7\x1b[22;79HR0\x1b[23;79HB7"), std::string::npos);
}

} // namespace
