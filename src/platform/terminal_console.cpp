#include "platform/terminal_console.hpp"

#include "core/interrupt.hpp"
#include "platform/shift_jis.hpp"
#include "platform/terminal_libedit.hpp"
#include "platform/terminal_suspend.hpp"
#include "platform/utf8_decoder.hpp"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstring>
#include <ctime>
#include <deque>
#include <editline/readline.h>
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

// How the terminal shows and sends characters beyond ASCII: as UTF-8, which
// is turned into Shift-JIS and back, or, in any other locale, as the bytes
// themselves (a Shift-JIS terminal).
enum class TerminalCoding { utf8, as_is };

TerminalCoding coding_of_locale() {
    const char* locale = std::setlocale(LC_CTYPE, "");
    if (locale && std::strstr(nl_langinfo(CODESET), "UTF-8")) return TerminalCoding::utf8;
    // Nothing else reads the locale: bytes are bytes.
    std::setlocale(LC_CTYPE, "C");
    return TerminalCoding::as_is;
}

constexpr int ctrl_d = 4;

class TerminalConsole;
TerminalConsole* g_editing_console = nullptr; // the console libedit reads through

class TerminalConsole final : public ConsoleBackend {
  public:
    TerminalConsole()
        : coding_(coding_of_locale()), to_terminal_("UTF-8", "CP932"),
          from_terminal_("CP932", "UTF-8") {
        tcgetattr(STDIN_FILENO, &cooked_);
        install_suspend_handlers(cooked_);
        if (coding_ == TerminalCoding::utf8) editor_ = libedit();
        if (editor_) {
            *editor_->catch_signals = 0;
            g_editing_console = this;
            *editor_->getc_function = [](FILE*) {
                return g_editing_console->next_typed_character();
            };
        }
        show_utf8_ = coding_ == TerminalCoding::utf8 && isatty(STDOUT_FILENO);
    }

    ~TerminalConsole() override {
        leave_key_mode();
        g_editing_console = nullptr;
    }

    bool read_line(std::string& line, std::string_view prompt) override {
        leave_key_mode();
        pending_.clear();
        line.clear();
        bool read = editor_ ? edit_line(line, prompt) : typed_line(line);
        end_typed_ = !read && !input_ended_;
        if (end_typed_) write_raw("\n"); // what follows starts on a line of its own
        return read;
    }

    bool end_was_typed() const override { return end_typed_; }

    int read_key() override {
        while (pending_.empty())
            if (!fill_pending(-1)) return 0x1a;
        return take_pending();
    }

    int poll_key() override {
        if (!key_waiting()) return 0;
        if (pending_.empty()) fill_pending(0);
        return pending_.empty() ? 0 : take_pending();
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

    void give_terminal() override {
        leave_key_mode();
        terminal_in_use(TerminalUse::given_away, cooked_);
    }
    void take_terminal() override {
        tcgetattr(STDIN_FILENO, &cooked_);
        terminal_in_use(TerminalUse::found, cooked_);
    }

  private:
    // libedit's line editing, reading characters through next_typed_character.
    bool edit_line(std::string& line, std::string_view prompt) {
        // The prompt is already on the screen; libedit draws it again over
        // itself so that it can redraw the line while editing.
        std::string shown = to_utf8(prompt);
        write_raw("\r");
        editing_ = false;
        char* typed = editor_->readline(shown.c_str());
        terminal_in_use(TerminalUse::found, cooked_);
        check_interrupt_after_line();
        if (!typed) return false;
        if (*typed) editor_->add_history(typed);
        from_utf8(typed, line);
        std::free(typed);
        return true;
    }

    // The terminal's own line editing (where libedit is missing, a UTF-8
    // terminal's line is turned into Shift-JIS).
    bool typed_line(std::string& line) {
        bool read = cooked_line(line);
        if (coding_ == TerminalCoding::as_is) return read;
        std::string typed;
        typed.swap(line);
        from_utf8(typed, line);
        return read;
    }

    // The terminal's own line editing, bytes as typed.
    bool cooked_line(std::string& line) {
        for (;;) {
            if (!input_ready(STDIN_FILENO)) {
                check_interrupt_after_line();
                continue;
            }
            char byte = 0;
            ssize_t got = ::read(STDIN_FILENO, &byte, 1);
            if (got < 0 && errno == EINTR) {
                check_interrupt_after_line();
                continue;
            }
            if (got == 1 && byte == '\n') return true;
            if (got == 1) {
                line += byte;
                continue;
            }
            if (got == 0 && !line.empty()) continue; // Ctrl-D inside a line only sends it on
            if (got < 0 || input_hung_up()) input_ended_ = true;
            return false;
        }
    }

    // The next character for libedit (a Unicode value), or -1 at the end of
    // input or after Ctrl-C. A character Shift-JIS cannot hold never gets
    // into the line. After a resume the line is drawn again.
    int next_typed_character() {
        if (!editing_) {
            termios settings{};
            tcgetattr(STDIN_FILENO, &settings);
            terminal_in_use(TerminalUse::editing, settings);
            editing_ = true;
        }
        for (;;) {
            if (!typed_.empty()) {
                char32_t c = typed_.front();
                typed_.pop_front();
                return static_cast<int>(c);
            }
            TerminalWait wait = wait_for_terminal_input(idle_work_ ? idle_period_ms : -1);
            if (wait == TerminalWait::failed) break;
            if (wait == TerminalWait::timeout) {
                if (idle_work_()) editor_->forced_update_display();
                continue;
            }
            if (wait == TerminalWait::signal) {
                if (g_interrupt_pending) return -1;
                if (terminal_resumed()) editor_->forced_update_display();
                continue;
            }
            char byte = 0;
            ssize_t got = ::read(STDIN_FILENO, &byte, 1); // type-ahead stays for key reads
            if (got < 0 && errno == EINTR) continue;
            // A Ctrl-D typed before libedit took the terminal reads as an end.
            if (got == 0 && !input_hung_up()) return ctrl_d;
            if (got <= 0) break;
            for (char32_t c : accept_typed(std::string_view(&byte, 1))) typed_.push_back(c);
        }
        input_ended_ = true;
        return -1;
    }

    // The characters in bytes typed at a UTF-8 terminal that Shift-JIS can
    // hold; the bell rings once for every other one.
    std::u32string accept_typed(std::string_view bytes) {
        std::u32string characters;
        int refused = 0;
        decoder_.feed(bytes, characters, refused);
        std::u32string kept;
        for (char32_t c : characters) {
            std::string ignored;
            if (c < 0x80 || from_terminal_.convert(utf8_encode(c), ignored, ""))
                kept += c;
            else
                ++refused;
        }
        for (int i = 0; i < refused; ++i) write_raw("\a");
        return kept;
    }

    bool input_hung_up() {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        return ::poll(&fd, 1, 0) > 0 && (fd.revents & (POLLHUP | POLLERR | POLLNVAL));
    }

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
        terminal_in_use(TerminalUse::keys, raw);
        tcsetattr(STDIN_FILENO, TCSANOW, &raw);
        key_mode_ = true;
    }

    void leave_key_mode() {
        if (!key_mode_) return;
        terminal_in_use(TerminalUse::found, cooked_);
        tcsetattr(STDIN_FILENO, TCSANOW, &cooked_);
        key_mode_ = false;
    }

    bool ended() {
        input_ended_ = true;
        return false;
    }

    int take_pending() {
        int key = pending_.front();
        pending_.pop_front();
        return key;
    }

    // Reads one byte when the terminal has one (waiting up to timeout_ms, -1
    // for ever) and queues the Shift-JIS key codes it completes; one at a
    // time, so that what is typed ahead stays for the line editor. False at
    // the end of input.
    bool fill_pending(int timeout_ms) {
        enter_key_mode();
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        for (;;) {
            int ready = ::poll(&fd, 1, timeout_ms);
            if (ready < 0 && errno == EINTR) {
                check_interrupt();
                continue;
            }
            if (ready < 0) return ended();
            if (ready == 0) return true;
            break;
        }
        char byte = 0;
        ssize_t got = ::read(STDIN_FILENO, &byte, 1);
        if (got < 0 && errno == EINTR) {
            check_interrupt();
            return true;
        }
        // Without canonical input nothing typed reads as an end.
        if (got <= 0) return ended();
        if (coding_ == TerminalCoding::as_is) {
            pending_.push_back(static_cast<unsigned char>(byte));
            return true;
        }
        std::string keys;
        for (char32_t c : accept_typed(std::string_view(&byte, 1))) from_utf8(utf8_encode(c), keys);
        for (unsigned char c : keys) pending_.push_back(c);
        return true;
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

    TerminalCoding coding_;
    const Libedit* editor_ = nullptr; // none: the terminal's own line editing
    Transcoder to_terminal_;
    Transcoder from_terminal_;
    Utf8Decoder decoder_;
    std::deque<char32_t> typed_; // characters decoded for libedit, not yet given
    termios cooked_{};
    bool key_mode_ = false;
    bool editing_ = false;     // libedit's settings are known for this line
    bool input_ended_ = false; // the terminal sends nothing more
    bool end_typed_ = false;   // the last line read ended with Ctrl-D
    bool show_utf8_ = true;
    std::string held_; // a lead byte waiting for its trail byte
    std::deque<int> pending_;
    int64_t last_poll_ms_ = 0;
};

} // namespace

std::unique_ptr<ConsoleBackend> make_terminal_console() {
    return std::make_unique<TerminalConsole>();
}
