#include "core/interrupt.hpp"
#include "editor/command_loop.hpp"
#include "editor/files.hpp"
#include "test_console.hpp"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// A console on which the line "^C" stands for Ctrl-C typed at the prompt:
// the line read is abandoned as the terminal's is. A line "^C TEXT" is TEXT
// with Ctrl-C pressed just after it was typed.
class InterruptingConsole final : public MemoryConsole {
  public:
    using MemoryConsole::MemoryConsole;
    bool read_line(std::string& line, std::string_view prompt) override {
        if (!MemoryConsole::read_line(line, prompt)) return false;
        if (line == "^C") {
            g_interrupt_pending = 1;
            check_interrupt();
        }
        if (line.starts_with("^C ")) {
            line.erase(0, 3);
            g_interrupt_pending = 1;
        }
        return true;
    }
};

struct Session {
    std::string output;
    App app;
    explicit Session(std::string input) {
        app.platform.console.backend =
            std::make_unique<InterruptingConsole>(std::move(input), &output);
    }
    std::string run() {
        run_command_loop(app.editor);
        out_flush(app.platform.console);
        return output;
    }
};

TEST(KeyboardInterrupt, AbandonsTextInputWithoutAnError) {
    Session s("a\none\n^C\n=\n");
    EXPECT_EQ(s.run(), "::1\n:");
    EXPECT_EQ(s.app.buffer.last_line, 1);
}

TEST(KeyboardInterrupt, StopsTheRunningScript) {
    const char* name = "interrupt_test_script.env";
    std::ofstream(name) << "a\nfrom the script\n.\n";
    Session s("=\n");
    ASSERT_EQ(open_script(s.app.editor, name), Status::done);
    g_interrupt_pending = 1; // Ctrl-C before the script's first line is taken
    EXPECT_EQ(s.run(), ":?\n:");
    EXPECT_FALSE(s.app.files.script);
    EXPECT_TRUE(s.app.command.echo);
    EXPECT_EQ(s.app.buffer.last_line, 0);
    std::remove(name);
}

TEST(KeyboardInterrupt, AbandonsAGlobalCommandBeforeItChangesAnything) {
    Session s("^C g/./d\n=\n"); // pressed while the global command starts
    insert_lines(s.app.buffer, "x\ny\n");
    EXPECT_EQ(s.run(), "::2\n:");
    EXPECT_EQ(s.app.buffer.last_line, 2);
}

// Found by the command-loop fuzzer: in graphic mode (xa) three points, S,
// a click on a vertex (a drag starts), J refused with three points (they are
// cleared), then a tool key put the dragged vertex back at index -1.
TEST(FuzzFindings, ADragEndsWithThePointsThatBlockModeCleared) {
    const std::string input("0o\xbdlx 1=\nbcdefg\nxf0>^/[\nh+\nxa\n5\xa7"
                            "Ea1*\n\rs=\x00\rxM0xMM\xff\xff\xff\xff\xff"
                            "AMMM\b\x00\x00\x00MMMJ,0$",
                            68);
    Session s(input);
    s.app.shell.enabled = false;
    s.run();
    const GraphicModel& g = s.app.graphic;
    EXPECT_FALSE(g.drag);
    EXPECT_LE(g.pending.insert_index, g.pending.point_count);
}

} // namespace
