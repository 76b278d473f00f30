/*
 * Tests line input and output while the window stands in for the terminal as the console. Typing
 * prepares an app whose headless window replays scripted events, and its read switches the console
 * over for just one line. The tests then compare the returned line with what the text layer shows.
 */
#include "app.hpp"
#include "interrupt.hpp"
#include "platform/headless_window.hpp"
#include "platform/text_layer.hpp"
#include "platform/window_console.hpp"
#include "test_console.hpp"

#include <gtest/gtest.h>

namespace {

// A line typed in the window while the window is the console.
struct Typing {
    TestApp t;
    explicit Typing(std::string_view events) {
        std::vector<std::string> errors;
        t.app.window = make_headless_window(t.app, parse_events(events, errors));
        // Escape rows count from 1 and text_row_bytes rows from 0, so this prompt is found in
        // row(22).
        text_write(t.app.screen, "\x1b[23;1HText:");
    }
    // The scope lasts for this call only, so the terminal is the console again once it returns or
    // throws.
    bool read(std::string& line) {
        WindowConsoleScope scope(t.app);
        return con_gets(t.app.console, line) != TypedLine::ended;
    }
    std::string row(int r) { return text_row_bytes(t.app.screen, r); }
};

TEST(WindowConsole, EchoesTheLineAtTheCursorWithBackspaceEditing) {
    // The second backspace must remove both bytes of the wide character and leave the d.
    Typing typing("text abx\nkey bs\ntext d\xe3\x81\x82\nkey bs\nkey ret\n"); // "dあ", BS
    std::string line;
    ASSERT_TRUE(typing.read(line));
    EXPECT_EQ(line, "abd\n");
    EXPECT_EQ(typing.row(22).substr(0, 8), "Text:abd");
    EXPECT_EQ(typing.t.app.screen.text.cursor_row, 23); // after the echoed CR LF
    EXPECT_TRUE(typing.t.output.empty());               // nothing went to the terminal
}

TEST(WindowConsole, KeepsDoubleByteCharactersWhole) {
    Typing typing("text \xe3\x81\x82x\nkey ret\n");
    std::string line;
    ASSERT_TRUE(typing.read(line));
    EXPECT_EQ(line, "\x82\xa0x\n");
    EXPECT_EQ(typing.row(22).substr(0, 8), "Text:\x82\xa0x");
}

TEST(WindowConsole, TakesAtMost254Characters) {
    // Characters past 254 are dropped, yet the return key still ends the line, and its newline
    // comes on top of the 254.
    Typing typing("text " + std::string(300, 'a') + "\nkey ret\n");
    std::string line;
    ASSERT_TRUE(typing.read(line));
    EXPECT_EQ(line, std::string(254, 'a') + "\n");
}

TEST(WindowConsole, CtrlCAbandonsTheLineAndGivesTheConsoleBack) {
    Typing typing("text ab\nkey ctrl-c\n");
    // Taken before read swaps the backend, to show that the same object is put back when the
    // exception unwinds the scope.
    ConsoleBackend* terminal = typing.t.app.console.backend.get();
    std::string line;
    EXPECT_THROW(typing.read(line), Interrupted);
    EXPECT_EQ(typing.t.app.console.backend.get(), terminal);
}

TEST(WindowConsole, OutputGoesIntoTheTextLayer) {
    Typing typing("");
    {
        WindowConsoleScope scope(typing.t.app);
        con_puts(typing.t.app.console, "\x1b[1;1HMovra");
    }
    EXPECT_EQ(typing.row(0).substr(0, 5), "Movra");
    con_puts(typing.t.app.console, "at the terminal");
    // The exact match also shows that the text written inside the scope never reached the
    // terminal.
    EXPECT_EQ(typing.t.take_output(), "at the terminal");
}

} // namespace
