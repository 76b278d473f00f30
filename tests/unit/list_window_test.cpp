/*
 * Drives the graphic screen's list window and the help pop-up with scripted events and compares
 * what reaches the text layer or the console. A `Window` holds a rig with the listed buffer:
 * reading a key through graphic_key opens or redraws the window, so a test sets the buffer and
 * view first, calls read(), and then looks at rows, attributes and the drawing clip. A `Help` may
 * define a ghelp macro; the test runs help_screen and finds the rows in the collected output by
 * their cursor sequences.
 */
#include "dialog_support.hpp"
#include "dialogs/help.hpp"
#include "graphic/modes/tracking.hpp"
#include "graphic/view/list_window.hpp"
#include "graphic_rig.hpp"
#include "ui/text.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

// The result is filled with blanks or cut to the width, and the newline is not copied. In the
// second case the tab after A runs on to column 8, so A, seven blanks, B and one blank make the
// ten columns. After eight digits the tab would reach column 16, past the width, and B is lost
// with it.
TEST(ListWindow, ExpandLine) {
    struct Case {
        const char* text;
        int width;
        const char* shown;
    };
    const Case cases[] = {
        {"AB\n", 6, "AB    "},
        {"A\tB\n", 10, "A       B "},
        {"12345678\tB", 10, "12345678  "}, // a tab that does not fit ends the copy
        {"A\x01Z", 5, "A^AZ "},
        {"AB\x01", 3, "AB "}, // no room for both columns of ^A
        {"A\x95\xb6Z", 5, "A\x95\xb6Z "},
        {"AB\x95\xb6", 3, "AB "}, // a double-byte character is never cut
        {"ABCDEFGH", 4, "ABCD"},
        {"", 2, "  "},
    };
    for (const Case& c : cases) EXPECT_EQ(expand_line(c.text, c.width), c.shown) << c.text;
}

// A label is 64 columns with its marks and number: <b><k>TWO takes 9 and 55 blanks follow. With
// line numbers on, 8 columns come first: the number right-aligned in six, a + for a hidden line or
// else a blank, and one blank. THREE then ends at column 13 and 51 blanks follow.
TEST(ListWindow, LineLabels) {
    GraphicRig r("ONE\nTWO\nTHREE\n");
    TextBuffer& tb = r.buffer;
    set_mark(tb, 'b' - 'a', line_record(tb, 2));
    set_mark(tb, 'k' - 'a', line_record(tb, 2));
    line_record(tb, 3)->flags |= line_flag_hidden;
    EXPECT_EQ(list_line(r.s, 1), "ONE" + std::string(61, ' '));
    EXPECT_EQ(list_line(r.s, 2), "<b><k>TWO" + std::string(55, ' '));
    r.editor.line_numbers = [] { return true; };
    EXPECT_EQ(list_line(r.s, 3), "     3+ THREE" + std::string(51, ' '));
    EXPECT_EQ(list_line(r.s, 2).substr(0, 17), "     2  <b><k>TWO");
}

// A session of the window: lines in the buffer, the current one given, the
// window wanted; each key read shows it.
struct Window {
    // The rig is declared before the console scope, which is built on the rig's platform; members
    // are destroyed in reverse, so the scope ends while the platform still exists.
    std::unique_ptr<GraphicRig> r;
    std::unique_ptr<WindowConsoleScope> console;

    // The default events serve one read(). A test that reads again passes its own script with a
    // key for each read.
    Window(const std::string& script, int16_t current, std::string_view events = "idle 1\nkey x\n")
        : r(std::make_unique<GraphicRig>(script, events)) {
        console = std::make_unique<WindowConsoleScope>(r->platform);
        r->buffer.current_line = current;
        r->view.list_window.wanted = true;
    }
    int read() { return graphic_key(r->s); }
    // The ten line rows' texts, columns 9-70 (the marker column left out).
    std::string line_row(int i) {
        const ListWindowState& w = r->view.list_window;
        // The place where the window was opened counts here, since `place` may already name the
        // next one. The title is on row `top`, hence the 1 added for the first line row.
        const int top = w.opened_place == ListPlace::bottom ? 14 : 0;
        return r->row(top + 1 + i).substr(9, 62);
    }
    uint16_t attribute(int column, int row) {
        // The attributes are one flat array, row after row, with column and row counted from 0.
        return r->platform.screen.text_attributes[static_cast<size_t>(row * text_columns + column)];
    }
};

// Gives "L1\nL2\n" for 2 and an empty script for 0. The number alone is left in line_row(), as the
// L falls in the marker column.
std::string numbered(int n) {
    std::string s;
    for (int i = 1; i <= n; ++i) s += "L" + std::to_string(i) + "\n";
    return s;
}

TEST(ListWindow, TenLinesRoundTheCurrentOne) {
    struct Case {
        const char* what;
        int lines;
        int16_t current;
        std::vector<const char*> rows; // 0-9; "" blank
    };
    const Case cases[] = {
        {"line 2: rows 0-2 blank (line 0 too)",
         20,
         2,
         {"", "", "", "1", "2", "3", "4", "5", "6", "7"}},
        {"the last line", 6, 6, {"2", "3", "4", "5", "6", "", "", "", "", ""}},
        {"the middle", 30, 15, {"11", "12", "13", "14", "15", "16", "17", "18", "19", "20"}},
        {"an empty buffer", 0, 0, {"", "", "", "", "", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        Window w(numbered(c.lines), c.current);
        EXPECT_EQ(w.read(), 'x');
        for (int i = 0; i < 10; ++i) {
            // The marker column takes the label's first character, the "L".
            std::string want = c.rows[static_cast<size_t>(i)];
            want.resize(62, ' ');
            EXPECT_EQ(w.line_row(i), want) << c.what << " row " << i;
        }
    }
}

TEST(ListWindow, MarkersAndHighlight) {
    Window w(numbered(12), 6);
    TextBuffer& tb = w.r->buffer;
    set_mark(tb, 'b' - 'a', line_record(tb, 5));
    set_mark(tb, 'k' - 'a', line_record(tb, 7));
    w.read();
    // Takes a line row from 0 to 9 and adds 1 for the title row of a window at the top.
    auto attribute = [&](int column, int i) { return w.attribute(column, 1 + i); };
    EXPECT_EQ(attribute(8, 0) & attribute_reverse, 0) << "line 2 is outside the range";
    EXPECT_NE(attribute(8, 3) & attribute_reverse, 0) << "line 5 is inside";
    EXPECT_NE(attribute(8, 4) & attribute_underline, 0) << "the current line's marker";
    EXPECT_NE(attribute(20, 4) & attribute_underline, 0) << "and the rest of its row";
    EXPECT_EQ(attribute(20, 5) & attribute_underline, 0);
    // The label is <b>L5; its < stands in column 8, which line_row() leaves out.
    EXPECT_EQ(w.line_row(3).substr(0, 9), "b>L5     ") << "the marker takes the first column";
}

TEST(ListWindow, ADoubleByteCharacterIsNeverHalfShown) {
    // Column 62 of the label starts a double-byte character; column 0 of
    // the other line does.
    std::string wide = std::string(62, 'A') + "\x95\xb6" + "\n";
    Window w("\x95\xb6Z\n" + wide, 2);
    w.read();
    EXPECT_EQ(w.line_row(3), " Z" + std::string(60, ' ')) << "the half after the marker";
    EXPECT_EQ(w.line_row(4), std::string(61, 'A') + " ");
}

// The window is open in three states here: at the top, at the top after the current line moved,
// and at the bottom after list_window_variant.
TEST(ListWindow, FollowsTheCurrentLineAndClosesWhereItStood) {
    Window w(numbered(20), 10, "idle 1\nkey x\nidle 1\nkey y\nidle 1\nkey z\n");
    GraphicRig& r = *w.r;
    w.read();
    EXPECT_EQ(w.line_row(4).substr(0, 2), "10");
    r.buffer.current_line = 11;
    w.read();
    EXPECT_EQ(w.line_row(4).substr(0, 2), "11");
    // The title and ten line rows of 16 pixels cover 0 to 175, so drawing may start at 176.
    const Rect uncovered = drawing_clip(r.s);
    EXPECT_EQ(uncovered.y0, 176);
    EXPECT_EQ(r.model.view.redraw_ymin, 176) << "the picture draws round the window";
    // This closes the window and gives the picture its whole area back, but leaves it wanted; the
    // next read opens it at the bottom.
    list_window_variant(r.s);
    EXPECT_EQ(r.ui.popups.top, &r.ui.popups.whole_screen);
    EXPECT_EQ(r.model.view.redraw_ymin, 0);
    w.read();
    // The bottom window's rows start at 14 * 16 = 224 and its region at 223, which leaves 222 as
    // the last row for the picture.
    EXPECT_EQ(drawing_clip(r.s).y1, 222);
    EXPECT_EQ(w.line_row(4).substr(0, 2), "11");
    EXPECT_EQ(r.row(14).substr(13, 16), "File : MOVRA.NPC");
    // Unlike the variant call this also withdraws the wish for the window, and it must uncover the
    // bottom, where the window now stands.
    list_window_toggle(r.s);
    EXPECT_FALSE(r.view.list_window.wanted);
    EXPECT_EQ(r.ui.popups.top, &r.ui.popups.whole_screen);
    EXPECT_EQ(drawing_clip(r.s).y1, 399);
}

// The window spans x 64 to 575. Counted from its first text row, 95 is where the lower half
// begins: y 95 at the top, 224 + 95 = 319 at the bottom.
TEST(ListWindow, Regions) {
    struct Case {
        ListPlace place;
        int16_t x, y;
        ListRegion region;
    };
    const Case cases[] = {
        {ListPlace::top, 70, 5, region_close},       {ListPlace::top, 80, 5, region_title},
        {ListPlace::top, 300, 14, region_title},     {ListPlace::top, 300, 15, region_upper},
        {ListPlace::top, 300, 94, region_upper},     {ListPlace::top, 300, 95, region_lower},
        {ListPlace::top, 575, 175, region_lower},    {ListPlace::top, 300, 176, region_none},
        {ListPlace::top, 63, 50, region_none},       {ListPlace::top, 576, 50, region_none},
        {ListPlace::bottom, 300, 223, region_title}, {ListPlace::bottom, 70, 230, region_close},
        {ListPlace::bottom, 300, 222, region_none},  {ListPlace::bottom, 300, 319, region_lower},
        {ListPlace::bottom, 300, 318, region_upper},
    };
    for (const Case& c : cases) {
        Window w(numbered(3), 1);
        // The place is set before the first read, as that read opens the window. Being wanted is
        // not enough for a hit: until then the region is none.
        w.r->view.list_window.place = c.place;
        EXPECT_EQ(list_window_region(w.r->s, c.x, c.y), region_none) << "closed";
        w.read();
        EXPECT_EQ(list_window_region(w.r->s, c.x, c.y), c.region) << c.x << "," << c.y;
    }
}

// The help's console output is collected, not shown: the rows it writes.
struct Help {
    DialogApp d;
    // No ghelp macro at all when ghelp is none.
    Help(std::optional<std::string> ghelp_text, std::string_view events) : d("A\n", events) {
        if (!ghelp_text) return;
        const std::string& ghelp = *ghelp_text;
        auto body = std::make_shared<std::vector<std::string>>();
        // Splits the text into body lines that keep their newline; text after the last newline is
        // dropped. An empty string therefore defines ghelp with no lines, which differs from no
        // macro.
        size_t from = 0;
        for (size_t at; (at = ghelp.find('\n', from)) != std::string::npos; from = at + 1)
            body->push_back(ghelp.substr(from, at - from + 1));
        d.app.macros.macros.push_back({"ghelp", body});
    }
    // What was written at pop-up row r (screen row 14 + r, column 8).
    std::string row(const std::string& output, int r) {
        const std::string at = "\x1b[" + std::to_string(15 + r) + ";9H";
        // The last write at the position counts, as a row may be written more than once.
        const size_t p = output.rfind(at);
        if (p == std::string::npos) return "(none)";
        const size_t begin = p + at.size();
        // When no escape follows, the length is huge and substr simply takes the rest of the
        // output.
        return output.substr(begin, output.find('\x1b', begin) - begin);
    }
};

// The body has twelve lines, three built by hand and "help 4" to "help 12", so row 9 is "help 10"
// and the last two are left out. Rows are 64 columns: after 63 A's the double-byte character would
// need columns 63 and 64, so a blank fills the last one.
TEST(Help, UpToTenLinesOfGhelpExpanded) {
    std::string ghelp =
        "Lines\tL:Line %1\n" + std::string(63, 'A') + "\x95\xb6\n" + std::string(70, 'B') + "\n";
    for (int i = 4; i <= 12; ++i) ghelp += "help " + std::to_string(i) + "\n";
    Help h(ghelp, "key space\n");
    // Taken before help_screen draws, for the comparison at the end.
    const auto pixels = h.d.app.platform.screen.pixels;
    help_screen(h.d.app.dialogs);
    const std::string out = h.d.t.take_output();
    EXPECT_EQ(h.row(out, 0), "Lines   L:Line" + std::string(50, ' ')) << "no arguments: %1 empty";
    EXPECT_EQ(h.row(out, 1), std::string(63, 'A') + " ") << "the cut character left out";
    EXPECT_EQ(h.row(out, 2), std::string(64, 'B'));
    EXPECT_EQ(h.row(out, 9), "help 10" + std::string(57, ' '));
    EXPECT_EQ(h.row(out, 10), "(none)") << "ten lines at most";
    EXPECT_NE(out.find("\x1b[>1l"), std::string::npos);
    EXPECT_NE(out.find("\x1b[>1h"), std::string::npos);
    EXPECT_EQ(h.d.app.ui.popups.top, &h.d.app.ui.popups.whole_screen);
    EXPECT_EQ(h.d.app.platform.screen.pixels, pixels) << "the frame and the line taken off again";
}

TEST(Help, WithoutGhelpItShowsTheKeys) {
    Help h(std::nullopt, "key ret\nkey Q\n");
    help_screen(h.d.app.dialogs);
    const std::string out = h.d.t.take_output();
    EXPECT_EQ(h.row(out, 0).substr(0, 7), "L \x90\xFC  K") << "line, then polyline";
    EXPECT_EQ(h.row(out, 0).size(), 64u);
    EXPECT_NE(h.row(out, 9), "(none)") << "ten rows";
    // The return key closed the help and was used up; Q is still waiting.
    EXPECT_EQ(key_wait(h.d.app.platform), 'Q');
}

TEST(Help, AGhelpWithoutLinesShowsNoSummary) {
    Help h("", "key ret\nkey Q\n");
    help_screen(h.d.app.dialogs);
    // The row must have been written as blanks: "(none)" would fail here. An empty ghelp does not
    // fall back to the key summary.
    const std::string row = h.row(h.d.t.take_output(), 0);
    EXPECT_EQ(row.find_first_not_of(' '), std::string::npos) << row;
    EXPECT_EQ(key_wait(h.d.app.platform), 'Q');
}

TEST(Help, TheClosingKeyActsUnlessItOnlyCloses) {
    struct Case {
        const char* key;
        int next;
    };
    const Case cases[] = {{"L", 'L'},  {"ctrl-x", 0x18}, {"h", 'Z'},  {"H", 'Z'},
                          {"bs", 'Z'}, {"space", 'Z'},   {"ret", 'Z'}};
    for (const Case& c : cases) {
        // Z is queued behind the closing key. If that key is handed on, key_wait returns it first,
        // as with L; if it merely closes the help, Z comes next.
        Help h("help\n", std::string("key ") + c.key + "\nkey Z\n");
        help_screen(h.d.app.dialogs);
        EXPECT_EQ(key_wait(h.d.app.platform), c.next) << c.key;
    }
}

} // namespace
