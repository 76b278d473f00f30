#include "core/interrupt.hpp"
#include "platform/console.hpp"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

namespace {

// Standard input and output as byte streams: nothing is echoed, and every
// session is a reproducible transcript.
class StreamConsole final : public ConsoleBackend {
  public:
    StreamConsole(int in_fd, int out_fd) : in_fd_(in_fd), out_fd_(out_fd) {}

    bool read_line(std::string& line, std::string_view) override {
        line.clear();
        int c = next_byte();
        if (c < 0) return false;
        while (c >= 0 && c != '\n') {
            if (line.size() <= con_gets_limit) line += static_cast<char>(c);
            c = next_byte();
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }

    int read_key() override {
        int c = next_byte();
        return c < 0 ? 0x1a : c;
    }

    // Scripted input has no keys "waiting": a transcript never stops a playback.
    int poll_key() override { return 0; }
    bool key_waiting() override { return false; }

    int ready_key() override {
        if (pos_ == len_) {
            pollfd fd{in_fd_, POLLIN, 0}; // the end of a pipe counts as ready
            if (::poll(&fd, 1, 0) <= 0) return 0;
        }
        return read_key();
    }

    void write(std::string_view bytes) override {
        while (!bytes.empty()) {
            ssize_t written = ::write(out_fd_, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR) continue;
                return; // standard output is gone; nothing sensible is left to do
            }
            bytes.remove_prefix(static_cast<size_t>(written));
        }
    }

    bool is_terminal() const override { return false; }

  private:
    // The next input byte, or -1 at end of input.
    int next_byte() {
        if (pos_ == len_) {
            for (;;) {
                check_interrupt();
                if (!input_ready(in_fd_)) continue;
                ssize_t got = ::read(in_fd_, data_, sizeof data_);
                if (got > 0) {
                    len_ = static_cast<size_t>(got);
                    pos_ = 0;
                    break;
                }
                if (got < 0 && errno == EINTR) continue;
                return -1;
            }
        }
        return static_cast<unsigned char>(data_[pos_++]);
    }

    int in_fd_;
    int out_fd_;
    char data_[4096];
    size_t pos_ = 0;
    size_t len_ = 0;
};

} // namespace

std::unique_ptr<ConsoleBackend> make_stream_console(int in_fd, int out_fd) {
    return std::make_unique<StreamConsole>(in_fd, out_fd);
}
