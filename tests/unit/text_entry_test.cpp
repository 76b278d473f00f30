#include "dialog_support.hpp"
#include "dialogs/text_entry.hpp"
#include "graphic/modes/text_tool.hpp"
#include "graphic_rig.hpp"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>

namespace {

void set_text(GraphicRig& r, const char* text) {
    std::strcpy(r.model.text_store.data(), text);
}

void set_points(GraphicRig& r, std::initializer_list<UnitPoint> points) {
    PointList& pending = r.model.pending;
    pending.point_count = 0;
    for (UnitPoint p : points) pending.points[static_cast<size_t>(pending.point_count++)] = p;
}

// The box of (1024, 2048) and (1664, 2208): 640 by 160 units, script numbers
// 32..52 by 64..69.
struct RotationCase {
    uint8_t rotation;
    const char* lines;
    UnitPoint start;
};

TEST(TextOutput, TwoPointsGiveTheStartPointAndFieldOfEachRotation) {
    const RotationCase cases[] = {
        {0, "TEXT 0,0,0,0,0,0,(20,5)\nPSETA (32,64)\nTYPE \"abc\n", {1024, 2048}},
        {1, "TEXT 0,0,1,0,0,0,(5,20)\nPSETA (52,64)\nTYPE \"abc\n", {1664, 2048}},
        {2, "TEXT 0,0,2,0,0,0,(20,5)\nPSETA (52,69)\nTYPE \"abc\n", {1664, 2208}},
        {3, "TEXT 0,0,3,0,0,0,(5,20)\nPSETA (32,69)\nTYPE \"abc\n", {1024, 2208}},
    };
    for (const RotationCase& c : cases) {
        for (bool swapped : {false, true}) { // the two points in either order
            GraphicRig d;
            d.picture.rotation = c.rotation;
            set_text(d, "abc");
            if (swapped)
                set_points(d, {{1664, 2048}, {1024, 2208}});
            else
                set_points(d, {{1024, 2208}, {1664, 2048}});
            EXPECT_EQ(text_output(d.s), 1);
            EXPECT_EQ(d.text(), c.lines) << int{c.rotation};
            EXPECT_EQ(d.model.pending.points[0].x, c.start.x) << int{c.rotation};
            EXPECT_EQ(d.model.pending.points[0].y, c.start.y) << int{c.rotation};
            const bool turned = c.rotation % 2;
            EXPECT_EQ(d.picture.field_width, turned ? 160 : 640);
            EXPECT_EQ(d.picture.field_height, turned ? 640 : 160);
        }
    }
}

TEST(TextOutput, WritesTheTextLineOnlyForANewFieldSize) {
    GraphicRig d;
    d.picture.field_width = 640;
    d.picture.field_height = 160;
    d.picture.text_attributes = {1, 2, 3};
    set_text(d, "abc");
    set_points(d, {{1024, 2048}, {1664, 2208}});
    EXPECT_EQ(text_output(d.s), 1);
    EXPECT_EQ(d.text(), "PSETA (32,64)\nTYPE \"abc\n");

    d.picture.rotation = 1; // the same box now asks for 160 by 640
    set_points(d, {{1024, 2048}, {1664, 2208}});
    EXPECT_EQ(text_output(d.s), 1);
    EXPECT_EQ(d.text(), "PSETA (32,64)\nTYPE \"abc\nTEXT 0,0,1,1,2,3,(5,20)\nPSETA "
                        "(52,64)\nTYPE \"abc\n");
}

TEST(TextOutput, ReplacesATextLineThatIsCurrent) {
    GraphicRig d("CAN\nTEXT 0,0,0,0,0,0,(6.375,10)\n");
    set_text(d, "x");
    set_points(d, {{0, 0}, {320, 64}});
    EXPECT_EQ(text_output(d.s), 1);
    EXPECT_EQ(d.text(), "CAN\nTEXT 0,0,0,0,0,0,(10,2)\nPSETA (0,0)\nTYPE \"x\n");
}

TEST(TextOutput, OnePointIsTheStartPointUnchanged) {
    GraphicRig d;
    set_text(d, "abc");
    set_points(d, {{4096, 2048}});
    EXPECT_EQ(text_output(d.s), 1);
    EXPECT_EQ(d.text(), "PSETA (128,64)\nTYPE \"abc\n");
}

TEST(TextOutput, KeepsDoubleByteTextAndWritesNothingForAnEmptyText) {
    GraphicRig d;
    set_points(d, {{4096, 2048}});
    set_text(d, "");
    EXPECT_EQ(text_output(d.s), 0);
    set_text(d, "\n");
    EXPECT_EQ(text_output(d.s), 0);
    EXPECT_EQ(d.text(), "");
    set_text(d, "\x88\x9f\x82\xa0"); // two double-byte characters
    EXPECT_EQ(text_output(d.s), 1);
    EXPECT_EQ(d.text(), "PSETA (128,64)\nTYPE \"\x88\x9f\x82\xa0\n");
}

std::string filler(int lines, std::string_view last = "CAN\n") {
    std::string text;
    for (int i = 1; i < lines; ++i) text += "CAN\n";
    return text += last;
}

// A text goes in whole or not at all: never a lone PSETA or TEXT line.
TEST(TextOutput, ABufferThatCannotTakeEveryLineGetsNone) {
    struct Case {
        const char* what;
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
        GraphicRig d(filler(max_lines - c.free_lines, c.current));
        set_text(d, "abc");
        set_points(d, c.points);
        d.take_output();
        EXPECT_EQ(text_output(d.s), c.written) << c.what;
        EXPECT_EQ(d.buffer.last_line, c.written ? max_lines : max_lines - c.free_lines) << c.what;
        if (!c.written) {
            EXPECT_EQ(d.take_output(), "\a") << c.what;
            EXPECT_EQ(d.picture.field_width, PictureState{}.field_width) << c.what;
        }
    }
}

// Y asks for no text that could not go in: the bell, and the points stay.
TEST(TextEntry, NoPromptWhereTheLinesCannotGoIn) {
    GraphicRig d(filler(max_lines - 1), "text abc\nkey ret\n");
    auto draw = d.editing(d.modes.draw);
    set_text(d, "old");
    set_points(d, {{4096, 2048}});
    d.model.pending.insert_index = 1;
    d.take_output();
    text_entry(d.s);
    EXPECT_NE(d.take_output().find('\a'), std::string::npos);
    EXPECT_EQ(d.buffer.last_line, max_lines - 1);
    EXPECT_EQ(d.model.pending.point_count, 1);
    EXPECT_EQ(std::string(d.model.text_store.data()), "old");
    EXPECT_EQ(d.model.tool, Tool::text); // the text tool is selected all the same
}

// The prompt typed in the window: its text, none when abandoned.
struct Prompt {
    DialogApp d;
    explicit Prompt(std::string_view events) : d("", events) {}
    std::optional<std::string> run() {
        WindowConsoleScope scope(d.app.platform);
        return text_prompt(d.app.dialogs);
    }
};

TEST(TextPrompt, TypedUtf8BecomesShiftJis) {
    Prompt p("text a\xe3\x81\x82\nkey ret\n");
    EXPECT_EQ(p.run(), "a\x82\xa0");
}

TEST(TextPrompt, BackspaceTakesBackAWholeDoubleByteCharacter) {
    Prompt p("text a\xe3\x81\x82\nkey bs\ntext b\nkey ret\n");
    EXPECT_EQ(p.run(), "ab");
}

TEST(TextPrompt, CtrlCAbandonsAndClosesTheLine) {
    Prompt p("text abc\nkey ctrl-c\n");
    EXPECT_EQ(p.run(), std::nullopt);
    EXPECT_EQ(p.d.app.ui.popups.top, &p.d.app.ui.popups.whole_screen);
}

// A longer text would make a TYPE line that a file cannot hold as one line.
TEST(TextPrompt, ALongTextIsCutToWhatItsTypeLineCanHold) {
    Prompt p("text " + std::string(300, 'a') + "\nkey ret\n");
    EXPECT_EQ(p.run(), std::string(248, 'a'));
    Prompt whole(std::string("text ") + std::string(247, 'a') + "\xe3\x81\x82\nkey ret\n");
    EXPECT_EQ(whole.run(), std::string(247, 'a')); // no half of a double-byte character
}

TEST(TextPrompt, AnEmptyLineGivesAnEmptyText) {
    Prompt p("key ret\n");
    EXPECT_EQ(p.run(), "");
}

// The line as it stands when the editor's keys come back, just before the
// pop-up closes.
TEST(TextPrompt, PromptsAtTheLeftOfTheEntryLineWithTheConsoleKeys) {
    Prompt p("text hi\nkey ret\n");
    std::string row;
    std::vector<std::string> keys;
    p.d.app.dialogs.console_keys = [&] { keys.push_back("console"); };
    p.d.app.dialogs.editor_keys = [&] {
        keys.push_back("editor");
        row = p.d.row(22);
    };
    p.run();
    EXPECT_EQ(row.substr(0, 7), "Text:hi");
    EXPECT_EQ(keys, (std::vector<std::string>{"console", "editor"}));
}

} // namespace
