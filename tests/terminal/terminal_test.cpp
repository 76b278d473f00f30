// The real program at a terminal: a pseudo-terminal, with a small parent in
// its session standing in for a job-control shell, so that Ctrl-Z can stop it.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// "終了してもいいですか？(y/n) " as a UTF-8 terminal shows it, and as Shift-JIS.
const std::string quit_question_utf8 =
    "\xe7\xb5\x82\xe4\xba\x86\xe3\x81\x97\xe3\x81\xa6\xe3\x82\x82\xe3\x81\x84\xe3\x81\x84\xe3\x81"
    "\xa7\xe3\x81\x99\xe3\x81\x8b\xef\xbc\x9f(y/n) ";
const std::string quit_question_sjis =
    "\x8f\x49\x97\xb9\x82\xb5\x82\xc4\x82\xe0\x82\xa2\x82\xa2\x82\xc5\x82\xb7\x82\xa9\x81\x48"
    "(y/n) ";

class TerminalSession {
  public:
    // movra with args in a fresh folder, with LANG set to locale.
    TerminalSession(const std::string& locale, std::vector<std::string> args = {}) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = fs::temp_directory_path() / ("movra_terminal_" + std::string(test->name()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        args.insert(args.begin(), MOVRA_BINARY);
        env_ = {"PATH=/usr/bin:/bin", "TERM=xterm", "HOME=" + folder_.string(), "LANG=" + locale};
        args_ = std::move(args);
    }

    // The prompt once libedit has drawn it again and taken the terminal: a
    // key typed before that meets the terminal's own line editing.
    bool wait_for_prompt() {
        if (!wait_for("\r:")) return false;
        for (int i = 0; i < 500; ++i) {
            if (!(settings().c_lflag & ICANON)) return true;
            std::this_thread::sleep_for(10ms);
        }
        ADD_FAILURE() << "the terminal stays canonical";
        return false;
    }

    ~TerminalSession() {
        if (program_ > 0) kill(program_, SIGKILL);
        if (parent_ > 0) waitpid(parent_, nullptr, 0);
        if (master_ >= 0) close(master_);
        fs::remove_all(folder_);
    }

    const fs::path& folder() const { return folder_; }

    void add_env(std::string variable) { env_.push_back(std::move(variable)); }

    // Waits until graphic mode reads single keys: the terminal is cooked but
    // for canonical input and echo (libedit's modes clear IEXTEN too).
    bool wait_for_key_mode() {
        for (int i = 0; i < 500; ++i) {
            tcflag_t lflag = settings().c_lflag;
            if ((lflag & IEXTEN) && !(lflag & (ICANON | ECHO))) return true;
            std::this_thread::sleep_for(10ms);
        }
        ADD_FAILURE() << "the terminal never reads single keys";
        return false;
    }

    void signal(int number) { kill(program_, number); }

    void start() {
        int pid_pipe[2];
        ASSERT_EQ(pipe(pid_pipe), 0);
        parent_ = forkpty(&master_, nullptr, nullptr, nullptr);
        ASSERT_GE(parent_, 0);
        if (parent_ == 0) run_parent(pid_pipe[1]);
        close(pid_pipe[1]);
        ASSERT_EQ(read(pid_pipe[0], &program_, sizeof program_),
                  static_cast<ssize_t>(sizeof program_));
        close(pid_pipe[0]);
    }

    void type(std::string_view bytes) {
        ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Waits until the output after the last match holds text; everything up
    // to and including it is then behind.
    bool wait_for(std::string_view text) {
        auto deadline = std::chrono::steady_clock::now() + 5s;
        for (;;) {
            size_t at = output_.find(text, seen_);
            if (at != std::string::npos) {
                seen_ = at + text.size();
                return true;
            }
            if (std::chrono::steady_clock::now() > deadline || (!read_some(100) && ended_)) {
                ADD_FAILURE() << "no \"" << text << "\" in the output after:\n"
                              << output_.substr(seen_);
                return false;
            }
        }
    }

    const std::string& output() {
        while (read_some(50)) {
        }
        return output_;
    }

    termios settings() const {
        termios t{};
        tcgetattr(master_, &t); // the master answers with the terminal's settings
        return t;
    }

    // The program's state letter from /proc ('T' when stopped).
    char state() const {
        std::ifstream stat("/proc/" + std::to_string(program_) + "/stat");
        std::string all((std::istreambuf_iterator<char>(stat)), {});
        size_t paren = all.rfind(')');
        return paren == std::string::npos || paren + 2 >= all.size() ? '?' : all[paren + 2];
    }

    bool wait_state(bool stopped) {
        for (int i = 0; i < 500; ++i) {
            if ((state() == 'T') == stopped) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    void resume() { kill(program_, SIGCONT); }

    // The exit code, or -1 when the program does not end within 5 seconds.
    int exit_code() {
        for (int i = 0; i < 500; ++i) {
            read_some(0);
            int status = 0;
            if (waitpid(parent_, &status, WNOHANG) == parent_) {
                parent_ = program_ = 0;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            std::this_thread::sleep_for(10ms);
        }
        return -1;
    }

    std::string file(const std::string& name) const {
        std::ifstream in(folder_ / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

  private:
    // In the terminal's session: starts the program as the foreground job
    // and waits for it, as a shell would.
    [[noreturn]] void run_parent(int pid_out) {
        pid_t program = fork();
        if (program == 0) {
            setpgid(0, 0);
            std::signal(SIGTTOU, SIG_IGN);
            tcsetpgrp(STDIN_FILENO, getpid());
            std::signal(SIGTTOU, SIG_DFL);
            if (chdir(folder_.c_str()) != 0) _exit(126);
            std::vector<char*> argv, envp;
            for (std::string& a : args_) argv.push_back(a.data());
            for (std::string& e : env_) envp.push_back(e.data());
            argv.push_back(nullptr);
            envp.push_back(nullptr);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        setpgid(program, program);
        if (write(pid_out, &program, sizeof program) != sizeof program) _exit(125);
        int status = 0;
        while (waitpid(program, &status, 0) < 0 && errno == EINTR) {
        }
        _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 124);
    }

    bool read_some(int timeout_ms) {
        pollfd fd{master_, POLLIN, 0};
        if (poll(&fd, 1, timeout_ms) <= 0) return false;
        char bytes[4096];
        ssize_t got = read(master_, bytes, sizeof bytes);
        ended_ = got <= 0;
        if (ended_) return false;
        output_.append(bytes, static_cast<size_t>(got));
        return true;
    }

    fs::path folder_;
    std::vector<std::string> args_, env_;
    pid_t parent_ = 0, program_ = 0;
    int master_ = -1;
    bool ended_ = false; // the program has closed the terminal
    std::string output_;
    size_t seen_ = 0;
};

TEST(TerminalEnd, CtrlDAtThePromptIsTheQuitCommand) {
    TerminalSession s("C.UTF-8");
    s.start();
    ASSERT_TRUE(s.wait_for_prompt());
    s.type("a\rkept\r.\r");
    ASSERT_TRUE(s.wait_for_prompt());
    s.type("\x04");
    ASSERT_TRUE(s.wait_for(quit_question_utf8));
    s.type("n");
    s.type("=\r");
    ASSERT_TRUE(s.wait_for("1"));
    ASSERT_TRUE(s.wait_for_prompt());
    s.type("\x04");
    ASSERT_TRUE(s.wait_for(quit_question_utf8));
    s.type("y");
    EXPECT_EQ(s.exit_code(), 0);
}

TEST(TerminalEnd, CtrlDEndsAnUnmodifiedSessionAtOnce) {
    TerminalSession s("C.UTF-8");
    s.start();
    ASSERT_TRUE(s.wait_for_prompt());
    s.type("\x04");
    EXPECT_EQ(s.exit_code(), 0);
    EXPECT_EQ(s.output().find("(y/n)"), std::string::npos);
}

TEST(TerminalSuspend, CtrlZStopsWithTheTerminalAsFoundAndResumesTheLine) {
    TerminalSession s("C.UTF-8");
    s.start(); // a new pseudo-terminal is cooked: canonical, echoing, with signals
    ASSERT_TRUE(s.wait_for_prompt());
    s.type("a");
    ASSERT_TRUE(s.wait_for("a"));
    s.type("\x1a");
    ASSERT_TRUE(s.wait_state(true));
    const tcflag_t cooked = ICANON | ECHO | ISIG;
    EXPECT_EQ(s.settings().c_lflag & cooked, cooked);
    s.resume();
    ASSERT_TRUE(s.wait_state(false));
    ASSERT_TRUE(s.wait_for(":a")); // the line drawn again
    EXPECT_FALSE(s.settings().c_lflag & ICANON);
    s.type("\rnew line\r.\r=\r");
    EXPECT_TRUE(s.wait_for("1"));
}

TEST(TerminalInterrupt, CtrlCInABlockedOpenAnswersAndTheNextCommandRuns) {
    TerminalSession s("C.UTF-8");
    ASSERT_EQ(mkfifo((s.folder() / "fifo").c_str(), 0600), 0);
    s.start();
    ASSERT_TRUE(s.wait_for_prompt());
    s.type("r fifo\r");
    ASSERT_TRUE(s.wait_for("\"fifo\" "));
    std::this_thread::sleep_for(200ms); // the open is waiting for a writer
    s.type("\x03");
    ASSERT_TRUE(s.wait_for("?"));
    s.type("a\rafter\r.\r=\r");
    EXPECT_TRUE(s.wait_for("1"));
}

TEST(TerminalTyping, OtherLocalesPassTheBytesThrough) {
    TerminalSession s("C");
    s.start();
    ASSERT_TRUE(s.wait_for(":"));
    s.type("a\r\x82\xa0ok\xe9\r.\rw out.npc\r");
    ASSERT_TRUE(s.wait_for("\"out.npc\" 1 lines"));
    EXPECT_EQ(s.file("out.npc"), "\x82\xa0ok\xe9\r\n");
    s.type("a\rmore\r.\r\x04");
    EXPECT_TRUE(s.wait_for(quit_question_sjis)); // shown as it is
}

TEST(TerminalTyping, AtAUtf8TerminalWhatShiftJisCannotHoldRingsOnceAndIsDropped) {
    TerminalSession s("C.UTF-8");
    s.start();
    ASSERT_TRUE(s.wait_for_prompt());
    // あ, an emoji, then two bytes that are not UTF-8.
    s.type("a\rok\xe3\x81\x82\xf0\x9f\x98\x80\x82\xa0!\r.\rw out.npc\r");
    ASSERT_TRUE(s.wait_for("\"out.npc\" 1 lines"));
    EXPECT_EQ(s.file("out.npc"), "ok\x82\xa0!\r\n");
    const std::string& all = s.output();
    EXPECT_EQ(std::count(all.begin(), all.end(), '\a'), 3);
}

// Where a signal finds the program: at libedit's prompt, or in graphic mode
// (headless, reading the terminal's keys one at a time).
enum class Place { prompt, graphic_mode };

// Starts the session and goes there with a line added.
void start_at(TerminalSession& s, Place place) {
    if (place == Place::graphic_mode) s.add_env("MOVRA_DISPLAY=headless");
    s.start();
    ASSERT_TRUE(s.wait_for_prompt());
    // The line count answers only once the line is in: libedit's redraw of
    // the prompt while typing must not pass for the prompt after ".".
    s.type("a\rkept\r.\r.=\r");
    ASSERT_TRUE(s.wait_for("\r\n1\r\n"));
    ASSERT_TRUE(s.wait_for_prompt());
    if (place == Place::graphic_mode) {
        s.type("xa\r");
        ASSERT_TRUE(s.wait_for_key_mode());
    }
}

struct EndingSignal {
    int number;
    const char* name;
    Place place;
};

void PrintTo(Place place, std::ostream* out) {
    *out << (place == Place::prompt ? "at the prompt" : "in graphic mode");
}

void PrintTo(const EndingSignal& ending, std::ostream* out) {
    *out << ending.name << ' ';
    PrintTo(ending.place, out);
}

class TerminalEndingSignal : public ::testing::TestWithParam<EndingSignal> {};

TEST_P(TerminalEndingSignal, LeavesTheTerminalAsFoundAndTheBufferSaved) {
    TerminalSession s("C.UTF-8");
    start_at(s, GetParam().place);
    ASSERT_FALSE(s.settings().c_lflag & ICANON);
    s.signal(GetParam().number);
    EXPECT_EQ(s.exit_code(), 124); // ended by the signal
    const tcflag_t cooked = ICANON | ECHO | ISIG | IEXTEN;
    EXPECT_EQ(s.settings().c_lflag & cooked, cooked);
    EXPECT_EQ(s.file("movra.hup"), "kept\r\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminalEndingSignal,
                         ::testing::Values(EndingSignal{SIGTERM, "Term", Place::prompt},
                                           EndingSignal{SIGHUP, "Hup", Place::prompt},
                                           EndingSignal{SIGTERM, "Term", Place::graphic_mode},
                                           EndingSignal{SIGHUP, "Hup", Place::graphic_mode},
                                           EndingSignal{SIGABRT, "Abrt", Place::prompt}),
                         [](const ::testing::TestParamInfo<EndingSignal>& p) {
                             return std::string(p.param.name) + (p.param.place == Place::prompt
                                                                     ? "AtThePrompt"
                                                                     : "InGraphicMode");
                         });

class TerminalQuitKey : public ::testing::TestWithParam<Place> {};

// Ctrl-\ (SIGQUIT) would end the program at once with the buffer lost.
TEST_P(TerminalQuitKey, IsIgnored) {
    TerminalSession s("C.UTF-8");
    start_at(s, GetParam());
    s.type("\x1c");
    s.signal(SIGQUIT);
    if (GetParam() == Place::graphic_mode) {
        s.type("\x03"); // back to the prompt
        ASSERT_TRUE(s.wait_for_prompt());
    }
    s.type("w out.npc\r");
    ASSERT_TRUE(s.wait_for("\"out.npc\" 1 lines"));
    EXPECT_EQ(s.file("out.npc"), "kept\r\n");
    for (const fs::directory_entry& entry : fs::directory_iterator(s.folder()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".movra-")) << entry.path();
}

INSTANTIATE_TEST_SUITE_P(Places, TerminalQuitKey,
                         ::testing::Values(Place::prompt, Place::graphic_mode),
                         [](const ::testing::TestParamInfo<Place>& p) {
                             return p.param == Place::prompt ? "AtThePrompt" : "InGraphicMode";
                         });

} // namespace
