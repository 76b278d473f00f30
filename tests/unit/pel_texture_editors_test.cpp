/*
 * Drives the pel size and texture dialogs with scripted mouse and key events and checks the script
 * text they leave behind. Table cases share one runner: a starting script goes into a new app, the
 * dialog consumes the events, and the resulting buffer is compared as a whole, so a surplus line
 * fails just as a missing one does. Separate tests cover what the text can't show, such as the
 * view, the picture state, the terminal output and a full buffer. The last test calls the texture
 * line writer directly, with no dialog.
 */
#include "dialog_support.hpp"
#include "dialogs/pel_texture_editors.hpp"

#include <gtest/gtest.h>

namespace {

const std::string start = "CAN\nNSR\nRESET 7,3,1,1,1,1,1,1,1\n";
// Four lines in all. The full buffer test and the last_line check at the end count on that number,
// so a line added here changes their arithmetic.
const std::string header = start + "DOMAIN 0,2,0,(0,0)\n";

struct Case {
    const char* what;
    std::string script, events;
    std::string lines; // the whole buffer afterwards
};

template <class Dialog>
void check_cases(Dialog dialog, std::initializer_list<Case> cases, int16_t step = 32) {
    for (const Case& c : cases) {
        DialogApp d(c.script, c.events);
        d.app.settings.step = step;
        // Negating a power of two gives a mask that clears the bits below it: -32 clears the low
        // five bits, -16 the low four. A step that is not a power of two would not give a usable
        // mask.
        d.app.settings.snap_mask = static_cast<int16_t>(-step);
        d.catch_up();
        dialog(d.app);
        EXPECT_EQ(d.lines(), c.lines) << c.what;
        // The dialog must have taken down its own popup, whichever way it was left.
        EXPECT_EQ(d.app.popups.top, &d.app.popups.whole_screen) << c.what;
    }
}

// The pel size dialog puts unit (0, 0) at pixel (144, 191), 2 pixels a
// step; its buttons are row 11 (y 255-271), (0,0) left of x 145, (1,1) right.
TEST(PelSizeEditor, PointingSetsThePelSize) {
    // Offsets count from pixel (144, 191) with y growing upward: a click at (152, 183) is 8 pixels
    // right and 8 up, so (4,4). Keypad 9 moves diagonally and 6 to the right, hence 9, 9, 6 gives
    // (3,2). The cursor key's 256 units are 8 steps of 32. A result equal to the current size
    // writes no line.
    check_cases(
        pel_size_editor,
        {
            {"the right button is one step", header, "click 180 263\n",
             start + "DOMAIN 0,2,0,(1,1)\n"},
            {"the left button is none: nothing changed", header, "click 100 263\n", header},
            {"unmoved, the length matching", header, "key ret\n", header},
            {"four steps up and right", header, "click 152 183\n", start + "DOMAIN 0,2,0,(4,4)\n"},
            {"down and left", header, "click 136 199\n", start + "DOMAIN 0,2,0,(-4,-4)\n"},
            {"the keypad moves a step", header, "key 9\nkey 9\nkey 6\nkey ret\n",
             start + "DOMAIN 0,2,0,(3,2)\n"},
            {"a cursor key moves 256 units", header, "key right\nkey ret\n",
             start + "DOMAIN 0,2,0,(8,0)\n"},
            {"0 goes back to none", header, "move 152 183\nidle 2\nkey 0\nkey ret\n", header},
            {"after another line: put after it", header + "LINE 0,0,1,1\n", "click 180 263\n",
             header + "LINE 0,0,1,1\nDOMAIN 0,2,0,(1,1)\n"},
        });
    // The pointer stands at (4,4) when each key arrives, so an unchanged script shows that the
    // choice was dropped. Space and backspace abandon here, whereas in the texture dialog they
    // confirm.
    for (const char* key : {"esc", "del", "bs", "space"})
        check_cases(
            pel_size_editor,
            {{key, header, std::string("move 152 183\nidle 2\nkey ") + key + "\n", header}});
}

TEST(PelSizeEditor, TheFinerGridWritesLengthThreeOnce) {
    // A step of 16 needs length 3 in the DOMAIN line, so the first case writes one although the
    // size stays (0,0). Once the script has length 3, the same key adds nothing. One keypad move
    // is then 16 of 32 units, or 0.5.
    check_cases(pel_size_editor,
                {{"unchanged size, only the grid changed", header, "key ret\n",
                  start + "DOMAIN 0,3,0,(0,0)\n"},
                 {"then nothing more", start + "DOMAIN 0,3,0,(0,0)\n", "key ret\n",
                  start + "DOMAIN 0,3,0,(0,0)\n"},
                 {"half steps", header, "key 9\nkey ret\n", start + "DOMAIN 0,3,0,(0.5,0.5)\n"}},
                16);
}

TEST(PelSizeEditor, LeavesTheViewAsItWasAndShowsTheSize) {
    DialogApp d(header, "click 180 263\n");
    d.catch_up();
    d.app.graphic.view.zoom = 4;
    d.app.graphic.view.origin_x = -300;
    d.app.graphic.view.origin_y = 900;
    pel_size_editor(d.app);
    EXPECT_EQ(d.app.graphic.view.zoom, 4);
    EXPECT_EQ(d.app.graphic.view.origin_x, -300);
    EXPECT_EQ(d.app.graphic.view.origin_y, 900);
    EXPECT_EQ(d.app.picture.pel_dx, 32);
    // The escape sequences place the text at rows 16 and 17, column 2. The trailing blanks belong
    // to the expected output.
    EXPECT_NE(d.t.take_output().find("\x1b[16;2HX=1    \x1b[17;2HY=1    "), std::string::npos);
}

TEST(PelSizeEditor, AFullBufferKeepsTheStateWithTheScript) {
    std::string script = header + "LINE 0,0,1,1\n";
    // Five lines are there already, so max_lines - 5 more fill the buffer exactly and the DOMAIN
    // line has no room.
    for (int i = 0; i < max_lines - 5; ++i) script += "*\n";
    DialogApp d(script, "click 180 263\n");
    d.catch_up();
    pel_size_editor(d.app);
    EXPECT_EQ(d.app.buffer.last_line, max_lines);
    EXPECT_NE(d.t.take_output().find('\a'), std::string::npos);
    EXPECT_EQ(d.app.picture.pel_dx, 0) << "no line, no change: the next try writes it";
}

// The texture dialog: rows of 16 pixel lines from y 79 + 16 r; this clicks
// the middle of row r, at column 3.
std::string row(int r, int x = 104) {
    return "click " + std::to_string(x) + " " + std::to_string(87 + 16 * r) + "\n";
}
constexpr int highlight_on = 2, mask_a = 8, dotted = 14, mask_row = 18;
// Columns to pass as x together with mask_row; each one steps the mask width or height by one.
constexpr int width_up = 90, width_down = 130, height_up = 160, height_down = 200;

TEST(TextureEditor, ChoosesAndConfirms) {
    check_cases(
        texture_editor,
        {
            {"Mask A twice", header, row(mask_a) + row(mask_a), header + "TEXTURE 4,0,0\n"},
            {"Mask A then ESC", header, row(mask_a) + "key esc\n", header},
            {"the work value confirms at once", header, row(4), header},
            {"highlight alone, space", header, row(highlight_on) + "key space\n",
             header + "TEXTURE 0,1,0\n"},
            {"a right click confirms", header, row(dotted) + "rclick 300 300\n",
             header + "TEXTURE 0,0,1\n"},
            {"every group", header, row(highlight_on) + row(mask_a) + row(dotted) + "key space\n",
             header + "TEXTURE 4,1,1\n"},
            {"mask width up", header, row(mask_row, width_up) + "key space\n",
             header + "TEXTURE 0,0,0,(7,10)\n"},
            {"mask height down twice", header,
             row(mask_row, height_down) + row(mask_row, height_down) + "key bs\n",
             header + "TEXTURE 0,0,0,(6,8)\n"},
            {"0 drops the edits", header,
             row(mask_a) + row(mask_row, width_up) + "key 0\nkey space\n", header},
            {"titles and frames do nothing", header,
             row(0) + row(3) + row(12) + row(17) + "click 104 383\nkey space\n", header},
            {"replaces a texture line, any case", header + "texture 1\n", row(mask_a) + row(mask_a),
             header + "TEXTURE 4,0,0\n"},
            {"E leaves, e does not", header, row(mask_a) + "key e\nkey E\n", header},
            {"the mask of a replaced line stays in the script", header + "TEXTURE 4,0,0,(8,9)\n",
             row(dotted) + "key space\n", header + "TEXTURE 4,0,1,(8,9)\n"},
            {"the lines before give the mask", header + "TEXTURE 4,0,0,(8,9)\ntexture 4\n",
             row(dotted) + "key space\n", header + "TEXTURE 4,0,0,(8,9)\nTEXTURE 4,0,1\n"},
        });
}

TEST(TextureEditor, MaskSizeStaysIn0To255) {
    // Each case pairs two clicks, one per dimension. For (1000,-4) the dialog starts from (255,0),
    // so one step down and one up give (254,1) rather than (999,-3).
    check_cases(texture_editor,
                {
                    {"up at 255 and down at 0", header + "TEXTURE 0,0,0,(255,0)\n",
                     row(mask_row, width_up) + row(mask_row, height_down) + "key space\n",
                     header + "TEXTURE 0,0,0,(255,0)\n"},
                    {"a size beyond the range shows and steps from its bound",
                     header + "TEXTURE 0,0,0,(1000,-4)\n",
                     row(mask_row, width_down) + row(mask_row, height_up) + "key space\n",
                     header + "TEXTURE 0,0,0,(254,1)\n"},
                    {"down at 255", header + "TEXTURE 0,0,0,(255,1)\n",
                     row(mask_row, width_down) + row(mask_row, height_up) + "key space\n",
                     header + "TEXTURE 0,0,0,(254,2)\n"},
                });
}

// A script's own values outside the dialog's range are shown and written
// at their nearest bound: the dialog writes no new line the language does not
// define (the script's own line, replaced, was the user's).
TEST(TextureEditor, WritesNoValueOutsideItsRange) {
    // In the first case 58 becomes 7, 238 becomes 3 and -274 becomes 0, while 10 is in range and
    // stays. Confirming rewrites such a line even without an edit; only leaving with ESC keeps it.
    check_cases(
        texture_editor,
        {
            {"a change of highlight alone", header + "TEXTURE 58,0,238,(-274,10)\n",
             row(highlight_on) + "key space\n", header + "TEXTURE 7,1,3,(0,10)\n"},
            {"confirmed unchanged: what the dialog shows",
             header + "TEXTURE (-300,-300),-300,(74,-173),-233\n", "key space\n",
             header + "TEXTURE 7,1,3,(74,0)\n"},
            {"left with ESC: the script's line stays", header + "TEXTURE 58,0,238,(-274,10)\n",
             row(highlight_on) + "key esc\n", header + "TEXTURE 58,0,238,(-274,10)\n"},
        });
}

// A block copy hands its member's texture over as the script set it.
TEST(EmitTexture, WritesAStateFromTheScriptAtItsNearestBound) {
    DialogApp d(header, "");
    d.catch_up();
    PictureState member = d.app.picture;
    // Both values lie outside the range, so the line gets 7 for 212 and 0 for -173. The mask is
    // written because its height no longer matches the current 10.
    member.texture_pattern = 212;
    member.mask_height = -173;
    emit_texture(d.app, member, LinePlacement::after_current);
    EXPECT_EQ(d.lines(), header + "TEXTURE 7,0,0,(6,0)\n");
    EXPECT_EQ(d.app.picture.texture_pattern, 7);
    // The next member of the same texture needs no line of its own.
    emit_texture(d.app, member, LinePlacement::after_current);
    // The second call still passes 212 while the picture holds 7. The comparison has to use the
    // bounded value, or a sixth line would follow the four of the header and the one texture line.
    EXPECT_EQ(d.app.buffer.last_line, 5);
}

} // namespace
