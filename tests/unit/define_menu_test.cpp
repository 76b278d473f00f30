/*
 * Drives the define menu with scripted clicks and keys, then compares the lines it leaves in the
 * edit buffer. A session starts from some buffer text and one event script; each call of
 * define_menu is one use of the menu and goes on in the script where the previous use stopped. The
 * helpers turn a menu row, a macro code or a mask number into a click inside its zone. Other tests
 * call the hit and step functions directly, mostly with points on edges that two zones share,
 * where the order of the checks decides.
 */
#include "dialog_support.hpp"
#include "dialogs/define_menu.hpp"

#include <gtest/gtest.h>

namespace {

// The menu stands at (80, 64): row r's text is at y 64 + 16 r, its zone from
// the line above. The macro grid stands at (208, 96), the mask panel at
// (208, 112).
std::string row(int r, int x = 100) {
    // Seven lines below the top of the row's text, clear of the edge lines shared with its
    // neighbours: row 3 gives y 119.
    return "click " + std::to_string(x) + " " + std::to_string(71 + 16 * r) + "\n";
}
std::string times(const std::string& events, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += events;
    return out;
}
std::string code(int c) {
    // Codes run down columns of 16, starting from 0x20. For 0x41 the distance is 33, so column 2,
    // row 1, and the click goes to (264, 119).
    const int k = (c - 0x20) / 16, r = (c - 0x20) % 16;
    return "click " + std::to_string(216 + 24 * k) + " " + std::to_string(103 + 16 * r) + "\n";
}
std::string mask(int n) {
    return "click 300 " + std::to_string(119 + 16 * (n - 1)) + "\n";
}
// All four lie on one row of the mask panel, y 199, and differ only in x: width plus and minus in
// the left part, height plus and minus in the right.
const std::string width_plus = "click 215 199\n", width_minus = "click 250 199\n",
                  height_plus = "click 280 199\n", height_minus = "click 330 199\n";
// Menu rows, to be passed to row(). Its default x of 100 hits the plus half; x 200 hits the minus
// half.
constexpr int blink_colour = 8, on_time = 9, off_time = 10, delay_time = 11;

TEST(DefineMenu, ZonesInTheirOrder) {
    struct Case {
        int16_t x, y;
        DefineZone zone;
        // The value is an index into BlinkValues: 0 colour, 1 on time, 2 off time, 3 delay time.
        int value, delta;
    };
    const Case cases[] = {
        {100, 70, DefineZone::none, 0, 0},            // the title
        {100, 87, DefineZone::define_macro, 0, 0},    //
        {100, 95, DefineZone::define_macro, 0, 0},    // the line shared with row 2: row 1 first
        {100, 111, DefineZone::define_texture, 0, 0}, // shared with row 3: row 2 first
        {207, 119, DefineZone::end_define, 0, 0},     // the right frame column
        {208, 119, DefineZone::none, 0, 0},           // beyond it
        {100, 135, DefineZone::none, 0, 0},           // the Blink title
        {100, 143, DefineZone::blink_start, 0, 0},    // shared with the title row
        {100, 175, DefineZone::blink_stop, 0, 0},     // shared with BLINK: STOP first
        {191, 199, DefineZone::blink_value, 0, +1},   // colour plus up to X + 111
        {192, 199, DefineZone::blink_value, 0, -1},   // colour minus from X + 112
        {100, 191, DefineZone::blink, 0, 0},          // BLINK's zone goes before the values
        {100, 207, DefineZone::blink_value, 0, +1},   // shared by colour and on time: colour
        {100, 208, DefineZone::blink_value, 1, +1},   //
        {200, 247, DefineZone::blink_value, 3, -1},   //
        {100, 255, DefineZone::macro_call, 0, 0},     // Macro before the delay time's line
        {100, 279, DefineZone::text, 0, 0},           //
        {100, 295, DefineZone::reset, 0, 0},          //
        {100, 304, DefineZone::none, 0, 0},           // below the menu
    };
    for (const Case& c : cases) {
        const DefineHit hit = define_menu_hit(c.x, c.y);
        EXPECT_EQ(hit.zone, c.zone) << c.x << "," << c.y;
        // Value and delta are compared for this zone alone; the zeros in the other cases are
        // fillers.
        if (c.zone == DefineZone::blink_value) {
            EXPECT_EQ(hit.value, c.value) << c.x << "," << c.y;
            EXPECT_EQ(hit.delta, c.delta) << c.x << "," << c.y;
        }
    }
}

TEST(DefineMenu, BlinkValuesStopAtTheirBounds) {
    // Steps past a bound are dropped, not saved up: after 20 steps up the colour is 15, and a
    // single step down gives 14.
    BlinkValues v{};
    for (int i = 0; i < 20; ++i) step_blink(v, 0, +1);
    for (int i = 0; i < 70; ++i) step_blink(v, 1, +1);
    step_blink(v, 2, -1);
    step_blink(v, 3, +1);
    EXPECT_EQ(v, (BlinkValues{15, 63, 0, 1}));
    step_blink(v, 0, -1);
    EXPECT_EQ(v[0], 14);
}

// A point on a shared edge returns each cell it touches, in ascending order, up to four at a
// corner. The caller has to choose among them, which the sessions in MacroGrids cover.
TEST(DefineMenu, MacroCellsAndTheirSharedEdges) {
    struct Case {
        int16_t x, y;
        std::vector<int> codes;
    };
    const Case cases[] = {
        {209, 100, {0x20}},       // top-left
        {359, 350, {0x7f}},       // bottom-right
        {235, 100, {0x20, 0x30}}, // the gap column after 0x20 also belongs to 0x30
        {220, 111, {0x20, 0x21}}, // the line shared by two rows
        {235, 111, {0x20, 0x21, 0x30, 0x31}},
        {220, 94, {}},  // above the first row
        {360, 100, {}}, // right of the last column
    };
    for (const Case& c : cases) EXPECT_EQ(macro_cells_at(c.x, c.y), c.codes) << c.x << "," << c.y;
}

TEST(DefineMenu, MaskRowsAndSizes) {
    EXPECT_EQ(mask_rows_at(300, 119), std::vector<int>{1});
    EXPECT_EQ(mask_rows_at(300, 127), (std::vector<int>{1, 2}));
    EXPECT_EQ(mask_rows_at(300, 183), std::vector<int>{}) << "the Mask size title";
    // Both sizes start at a bound and are pushed outwards first, which must leave 255 and 0. The
    // two steps inwards that follow then give 254 and 1.
    PictureState p;
    p.mask_width = 255;
    p.mask_height = 0;
    step_mask_size(p, 215, 199);
    step_mask_size(p, 330, 199);
    EXPECT_EQ(p.mask_width, 255);
    EXPECT_EQ(p.mask_height, 0);
    step_mask_size(p, 271, 199); // x minus ends at X + 63
    step_mask_size(p, 272, 199); // the dividing line belongs to y plus
    EXPECT_EQ(p.mask_width, 254);
    EXPECT_EQ(p.mask_height, 1);
}

struct Session {
    const char* what;
    std::string events;
    const char* written; // after the line "A"
};

void run_sessions(std::initializer_list<Session> sessions) {
    for (const Session& s : sessions) {
        // A new application for each session, since blink values and mask sizes outlive one use of
        // the menu and would leak into the next case.
        DialogApp d("A\n", s.events);
        define_menu(d.app);
        EXPECT_EQ(d.lines(), std::string("A\n") + s.written) << s.what;
        // The whole screen must be the top window again, so a grid or panel left open fails even
        // when the text is right.
        EXPECT_EQ(d.app.popups.top, &d.app.popups.whole_screen) << s.what;
    }
}

// The first click on a row arms it and the second writes its line and ends the menu. Arming
// another row moves the armed state, while steps of the blink values keep it. BLINK writes colour,
// on time, off time and delay time in that order, so four clicks on on time plus give 0,4,0,0.
TEST(DefineMenu, ArmedRowsWriteOnTheSecondClick) {
    run_sessions({
        {"END define twice", row(3) + row(3), "END\n"},
        {"END define, BS, then Space leaves", row(3) + "key bs\nkey space\n", ""},
        {"Space does not confirm", row(3) + "key space\nkey esc\n", ""},
        {"BLINK START", row(5) + row(5), "BLINKSTART\n"},
        {"BLINK STOP after arming START", row(5) + row(6) + row(6), "BLINKSTOP\n"},
        {"BLINK with the defaults", row(7) + row(7), "BLINK 0,0,0,0\n"},
        {"four on time plus", times(row(on_time), 4) + row(7) + row(7), "BLINK 0,4,0,0\n"},
        {"colour plus sixteen times", times(row(blink_colour), 16) + row(7) + row(7),
         "BLINK 15,0,0,0\n"},
        {"minus at 0", row(delay_time, 200) + row(off_time) + row(7) + row(7), "BLINK 0,0,1,0\n"},
        {"the values step while BLINK is armed",
         row(7) + row(delay_time) + row(delay_time) + row(7), "BLINK 0,0,0,2\n"},
        {"0 zeroes them, BLINK staying armed", row(blink_colour) + row(7) + "key 0\n" + row(7),
         "BLINK 0,0,0,0\n"},
        {"ESC", row(3) + "key esc\n", ""},
        {"DEL", row(3) + "key del\n", ""},
        {"E leaves, e does not", row(3) + "key e\nkey E\n", ""},
        {"the pointer starts on row 1: the macro grid", "key ret\nkey esc\n", ""},
        {"clicks on the titles do nothing", row(0) + row(4) + "key esc\n", ""},
    });
}

TEST(DefineMenu, BlinkValuesStayBetweenUses) {
    // The first use steps two values and leaves by ESC without writing; the second writes them, so
    // ESC does not undo blink steps.
    DialogApp d("A\n", row(blink_colour) + row(off_time) + "key esc\n" + row(7) + row(7));
    define_menu(d.app);
    define_menu(d.app);
    EXPECT_EQ(d.lines(), "A\nBLINK 1,0,1,0\n");
}

// Here Space confirms an armed cell, unlike in the menu itself. A click on a shared edge confirms
// the armed cell if that is one of those hit; otherwise it arms the right one, so 234 followed by
// 0x30 writes 0x30.
TEST(DefineMenu, MacroGrids) {
    run_sessions({
        {"DEFMACRO 0x41", row(1) + code(0x41) + code(0x41), "DEFMACRO 0x41\n"},
        {"MACRO 0x7f", row(12) + code(0x7f) + "key space\n", "MACRO 0x7f\n"},
        {"MACRO 0x20", row(12) + code(0x20) + code(0x20), "MACRO 0x20\n"},
        {"the gap column arms the right cell", row(1) + "click 234 103\n" + code(0x30),
         "DEFMACRO 0x30\n"},
        {"unless the left one was armed", row(1) + code(0x20) + "click 234 103\n",
         "DEFMACRO 0x20\n"},
        {"Space with nothing armed closes the grid and the menu", row(1) + "key space\n" + row(3),
         ""},
        {"BS disarms, then leaves", row(1) + code(0x41) + "key bs\nkey bs\n", ""},
        {"ESC", row(1) + code(0x41) + "key esc\n", ""},
    });
}

TEST(DefineMenu, ASecondDefmacroReplacesTheFirst) {
    // Three uses of the menu, each ending at its second click on a code. The second DEFMACRO
    // directly follows the first and takes over its line; the MACRO after it gets a line of its
    // own.
    DialogApp d("A\n", row(1) + code(0x41) + code(0x41) + row(1) + code(0x42) + code(0x42) +
                           row(12) + code(0x42) + code(0x42));
    define_menu(d.app);
    define_menu(d.app);
    define_menu(d.app);
    EXPECT_EQ(d.lines(), "A\nDEFMACRO 0x42\nMACRO 0x42\n");
}

// A confirmed mask writes two lines, the size and then the definition, with code 0x41 for mask A
// up to 0x44 for mask D. The state's size here is 6 by 10, so two steps up on both sides give
// (8,12). In the last session, the two clicks on END define would write END if the menu were still
// open.
TEST(DefineMenu, TextureMasks) {
    run_sessions({
        {"Mask C at 8 by 12",
         row(2) + width_plus + width_plus + height_plus + height_plus + mask(3) + mask(3),
         "TEXTURE 0,0,0,(8,12)\nDEFTEXTURE 0x43\n"},
        {"Mask A at the state's size", row(2) + mask(1) + "key space\n",
         "TEXTURE 0,0,0,(6,10)\nDEFTEXTURE 0x41\n"},
        {"0 takes the state's size again, Mask D staying armed",
         row(2) + mask(4) + width_minus + height_minus + "key 0\n" + mask(4),
         "TEXTURE 0,0,0,(6,10)\nDEFTEXTURE 0x44\n"},
        {"a click between masks B and C arms C", row(2) + "click 300 143\nkey space\n",
         "TEXTURE 0,0,0,(6,10)\nDEFTEXTURE 0x43\n"},
        {"ESC", row(2) + width_plus + mask(1) + "key esc\n", ""},
        {"Space with nothing armed closes both", row(2) + "key space\n" + row(3) + row(3), ""},
    });
}

// A script's mask size outside 0-255 is shown and written at its bound.
TEST(DefineMenu, AMaskSizeOutsideTheRangeComesBackIntoIt) {
    // The size comes from the TEXTURE line and is brought into range before the step: -274 becomes
    // 0 and then 1, while 300 becomes 255.
    DialogApp d("TEXTURE 0,0,0,(-274,300)\n", row(2) + width_plus + mask(1) + mask(1));
    d.catch_up();
    define_menu(d.app);
    EXPECT_EQ(d.lines(), "TEXTURE 0,0,0,(-274,300)\nTEXTURE 0,0,0,(1,255)\nDEFTEXTURE 0x41\n");
}

TEST(DefineMenu, AConfirmedMaskSetsTheStateMaskSize) {
    // The panel steps a copy of the size. Confirming stores 7 in the picture state; the second use
    // steps to 8 but leaves by ESC, so 7 stays.
    DialogApp d("A\n", row(2) + width_plus + mask(2) + mask(2) + row(2) + width_plus + "key esc\n");
    define_menu(d.app);
    EXPECT_EQ(d.app.picture.mask_width, 7);
    define_menu(d.app);
    EXPECT_EQ(d.app.picture.mask_width, 7) << "ESC changes nothing";
}

TEST(DefineMenu, AFullBufferRingsAndWritesNoHalfPair) {
    std::string filler;
    // Leaves exactly one free line. The mask needs two, so neither is written and the bell rings;
    // END then takes the free line, and the BLINKSTART of the third use finds none and rings
    // again.
    for (int i = 0; i < max_lines - 1; ++i) filler += "*\n";
    DialogApp d(filler, row(2) + mask(1) + mask(1) + row(3) + row(3) + row(5) + row(5));
    define_menu(d.app);
    EXPECT_EQ(d.app.buffer.last_line, max_lines - 1) << "room for one line, not for the pair";
    EXPECT_NE(d.t.take_output().find('\a'), std::string::npos);
    EXPECT_EQ(d.app.picture.mask_width, 6) << "nothing written, nothing changed";
    define_menu(d.app);
    EXPECT_EQ(std::string(line_record(d.app.buffer, max_lines)->view()), "END\n");
    define_menu(d.app);
    EXPECT_NE(d.t.take_output().find('\a'), std::string::npos);
    EXPECT_EQ(d.app.buffer.last_line, max_lines);
    EXPECT_EQ(std::string(line_record(d.app.buffer, max_lines)->view()), "END\n");
}

} // namespace
