/*
 * Checks the window acting as the console: typed lines are edited and echoed in the screen's text
 * layer, and output lands there instead of at the terminal. A WindowConsoleScope switches the
 * console over for its lifetime and gives the former backend back when it ends, also by an
 * exception. Scripted events stand in for a person typing, while the last test feeds keys through
 * a pipe beside a window that supplies none.
 */
#include "app/app.hpp"
#include "core/interrupt.hpp"
#include "platform/headless_window.hpp"
#include "platform/text_layer.hpp"
#include "platform/window_console.hpp"
#include "test_console.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// A line typed in the window while the window is the console.
struct Typing {
    // Declared first, as the constructor body builds the window from its platform.
    TestApp t;
    explicit Typing(std::string_view events) {
        std::vector<std::string> errors;
        t.app.platform.window = make_headless_window(t.app.platform, parse_events(events, errors));
        // The escape sequence counts rows from 1, so this prompt is in row 22 of row() and the
        // echo starts at column 5.
        text_write(t.app.platform.screen, "\x1b[23;1HText:");
    }
    bool read(std::string& line) {
        // The console belongs to the window just for this call; output after it goes to the
        // terminal again.
        WindowConsoleScope scope(t.app.platform);
        return con_gets(t.app.platform.console, line) != TypedLine::ended;
    }
    std::string row(int r) { return text_row_bytes(t.app.platform.screen, r); }
};

TEST(WindowConsole, EchoesTheLineAtTheCursorWithBackspaceEditing) {
    // The second backspace has to remove both Shift-JIS bytes of the last character at once, which
    // leaves "abd".
    Typing typing("text abx\nkey bs\ntext d\xe3\x81\x82\nkey bs\nkey ret\n"); // "dあ", BS
    std::string line;
    ASSERT_TRUE(typing.read(line));
    EXPECT_EQ(line, "abd\n");
    EXPECT_EQ(typing.row(22).substr(0, 8), "Text:abd");
    EXPECT_EQ(typing.t.app.platform.screen.text.cursor_row, 23); // after the echoed CR LF
    EXPECT_TRUE(typing.t.output.empty());                        // nothing went to the terminal
}

TEST(WindowConsole, KeepsDoubleByteCharactersWhole) {
    Typing typing("text \xe3\x81\x82x\nkey ret\n");
    std::string line;
    ASSERT_TRUE(typing.read(line));
    EXPECT_EQ(line, "\x82\xa0x\n");
    EXPECT_EQ(typing.row(22).substr(0, 8), "Text:\x82\xa0x");
}

TEST(WindowConsole, TakesAtMost254Characters) {
    // The 46 characters past the limit are dropped, and Return still ends the line.
    Typing typing("text " + std::string(300, 'a') + "\nkey ret\n");
    std::string line;
    ASSERT_TRUE(typing.read(line));
    EXPECT_EQ(line, std::string(254, 'a') + "\n");
}

TEST(WindowConsole, CtrlCAbandonsTheLineAndGivesTheConsoleBack) {
    Typing typing("text ab\nkey ctrl-c\n");
    // Kept as a raw pointer to show that the very same backend object comes back, not a new one.
    ConsoleBackend* terminal = typing.t.app.platform.console.backend.get();
    std::string line;
    EXPECT_THROW(typing.read(line), Interrupted);
    EXPECT_EQ(typing.t.app.platform.console.backend.get(), terminal);
}

TEST(WindowConsole, OutputGoesIntoTheTextLayer) {
    Typing typing("");
    {
        WindowConsoleScope scope(typing.t.app.platform);
        con_puts(typing.t.app.platform.console, "\x1b[1;1HMovra");
    }
    EXPECT_EQ(typing.row(0).substr(0, 5), "Movra");
    con_puts(typing.t.app.platform.console, "at the terminal");
    // The exact match also proves that the text written inside the scope did not reach the
    // terminal.
    EXPECT_EQ(typing.t.take_output(), "at the terminal");
}

// A window a person uses (no script of its own) that gives nothing.
class QuietWindow final : public Window {
  public:
    void poll_events() override {}
    int poll_key() override { return 0; }
    int wait_key(int) override { return 0; }
    int read_pointer(int16_t& x, int16_t& y) override {
        x = y = 0;
        return 0;
    }
    void warp_pointer(int16_t, int16_t) override {}
    void show_pointer(bool) override {}
    void set_pointer_shape(const PointerShape&) override {}
    void present() override {}
    void show() override {}
    bool scripted() const override { return false; }
};

// Piped input beside a window: graphic mode takes its bytes as keys, and its
// end leaves graphic mode as Ctrl-C does; a playback's poll leaves them.
TEST(WindowConsole, InGraphicModeAByteStreamIsAKeyboardThatEndsWithCtrlC) {
    App app;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], "ab", 2), 2);
    // With the write end closed, reading past "ab" meets the end of the stream instead of
    // blocking.
    close(fds[1]);
    app.platform.console.backend = make_stream_console(fds[0], -1);
    app.platform.window = std::make_unique<QuietWindow>();
    {
        WindowConsoleScope scope(app.platform);
        // Neither peek takes a byte: the live one reports nothing, and the plain one leaves 'a'
        // for key_wait. Once "ab" is used up, the end is delivered as three keys in turn: 0x1b,
        // 0x03, 0x08.
        EXPECT_EQ(key_peek_live(app.platform), 0);
        EXPECT_EQ(key_peek(app.platform), 'a');
        EXPECT_EQ(key_wait(app.platform), 'a');
        EXPECT_EQ(key_wait(app.platform), 'b');
        EXPECT_EQ(key_peek(app.platform), 0x1b);
        EXPECT_EQ(key_wait(app.platform), 0x1b);
        EXPECT_EQ(key_wait(app.platform), 0x03);
        EXPECT_EQ(key_wait(app.platform), 0x08);
    }
    EXPECT_EQ(key_wait(app.platform), 0x1a); // at the prompt the end reads as Ctrl-Z
}

} // namespace
