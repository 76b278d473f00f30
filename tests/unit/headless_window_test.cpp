/*
 * Feeds scripted keys, clicks and pointer moves to a window without a display and checks what the
 * key calls make of them. Event text becomes ScriptEvent values through parse_events; the fixtures
 * give make_headless_window such events, a file named in MOVRA_EVENTS or bytes in a pipe, and the
 * tests read the outcome with key_wait, key_peek, key_peek_live and read_pointer. Events are taken
 * as these calls ask for them, so the order of calls in a test is part of what it checks. When the
 * input runs out the window makes up answers of its own, up to a limit that ends the program.
 */
#include "app/app.hpp"
#include "platform/headless_window.hpp"
#include "platform/window_open.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER
#endif
#endif

namespace {

using Kind = ScriptEvent::Kind;

// For texts meant to be free of errors. The message after << is evaluated just when the check
// fails, so errors.front() is not reached on an empty list.
std::vector<ScriptEvent> parse(std::string_view text) {
    std::vector<std::string> errors;
    std::vector<ScriptEvent> events = parse_events(text, errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return events;
}

TEST(HeadlessEvents, ParsesEveryKind) {
    // Eleven lines give nine events: the comment and the blank line yield nothing, and the
    // carriage return after "key a" is not part of the key.
    std::vector<ScriptEvent> events = parse("# a comment\n"
                                            "\n"
                                            "key a\r\n"
                                            "key f3\n"
                                            "move 10 20\n"
                                            "click 1 2\n"
                                            "rclick 3 4\n"
                                            "press 5 6\n"
                                            "release 7 8\n"
                                            "idle 12\n"
                                            "snap first shot\n");
    ASSERT_EQ(events.size(), 9u);
    EXPECT_EQ(events[0].kind, Kind::key);
    EXPECT_EQ(events[0].key.bytes, "a");
    EXPECT_EQ(events[1].key.table_key, 3);
    EXPECT_EQ(events[2].kind, Kind::move);
    EXPECT_EQ(events[2].x, 10);
    EXPECT_EQ(events[2].y, 20);
    EXPECT_EQ(events[3].kind, Kind::click);
    EXPECT_EQ(events[4].kind, Kind::rclick);
    EXPECT_EQ(events[5].kind, Kind::press);
    EXPECT_EQ(events[6].kind, Kind::release);
    EXPECT_EQ(events[7].kind, Kind::idle);
    EXPECT_EQ(events[7].count, 12);
    EXPECT_EQ(events[8].kind, Kind::snap);
    EXPECT_EQ(events[8].name, "first shot");
}

// The count carries the direction, 1 for up and -1 for down, and at tells whether a point was
// given. A point off the screen is brought to its edge, so y -4 becomes 0. One coordinate or three
// are errors, as is a missing direction.
TEST(HeadlessEvents, WheelTurnsUpOrDownWhereThePointerIsOrAtAPoint) {
    std::vector<ScriptEvent> events = parse("wheel up\nwheel down 30 -4\n");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, Kind::wheel);
    EXPECT_EQ(events[0].count, 1);
    EXPECT_FALSE(events[0].at);
    EXPECT_EQ(events[1].count, -1);
    EXPECT_TRUE(events[1].at);
    EXPECT_EQ(events[1].x, 30);
    EXPECT_EQ(events[1].y, 0);
    std::vector<std::string> errors;
    parse_events("wheel\nwheel left\nwheel up 1\nwheel down 1 2 3\n", errors);
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0], "line 1: wheel needs up or down");
    EXPECT_EQ(errors[1], "line 2: wheel needs up or down");
    EXPECT_EQ(errors[2], "line 3: wheel needs up or down, then X Y or nothing");
}

// The UTF-8 bytes e3 81 82 become the Shift-JIS pair 82 a0, and spaces inside the text stay. The
// long text has 1048576 bytes: the 65536 allowed for a line of an events file do not bound a text
// given to parse_events directly.
TEST(HeadlessEvents, TextIsKeptOnceAsShiftJis) {
    std::vector<ScriptEvent> events = parse("text a b\xe3\x81\x82\n"); // "a bあ"
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, Kind::text);
    EXPECT_EQ(events[0].name, "a b\x82\xa0");
    std::string megabyte(1 << 20, 'x');
    events = parse("text " + megabyte + "\ntext\n");
    ASSERT_EQ(events.size(), 1u); // an empty text gives nothing
    EXPECT_EQ(events[0].name, megabyte);
}

TEST(HeadlessEvents, CoordinatesStayOnTheScreen) {
    std::vector<ScriptEvent> events = parse("move -5 900\n");
    EXPECT_EQ(events[0].x, 0);
    EXPECT_EQ(events[0].y, 399);
}

TEST(HeadlessEvents, ReportsBadLinesByNumber) {
    std::vector<std::string> errors;
    std::vector<ScriptEvent> events = parse_events(
        "key a\nkey nosuch\nmove 1\nidle -1\nwiggle\nsnap\nclick 1 2 3\nkey b\n", errors);
    EXPECT_EQ(events.size(), 2u);
    ASSERT_EQ(errors.size(), 6u);
    EXPECT_EQ(errors[0], "line 2: unknown key 'nosuch'");
    EXPECT_EQ(errors[1], "line 3: move needs X Y");
    EXPECT_EQ(errors[3], "line 5: unknown event 'wiggle'");
}

// An app whose console reads from a pipe holding console_bytes.
class HeadlessTest : public ::testing::Test {
  protected:
    // An empty console by default: a read meets the end of input at once instead of waiting for a
    // terminal.
    void SetUp() override { use_console(""); }

    void use_console(std::string_view console_bytes) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        // Nothing reads the pipe yet, so the bytes have to fit in its own buffer or this write
        // would block.
        ASSERT_EQ(write(fds[1], console_bytes.data(), console_bytes.size()),
                  static_cast<ssize_t>(console_bytes.size()));
        // With the writing end left open, a reader would wait for more after the last byte and not
        // see the end of input.
        close(fds[1]);
        int out = open("/dev/null", O_WRONLY);
        app.platform.console.backend = make_stream_console(fds[0], out);
    }

    void script(std::string_view events) {
        app.platform.window = make_headless_window(app.platform, parse(events));
        app.platform.keyboard.mouse_mode = 2;
    }

    // googletest builds a new fixture for each test, so no pending key or pointer position carries
    // over from one to the next.
    App app;
};

TEST_F(HeadlessTest, TextGivesOneKeyPerByteInTurnWithTheOtherEvents) {
    script("text ab\nmove 7 8\ntext \xe3\x81\x82\nkey c\n");
    EXPECT_EQ(key_wait(app.platform), 'a');
    EXPECT_EQ(key_peek(app.platform), 'b');
    EXPECT_EQ(key_wait(app.platform), 'b');
    // To find its next key this peek passes over the move, so the pointer already reads 7 while
    // the first byte of the character is still pending.
    EXPECT_EQ(key_peek(app.platform), 0x82);
    int16_t x = 0, y = 0;
    app.platform.window->read_pointer(x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(key_wait(app.platform), 0x82);
    EXPECT_EQ(key_wait(app.platform), 0xa0);
    EXPECT_EQ(key_wait(app.platform), 'c');
}

TEST_F(HeadlessTest, AnEventsFileThatCannotBeReadIsReported) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "movra_events_folder";
    std::filesystem::create_directories(dir);
    // The folder exists but cannot be read as a file, and the other path does not exist; both get
    // the same message.
    for (const std::filesystem::path& path : {dir, dir / "missing"}) {
        setenv("MOVRA_EVENTS", path.c_str(), 1);
        ::testing::internal::CaptureStderr();
        // Called without events, this takes the file's name from MOVRA_EVENTS and tries it at
        // once: the message is out before a key is asked for.
        app.platform.window = make_headless_window(app.platform);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "movra: cannot read MOVRA_EVENTS file " + path.string() + "\n");
    }
    unsetenv("MOVRA_EVENTS");
    std::filesystem::remove_all(dir);
}

TEST_F(HeadlessTest, PeekKeepsTheKeyPending) {
    script("key a\nkey b\n");
    EXPECT_EQ(key_peek(app.platform), 'a');
    // The second peek answers from the key the first one fetched and does not go on to b; the wait
    // is what takes it.
    EXPECT_EQ(key_peek(app.platform), 'a');
    EXPECT_EQ(key_wait(app.platform), 'a');
    EXPECT_EQ(key_peek(app.platform), 'b');
    EXPECT_EQ(key_wait(app.platform), 'b');
}

TEST_F(HeadlessTest, PollAppliesPointerEventsUpToTheKey) {
    script("move 10 20\npress 30 40\nmove 50 60\nkey x\nmove 70 80\n");
    int16_t x = 0, y = 0;
    EXPECT_EQ(key_peek(app.platform), 13); // the press counts as a click
    EXPECT_EQ(key_wait(app.platform), 13);
    EXPECT_EQ(key_peek(app.platform), 'x');
    // The 1 is the button still down, since the press had no release. The peek that found x
    // applied the move before it and stopped there, so 70 80 has no effect yet.
    EXPECT_EQ(app.platform.window->read_pointer(x, y), 1);
    EXPECT_EQ(x, 50);
    EXPECT_EQ(y, 60);
    EXPECT_EQ(key_wait(app.platform), 'x');
    app.platform.window->read_pointer(x, y); // reading does not take events
    EXPECT_EQ(x, 50);
}

TEST_F(HeadlessTest, ClicksReadOnceAsReturnAndBackspace) {
    script("click 100 110\nrclick 120 130\nkey z\n");
    int16_t x = 0, y = 0;
    EXPECT_EQ(key_peek(app.platform), 13);
    // A pending click holds back the events after it: until its 13 is taken, the pointer stays at
    // 100 and the right click at 120 waits.
    app.platform.window->read_pointer(x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(key_wait(app.platform), 13);
    EXPECT_EQ(key_peek(app.platform), 8);
    EXPECT_EQ(key_wait(app.platform), 8);
    EXPECT_EQ(key_peek(app.platform), 'z');
}

TEST_F(HeadlessTest, ClicksAreNotKeysInMouseModeZero) {
    script("click 100 110\nkey z\n");
    // Comes after script(), which sets mode 2. The click still uses up one poll, answered with 0,
    // and z follows at the next.
    app.platform.keyboard.mouse_mode = 0;
    EXPECT_EQ(key_peek(app.platform), 0);
    EXPECT_EQ(key_peek(app.platform), 'z');
}

TEST_F(HeadlessTest, IdleMakesPollsFindNothing) {
    script("key a\nidle 3\nkey b\n");
    EXPECT_EQ(key_wait(app.platform), 'a');
    // idle 3 is worth three empty polls, counted down one by one; the fourth poll reaches b.
    for (int poll = 0; poll < 3; ++poll) EXPECT_EQ(key_peek(app.platform), 0) << poll;
    EXPECT_EQ(key_peek(app.platform), 'b');
}

TEST_F(HeadlessTest, WaitsSkipIdleAndLeaveClicksToThePolls) {
    script("idle 5\nclick 1 1\nkey a\n");
    // This wait drops the five idle polls and goes past the click to a. The click is not lost: the
    // next poll returns its 13.
    EXPECT_EQ(key_wait(app.platform), 'a');
    EXPECT_EQ(key_peek(app.platform), 13);
}

TEST_F(HeadlessTest, PlaybackPollsSeeNoScriptedInput) {
    script("key a\n");
    // The live poll takes nothing from the script, so a is still there for the key_peek that
    // follows.
    EXPECT_EQ(key_peek_live(app.platform), 0);
    EXPECT_EQ(key_peek(app.platform), 'a');
    EXPECT_EQ(key_peek_live(app.platform), 'a'); // a pending key still stops it
}

TEST_F(HeadlessTest, TableKeysFollowTheTableInForce) {
    script("key up\nkey del\nkey f1\nkey up\n");
    // With no table set, up and del have codes of their own, 0x1e and 0x7f.
    EXPECT_EQ(key_wait(app.platform), 0x1e);
    EXPECT_EQ(key_wait(app.platform), 0x7f);
    KeyTable table{};
    table[0] = 0x1b; // f1 = ESC A
    table[1] = 'A';
    // The up key's text starts at byte 344. The rest of the table is zero, and a zero gives no
    // key: after the two bytes of f1 the next wait goes straight to u.
    table[320 + 6 * 4] = 'u'; // up
    window_key_table(app.platform, &table);
    EXPECT_EQ(key_peek(app.platform), 0x1b);
    EXPECT_EQ(key_wait(app.platform), 0x1b);
    EXPECT_EQ(key_peek(app.platform), 'A');
    EXPECT_EQ(key_wait(app.platform), 'A');
    EXPECT_EQ(key_wait(app.platform), 'u');
}

TEST_F(HeadlessTest, ExhaustedInputAnswersEscCtrlCBackspace) {
    script("key a\nmove 5 5\n");
    EXPECT_EQ(key_wait(app.platform), 'a');
    EXPECT_EQ(key_peek(app.platform), 0); // this poll still had an event to apply
    // A peek does not move the made-up answers on, so the wait after it gets the same ESC. The
    // waits then go through Ctrl-C and backspace and start again at ESC.
    EXPECT_EQ(key_peek(app.platform), 0x1b);
    EXPECT_EQ(key_wait(app.platform), 0x1b);
    EXPECT_EQ(key_wait(app.platform), 0x03);
    EXPECT_EQ(key_wait(app.platform), 0x08);
    EXPECT_EQ(key_wait(app.platform), 0x1b);
}

TEST_F(HeadlessTest, ConsoleBytesAreTheKeysWithoutEvents) {
    // Replaces the empty pipe from SetUp. MOVRA_EVENTS must be unset here, because the call below
    // looks there for an events file.
    use_console("qr");
    app.platform.window = make_headless_window(app.platform);
    EXPECT_EQ(key_peek(app.platform), 'q');
    EXPECT_EQ(key_wait(app.platform), 'q');
    EXPECT_EQ(key_wait(app.platform), 'r');
    // With q and r read the pipe is at its end, and the same made-up answers begin as after a
    // script.
    EXPECT_EQ(key_wait(app.platform), 0x1b);
    EXPECT_EQ(key_peek(app.platform), 0x03);
    EXPECT_EQ(key_peek_live(app.platform), 0x03);
}

TEST_F(HeadlessTest, EndsTheProgramAfterAThousandAnswers) {
    script("");
    std::string answers;
    // The script is empty, so the first wait is already a made-up answer, and the loop uses up the
    // whole allowance.
    for (int answer = 0; answer < exhausted_answer_limit; ++answer)
        answers += static_cast<char>(key_wait(app.platform));
    EXPECT_EQ(answers.substr(0, 6), "\x1b\x03\x08\x1b\x03\x08");
    testing::internal::CaptureStderr();
    // The program's end arrives as a ProgramExit exception, so it can be caught here and its code
    // compared. A wait that returned would run into the failure on the next line.
    try {
        key_wait(app.platform);
        ADD_FAILURE() << "a thousand and first answer";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.code, 3);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "movra: scripted input exhausted\n");
}

TEST_F(HeadlessTest, SnapWritesThePictureAsShown) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "movra_headless_snap";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    setenv("MOVRA_SNAPSHOT_DIR", dir.c_str(), 1);
    script("snap one\nkey a\n");
    // The folder is looked up while script() makes the window, so the variable can go before the
    // picture is written.
    unsetenv("MOVRA_SNAPSHOT_DIR");
    // Making the window takes no events; the peek that finds a passes the snap on its way and
    // writes the file.
    EXPECT_FALSE(std::filesystem::exists(dir / "one.png"));
    EXPECT_EQ(key_peek(app.platform), 'a');
    EXPECT_TRUE(std::filesystem::exists(dir / "one.png"));
    std::filesystem::remove_all(dir);
}

} // namespace

// MOVRA_EVENTS files read as a stream. A reader that took a file whole would
// hang on a FIFO or fill the memory from /dev/zero: the alarm and, outside
// the address sanitizer (which needs its own room), the memory limit make
// such a reader fail here instead.
class EventFileTest : public HeadlessTest {
  protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        // By default the alarm's signal kills the whole test program, which is how a reader that
        // hangs shows up after 20 seconds.
        alarm(20);
        getrlimit(RLIMIT_AS, &memory_);
#ifndef UNDER_ADDRESS_SANITIZER
        rlimit limited = memory_;
        // Lowers the soft limit alone, to 2147483648 bytes. The hard limit stays, so TearDown can
        // raise the soft one again without privileges.
        limited.rlim_cur = 2ul << 30;
        setrlimit(RLIMIT_AS, &limited);
#endif
        // Named after the test, so that tests run side by side do not share files. What an
        // interrupted run left behind goes first, since mkfifo fails on a path that exists.
        folder_ = std::filesystem::temp_directory_path() /
                  ("movra_events_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }

    // The variable, the memory limit and the alarm belong to the process, not to the fixture, and
    // would otherwise reach later tests. googletest runs this after a failed ASSERT too.
    void TearDown() override {
        unsetenv("MOVRA_EVENTS");
        setrlimit(RLIMIT_AS, &memory_);
        alarm(0);
        std::filesystem::remove_all(folder_);
    }

    std::string path(const char* name) const {
        return (folder_ / name).string();
    }

    void write_file(const char* name, const std::string& text) const {
        // The temporary stream is closed at the end of the statement, so the text is in the file
        // before open_events is called.
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }

    // The path stays in the environment until TearDown. Lines are read as keys are asked for,
    // after this call has returned.
    void open_events(const std::string& events_path) {
        setenv("MOVRA_EVENTS", events_path.c_str(), 1);
        app.platform.window = make_headless_window(app.platform);
        app.platform.keyboard.mouse_mode = 2;
    }

    std::filesystem::path folder_;
    rlimit memory_{};
};

TEST_F(EventFileTest, BadLinesAreReportedByNumberAndTheOthersTaken) {
    write_file("events", "key a\r\nwiggle\n\n# note\nkey b");
    open_events(path("events"));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(key_wait(app.platform), 'a');
    EXPECT_EQ(key_wait(app.platform), 'b');
    EXPECT_EQ(key_wait(app.platform), 0x1b);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "movra: " + path("events") + ": line 2: unknown event 'wiggle'\n");
}

TEST_F(EventFileTest, AnOverlongLineEndsTheEvents) {
    write_file("events", "key a\nkey " + std::string(event_line_limit, 'x') + "\nkey b\n");
    open_events(path("events"));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(key_wait(app.platform), 'a');
    EXPECT_EQ(key_wait(app.platform), 0x1b);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "movra: " + path("events") +
                  ": line 2: longer than 65536 bytes; the events end here\n");
}

TEST_F(EventFileTest, AnEndlessFileEndsTheEventsAtItsFirstLine) {
    // Endless zeros without a line end, so the length limit is what stops the reading; the usual
    // answers follow.
    open_events("/dev/zero");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(key_wait(app.platform), 0x1b);
    EXPECT_EQ(key_wait(app.platform), 0x03);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "movra: /dev/zero: line 1: longer than 65536 bytes; the events end here\n");
}

TEST_F(EventFileTest, AFifoWithoutAWriterHasNoEvents) {
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    // Opening a FIFO for reading normally waits for a writer. Here the call has to return, and a
    // missing writer counts as the end of the events.
    open_events(path("fifo"));
    EXPECT_EQ(key_wait(app.platform), 0x1b);
}

// Each event is taken as it comes, while the writer is still there.
TEST_F(EventFileTest, AFifoGivesEachEventWhenItIsWritten) {
    ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
    // On Linux, opening a FIFO both ways does not wait for the other side, and while this
    // descriptor is open the reader meets no end of input.
    int writer = open(path("fifo").c_str(), O_RDWR);
    ASSERT_GE(writer, 0);
    open_events(path("fifo"));
    for (char key : {'a', 'b'}) {
        const std::string line = std::string("key ") + key + "\n";
        // The wait has to answer after this single line. A reader that held out for a full buffer
        // or the end of the file would hang, as b is written after a has come back.
        ASSERT_EQ(write(writer, line.data(), line.size()), static_cast<ssize_t>(line.size()));
        EXPECT_EQ(key_wait(app.platform), key);
    }
    // The last writer goes, which the reader sees as the end of the file, and the made-up ESC
    // follows.
    close(writer);
    EXPECT_EQ(key_wait(app.platform), 0x1b);
}
