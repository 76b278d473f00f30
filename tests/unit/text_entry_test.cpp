#include "dialog_support.hpp"
#include "dialogs/text_entry.hpp"
#include "graphic/text_tool.hpp"

#include <cstring>
#include <gtest/gtest.h>
#include <optional>

namespace {

void set_text(App& app, const char* text) {
    std::strcpy(app.graphic.text_store.data(), text);
}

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
            const bool turned = c.rotation % 2;
            EXPECT_EQ(d.app.picture.field_width, turned ? 160 : 640);
            EXPECT_EQ(d.app.picture.field_height, turned ? 640 : 160);
        }
    }
}

TEST(TextOutput, WritesTheTextLineOnlyForANewFieldSize) {
    DialogApp d("", "");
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
    EXPECT_EQ(d.lines(), "PSETA (32,64)\nTYPE \"abc\nTEXT 0,0,1,1,2,3,(5,20)\nPSETA "
                         "(52,64)\nTYPE \"abc\n");
}

TEST(TextOutput, ReplacesATextLineThatIsCurrent) {
    DialogApp d("CAN\nTEXT 0,0,0,0,0,0,(6.375,10)\n", "");
    set_text(d.app, "x");
    set_points(d.app, {{0, 0}, {320, 64}});
    EXPECT_EQ(text_output(d.app), 1);
    EXPECT_EQ(d.lines(), "CAN\nTEXT 0,0,0,0,0,0,(10,2)\nPSETA (0,0)\nTYPE \"x\n");
}

TEST(TextOutput, OnePointIsTheStartPointUnchanged) {
    DialogApp d("", "");
    set_text(d.app, "abc");
    set_points(d.app, {{4096, 2048}});
    EXPECT_EQ(text_output(d.app), 1);
    EXPECT_EQ(d.lines(), "PSETA (128,64)\nTYPE \"abc\n");
}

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
        DialogApp d(filler(max_lines - c.free_lines, c.current), "");
        set_text(d.app, "abc");
        set_points(d.app, c.points);
        d.t.take_output();
        EXPECT_EQ(text_output(d.app), c.written) << c.what;
        EXPECT_EQ(d.app.buffer.last_line, c.written ? max_lines : max_lines - c.free_lines)
            << c.what;
        if (!c.written) {
            EXPECT_EQ(d.t.take_output(), "\a") << c.what;
            EXPECT_EQ(d.app.picture.field_width, PictureState{}.field_width) << c.what;
        }
    }
}

// Y asks for no text that could not go in: the bell, and the points stay.
TEST(TextEntry, NoPromptWhereTheLinesCannotGoIn) {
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
