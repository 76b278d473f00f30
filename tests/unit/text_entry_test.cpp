/*
 * Checks how a text with one or two points becomes script lines, first by calling text_output
 * directly and then through text_prompt and text_entry. The input is the text in
 * graphic.text_store and the points in graphic.pending, so both are filled before the call. A text
 * that goes in leaves a PSETA and a TYPE line, with a TEXT line before them when two points ask
 * for a new field size. A result of 1 means the lines were written, 0 that the buffer is
 * unchanged. The prompt tests feed typed events to DialogApp and read back the buffer, the store
 * and the popups.
 */
#include "dialog_support.hpp"
#include "dialogs/text_entry.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Copies up to and including the first NUL, so the text and its NUL have to fit in the store.
void set_text(App& app, const char* text) {
    std::strcpy(app.graphic.text_store.data(), text);
}

// Restarts the count at 0, so a second call replaces the earlier points instead of adding to them.
void set_points(App& app, std::initializer_list<UnitPoint> points) {
    app.graphic.pending.point_count = 0;
    for (UnitPoint p : points)
        app.graphic.pending.points[static_cast<size_t>(app.graphic.pending.point_count++)] = p;
}

// The box of (1024, 2048) and (1664, 2208): 640 by 160 units, script numbers
// 32..52 by 64..69.
struct RotationCase {
    uint8_t rotation;
    const char* lines;
    // The corner expected both in the PSETA line, divided by 32, and in pending.points[0] after
    // the call.
    UnitPoint start;
};

// The rotation picks the corner: 0 takes the low x and low y, 1 the high x and low y, 2 both high,
// 3 the low x and high y. For 0 and 2 that corner is neither of the points given, so it has to be
// put together from the x of one and the y of the other.
TEST(TextOutput, TwoPointsGiveTheStartPointAndFieldOfEachRotation) {
    const RotationCase cases[] = {
        {0, "TEXT 0,0,0,0,0,0,(20,5)\nPSETA (32,64)\nTYPE \"abc\n", {1024, 2048}},
        {1, "TEXT 0,0,1,0,0,0,(5,20)\nPSETA (52,64)\nTYPE \"abc\n", {1664, 2048}},
        {2, "TEXT 0,0,2,0,0,0,(20,5)\nPSETA (52,69)\nTYPE \"abc\n", {1664, 2208}},
        {3, "TEXT 0,0,3,0,0,0,(5,20)\nPSETA (32,69)\nTYPE \"abc\n", {1024, 2208}},
    };
    for (const RotationCase& c : cases) {
        for (bool swapped : {false, true}) { // the two points in either order
            DialogApp d("", "");
            d.app.picture.rotation = c.rotation;
            set_text(d.app, "abc");
            if (swapped)
                set_points(d.app, {{1664, 2048}, {1024, 2208}});
            else
                set_points(d.app, {{1024, 2208}, {1664, 2048}});
            EXPECT_EQ(text_output(d.app), 1);
            EXPECT_EQ(d.lines(), c.lines) << int{c.rotation};
            EXPECT_EQ(d.app.graphic.pending.points[0].x, c.start.x) << int{c.rotation};
            EXPECT_EQ(d.app.graphic.pending.points[0].y, c.start.y) << int{c.rotation};
            // Odd rotations swap the sides: the box stays 640 by 160 units, but the text runs
            // along the 160, which makes the field (5,20) instead of (20,5).
            const bool turned = c.rotation % 2;
            EXPECT_EQ(d.app.picture.field_width, turned ? 160 : 640);
            EXPECT_EQ(d.app.picture.field_height, turned ? 640 : 160);
        }
    }
}

TEST(TextOutput, WritesTheTextLineOnlyForANewFieldSize) {
    DialogApp d("", "");
    // The field already has the size of the box, so the first call has no reason to write a TEXT
    // line.
    d.app.picture.field_width = 640;
    d.app.picture.field_height = 160;
    d.app.picture.text_attributes = {1, 2, 3};
    set_text(d.app, "abc");
    set_points(d.app, {{1024, 2048}, {1664, 2208}});
    EXPECT_EQ(text_output(d.app), 1);
    EXPECT_EQ(d.lines(), "PSETA (32,64)\nTYPE \"abc\n");

    d.app.picture.rotation = 1; // the same box now asks for 160 by 640
    set_points(d.app, {{1024, 2048}, {1664, 2208}});
    EXPECT_EQ(text_output(d.app), 1);
    // The buffer still holds the first two lines. The new TEXT line carries rotation 1 and then
    // the attributes 1,2,3 from the picture state.
    EXPECT_EQ(d.lines(), "PSETA (32,64)\nTYPE \"abc\nTEXT 0,0,1,1,2,3,(5,20)\nPSETA "
                         "(52,64)\nTYPE \"abc\n");
}

// The second line is the current one and is itself a TEXT line. The new one takes its place
// instead of following it, so two lines become four and not five. The box of 320 by 64 units gives
// the field (10,2).
TEST(TextOutput, ReplacesATextLineThatIsCurrent) {
    DialogApp d("CAN\nTEXT 0,0,0,0,0,0,(6.375,10)\n", "");
    set_text(d.app, "x");
    set_points(d.app, {{0, 0}, {320, 64}});
    EXPECT_EQ(text_output(d.app), 1);
    EXPECT_EQ(d.lines(), "CAN\nTEXT 0,0,0,0,0,0,(10,2)\nPSETA (0,0)\nTYPE \"x\n");
}

// One point spans no box, so no field size follows from it and no TEXT line is written; 4096 / 32
// = 128 and 2048 / 32 = 64.
TEST(TextOutput, OnePointIsTheStartPointUnchanged) {
    DialogApp d("", "");
    set_text(d.app, "abc");
    set_points(d.app, {{4096, 2048}});
    EXPECT_EQ(text_output(d.app), 1);
    EXPECT_EQ(d.lines(), "PSETA (128,64)\nTYPE \"abc\n");
}

// The points are set once: the two calls that return 0 leave them in place, and the third call
// still uses them. A text of just a line feed counts as empty.
TEST(TextOutput, KeepsDoubleByteTextAndWritesNothingForAnEmptyText) {
    DialogApp d("", "");
    set_points(d.app, {{4096, 2048}});
    set_text(d.app, "");
    EXPECT_EQ(text_output(d.app), 0);
    set_text(d.app, "\n");
    EXPECT_EQ(text_output(d.app), 0);
    EXPECT_EQ(d.lines(), "");
    set_text(d.app, "\x88\x9f\x82\xa0"); // two double-byte characters
    EXPECT_EQ(text_output(d.app), 1);
    EXPECT_EQ(d.lines(), "PSETA (128,64)\nTYPE \"\x88\x9f\x82\xa0\n");
}

// Gives lines - 1 times CAN and then the chosen last line, so a test can fix both the fill of the
// buffer and the line at its end.
std::string filler(int lines, std::string_view last = "CAN\n") {
    std::string text;
    for (int i = 1; i < lines; ++i) text += "CAN\n";
    return text += last;
}

// A text goes in whole or not at all: never a lone PSETA or TEXT line.
TEST(TextOutput, ABufferThatCannotTakeEveryLineGetsNone) {
    struct Case {
        const char* what;
        // Lines left before max_lines. The third case needs three lines but finds room in two,
        // because its TEXT line replaces the last one.
        int free_lines;
        std::initializer_list<UnitPoint> points;
        const char* current;
        int written;
    } cases[] = {
        {"PSETA and TYPE, one line free", 1, {{4096, 2048}}, "CAN\n", 0},
        {"TEXT, PSETA and TYPE, two free", 2, {{0, 0}, {320, 64}}, "CAN\n", 0},
        {"the TEXT line replaces the current one",
         2,
         {{0, 0}, {320, 64}},
         "TEXT 0,0,0,0,0,0,(6.375,10)\n",
         1},
    };
    for (const Case& c : cases) {
        DialogApp d(filler(max_lines - c.free_lines, c.current), "");
        set_text(d.app, "abc");
        set_points(d.app, c.points);
        // Drops what was sent so far, so that the comparison below sees the bell alone.
        d.t.take_output();
        EXPECT_EQ(text_output(d.app), c.written) << c.what;
        EXPECT_EQ(d.app.buffer.last_line, c.written ? max_lines : max_lines - c.free_lines)
            << c.what;
        if (!c.written) {
            EXPECT_EQ(d.t.take_output(), "\a") << c.what;
            // A refused text must not change the field size either; otherwise a later call would
            // take the size as already written and leave out its TEXT line.
            EXPECT_EQ(d.app.picture.field_width, PictureState{}.field_width) << c.what;
        }
    }
}

// Y asks for no text that could not go in: the bell, and the points stay.
TEST(TextEntry, NoPromptWhereTheLinesCannotGoIn) {
    // One line is free and a single point needs two, PSETA and TYPE. The typed text is there to
    // show that it never reaches the store.
    DialogApp d(filler(max_lines - 1), "text abc\nkey ret\n");
    set_text(d.app, "old");
    set_points(d.app, {{4096, 2048}});
    d.app.graphic.pending.insert_index = 1;
    d.t.take_output();
    text_entry(d.app);
    EXPECT_NE(d.t.take_output().find('\a'), std::string::npos);
    EXPECT_EQ(d.app.buffer.last_line, max_lines - 1);
    EXPECT_EQ(d.app.graphic.pending.point_count, 1);
    EXPECT_EQ(std::string(d.app.graphic.text_store.data()), "old");
    EXPECT_EQ(d.app.graphic.tool, 8); // the text tool is selected all the same
}

// The prompt typed in the window on the open text entry line.
struct Prompt {
    DialogApp d;
    explicit Prompt(std::string_view events) : d("", events) {
        set_points(d.app, {{4096, 2048}});
        set_text(d.app, "old");
    }
    // The scopes end in reverse order when run returns, so the popup closes while the window
    // console is still in force. Tests therefore see the state after closing.
    int run() {
        WindowConsoleScope scope(d.app);
        Popup popup{text_entry_place, std::nullopt, nullptr};
        PopupScope open(d.app.popups, d.app.screen, popup);
        return text_prompt(d.app);
    }
    std::string store() { return d.app.graphic.text_store.data(); }
};

TEST(TextPrompt, TypedUtf8BecomesShiftJis) {
    Prompt p("text a\xe3\x81\x82\nkey ret\n");
    EXPECT_EQ(p.run(), 1);
    EXPECT_EQ(p.store(), "a\x82\xa0");
    EXPECT_EQ(p.d.lines(), "PSETA (128,64)\nTYPE \"a\x82\xa0\n");
}

TEST(TextPrompt, BackspaceTakesBackAWholeDoubleByteCharacter) {
    Prompt p("text a\xe3\x81\x82\nkey bs\ntext b\nkey ret\n");
    EXPECT_EQ(p.run(), 1);
    EXPECT_EQ(p.store(), "ab");
}

TEST(TextPrompt, CtrlCAbandonsAndWritesNothing) {
    Prompt p("text abc\nkey ctrl-c\n");
    EXPECT_EQ(p.run(), 0);
    EXPECT_EQ(p.d.lines(), "");
    EXPECT_EQ(p.store(), "old");
    // Abandoning the prompt must leave no popup open: the top is the whole screen again.
    EXPECT_EQ(p.d.app.popups.top, &p.d.app.popups.whole_screen);
}

// A longer text would make a TYPE line that a file cannot hold as one line.
TEST(TextPrompt, ALongTextIsCutToWhatItsTypeLineCanHold) {
    Prompt p("text " + std::string(300, 'a') + "\nkey ret\n");
    EXPECT_EQ(p.run(), 1);
    // The six characters before the text, 248 letters and the line feed make 255 bytes.
    EXPECT_EQ(p.store(), std::string(248, 'a'));
    EXPECT_EQ(p.d.lines(), "PSETA (128,64)\nTYPE \"" + std::string(248, 'a') + "\n");
    // 247 letters and a two-byte character would be 249 bytes, one too many, so the character is
    // dropped whole.
    Prompt whole(std::string("text ") + std::string(247, 'a') + "\xe3\x81\x82\nkey ret\n");
    EXPECT_EQ(whole.run(), 1);
    EXPECT_EQ(whole.store(), std::string(247, 'a')); // no half of a double-byte character
}

TEST(TextPrompt, AnEmptyLineWritesNothing) {
    Prompt p("key ret\n");
    EXPECT_EQ(p.run(), 0);
    EXPECT_EQ(p.d.lines(), "");
}

// Opens the popup itself instead of calling run, because the row has to be read while the popup is
// still open. The cursor is first sent to the top left, so the prompt has to find its own place.
TEST(TextPrompt, PromptsAtTheLeftOfTheEntryLine) {
    Prompt p("text hi\nkey ret\n");
    WindowConsoleScope scope(p.d.app);
    Popup popup{text_entry_place, std::nullopt, nullptr};
    PopupScope open(p.d.app.popups, p.d.app.screen, popup);
    text_write(p.d.app.screen, "\x1b[1;1H");
    text_prompt(p.d.app);
    EXPECT_EQ(p.d.row(22).substr(0, 7), "Text:hi");
}

} // namespace
