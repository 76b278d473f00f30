#include "platform/terminal_console.hpp"

#include "platform/shift_jis.hpp"

#include "interrupt.hpp"

#include <editline/readline.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <ctime>
#include <deque>
#include <langinfo.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

int64_t now_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000 + ts.tv_nsec / 1000000;
}

class TerminalConsole final : public ConsoleBackend {
  public:
    TerminalConsole() : to_terminal_("UTF-8", "CP932"), from_terminal_("CP932", "UTF-8") {
        // libedit edits multibyte text only in a UTF-8 locale; the terminal is
        // taken to be UTF-8 even when the environment does not say so.
        const char* locale = std::setlocale(LC_CTYPE, "");
        if (!locale || !std::strstr(nl_langinfo(CODESET), "UTF-8"))
            std::setlocale(LC_CTYPE, "C.UTF-8");
        tcgetattr(STDIN_FILENO, &cooked_);
        rl_catch_signals = 0;
        show_utf8_ = isatty(STDOUT_FILENO);
    }

    ~TerminalConsole() override { leave_key_mode(); }

    bool read_line(std::string& line, std::string_view prompt) override {
        leave_key_mode();
        pending_.clear();
        // The prompt is already on the screen; libedit draws it again over
        // itself so that it can redraw the line while editing.
        std::string shown = to_utf8(prompt);
        write_raw("\r");
        char* typed = readline(shown.c_str());
        check_interrupt_after_line();
        if (!typed) return false;
        if (*typed) add_history(typed);
        line.clear();
        from_utf8(typed, line);
        std::free(typed);
        return true;
    }

    int read_key() override {
        if (pending_.empty()) fill_pending(-1);
        if (pending_.empty()) return 0x1a;
        int key = pending_.front();
        pending_.pop_front();
        return key;
    }

    int poll_key() override {
        if (!key_waiting()) return 0;
        return read_key();
    }

    // Polled after every playback command: the terminal is asked at most
    // every few milliseconds. Asking reads nothing, so keys typed ahead of
    // the next prompt reach it.
    bool key_waiting() override {
        if (!pending_.empty()) return true;
        int64_t now = now_ms();
        if (now - last_poll_ms_ < 3) return false;
        last_poll_ms_ = now;
        enter_key_mode();
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        return ::poll(&fd, 1, 0) > 0;
    }

    void write(std::string_view bytes) override {
        if (!show_utf8_) {
            write_raw(bytes);
            return;
        }
        std::string text = held_ + std::string(bytes);
        held_.clear();
        // A lead byte at the end waits for its trail byte.
        size_t complete = 0;
        while (complete < text.size()) {
            size_t step = sjis_lead_byte(static_cast<unsigned char>(text[complete])) ? 2 : 1;
            if (complete + step > text.size()) break;
            complete += step;
        }
        held_ = text.substr(complete);
        write_raw(to_utf8(std::string_view(text).substr(0, complete)));
    }

    bool is_terminal() const override { return true; }

    void give_terminal() override { leave_key_mode(); }
    void take_terminal() override { tcgetattr(STDIN_FILENO, &cooked_); }

  private:
    void check_interrupt_after_line() {
        if (g_interrupt_pending) {
            write_raw("\n");
            check_interrupt();
        }
    }

    // A trail byte may be ASCII, so runs follow the lead bytes.
    std::string to_utf8(std::string_view sjis) {
        std::string out;
        for (size_t i = 0; i < sjis.size();) {
            size_t start = i;
            while (i < sjis.size() && static_cast<unsigned char>(sjis[i]) < 0x80) ++i;
            out.append(sjis.substr(start, i - start));
            start = i;
            while (i < sjis.size() && static_cast<unsigned char>(sjis[i]) >= 0x80)
                i += sjis_lead_byte(static_cast<unsigned char>(sjis[i])) ? 2 : 1;
            i = std::min(i, sjis.size());
            if (i > start) to_terminal_.convert(sjis.substr(start, i - start), out, "?");
        }
        return out;
    }

    void from_utf8(std::string_view utf8, std::string& out) {
        for (size_t i = 0; i < utf8.size();) {
            size_t start = i;
            while (i < utf8.size() && static_cast<unsigned char>(utf8[i]) < 0x80) ++i;
            out.append(utf8.substr(start, i - start));
            start = i;
            while (i < utf8.size() && static_cast<unsigned char>(utf8[i]) >= 0x80) ++i;
            if (i > start) from_terminal_.convert(utf8.substr(start, i - start), out, "?");
        }
    }

    void enter_key_mode() {
        if (key_mode_) return;
        termios raw = cooked_;
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
        key_mode_ = true;
    }

    void leave_key_mode() {
        if (!key_mode_) return;
        tcsetattr(STDIN_FILENO, TCSANOW, &cooked_);
        key_mode_ = false;
    }

    // Reads what the terminal has (waiting up to timeout_ms, -1 for ever) and
    // queues it as Shift-JIS key codes.
    void fill_pending(int timeout_ms) {
        enter_key_mode();
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        for (;;) {
            int ready = ::poll(&fd, 1, timeout_ms);
            if (ready < 0 && errno == EINTR) {
                check_interrupt();
                continue;
            }
            if (ready <= 0) return;
            break;
        }
        char bytes[64];
        ssize_t got = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (got < 0 && errno == EINTR) check_interrupt();
        if (got <= 0) return;
        std::string keys;
        from_utf8(std::string_view(bytes, static_cast<size_t>(got)), keys);
        for (unsigned char c : keys) pending_.push_back(c);
    }

    void write_raw(std::string_view bytes) {
        while (!bytes.empty()) {
            ssize_t written = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR) continue;
                return;
            }
            bytes.remove_prefix(static_cast<size_t>(written));
        }
    }

    Transcoder to_terminal_;
    Transcoder from_terminal_;
    termios cooked_{};
    bool key_mode_ = false;
    bool show_utf8_ = true;
    std::string held_; // a lead byte waiting for its trail byte
    std::deque<int> pending_;
    int64_t last_poll_ms_ = 0;
};

} // namespace

std::unique_ptr<ConsoleBackend> make_terminal_console() {
    return std::make_unique<TerminalConsole>();
}
