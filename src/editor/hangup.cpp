#include "editor/hangup.hpp"

#include "buffer/text_buffer.hpp"
#include "platform/console.hpp"
#include "platform/dos_file.hpp"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

constexpr const char* rescue_name = "movra.hup";

// A signal handler can reach the buffer only through these. The home path is
// worked out beforehand because getenv is not safe inside the handler.
const TextBuffer* g_hangup_buffer = nullptr;
char g_home_rescue[4096] = "";

void write_text(int fd, const char* text) {
    size_t length = std::strlen(text);
    while (length > 0) {
        ssize_t put = ::write(fd, text, length);
        if (put <= 0) return;
        text += put;
        length -= static_cast<size_t>(put);
    }
}

// Writes the buffer as CR LF lines with only async-signal-safe calls. The
// walk is bounded, so a buffer caught in the middle of a change cannot make
// it loop.
bool write_rescue(const char* path, const TextBuffer& tb) {
    // Never through a symbolic link: the rescue must not overwrite another file.
    int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    char chunk[4096];
    size_t used = 0;
    bool ok = true;
    const LineRecord* record = tb.head ? tb.head->next : nullptr;
    for (int n = 0; ok && record && record != tb.head && n < max_lines; ++n) {
        for (uint16_t i = 0; i < record->length; ++i) {
            if (used + 2 > sizeof chunk) {
                ok = ::write(fd, chunk, used) == static_cast<ssize_t>(used);
                used = 0;
            }
            if (record->text[i] == '\n') chunk[used++] = '\r';
            chunk[used++] = record->text[i];
        }
        record = record->next;
    }
    if (ok && used > 0) ok = ::write(fd, chunk, used) == static_cast<ssize_t>(used);
    ok = ::fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

// Ends the program as the signal would have, with the terminal as it was found.
void end_as_signalled(int signal_number) {
    if (void (*put_back)() = g_terminal_put_back) put_back();
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

void on_hangup(int signal_number) {
    // A write caught halfway leaves its old file as it was, and no temporary.
    if (const char* temporary = temporary_file_in_progress(); temporary[0]) ::unlink(temporary);
    const TextBuffer* buffer = g_hangup_buffer;
    if (buffer && buffer->modified) {
        const char* where = nullptr;
        if (write_rescue(rescue_name, *buffer))
            where = rescue_name;
        else if (g_home_rescue[0] && write_rescue(g_home_rescue, *buffer))
            where = g_home_rescue;
        if (where) {
            write_text(STDERR_FILENO, "movra: buffer saved in ");
            write_text(STDERR_FILENO, where);
        } else {
            write_text(STDERR_FILENO, "movra: could not save the buffer");
        }
        write_text(STDERR_FILENO, "\n");
    }
    end_as_signalled(signal_number);
}

// A closed standard output ends the session like a hang-up. Any other pipe
// (a w to a FIFO whose reader went away) only makes its write fail.
void on_broken_pipe(int signal_number) {
    pollfd output{STDOUT_FILENO, POLLOUT, 0};
    if (::poll(&output, 1, 0) == 1 && (output.revents & (POLLERR | POLLHUP)))
        on_hangup(signal_number);
}

// Over the file-size limit a write fails with EFBIG, like any failed write.
void on_file_size_limit(int) {}

} // namespace

void install_hangup_handler(const TextBuffer& buffer) {
    g_hangup_buffer = &buffer;
    if (const char* home = std::getenv("HOME"); home && *home) {
        std::string path = std::string(home) + "/" + rescue_name;
        if (path.size() < sizeof g_home_rescue)
            std::memcpy(g_home_rescue, path.c_str(), path.size() + 1);
    }
    struct sigaction action {};
    sigfillset(&action.sa_mask);
    action.sa_handler = on_hangup;
    // An abort (a failed allocation, an exception nothing caught) is an end
    // like the others.
    for (int signal_number : {SIGHUP, SIGTERM, SIGABRT}) sigaction(signal_number, &action, nullptr);
    action.sa_handler = on_broken_pipe;
    sigaction(SIGPIPE, &action, nullptr);
    // Ctrl-\ would end the program at once, the buffer lost, as ed knows; the
    // programs it starts get the default back (shell.cpp).
    std::signal(SIGQUIT, SIG_IGN);
    // A handler rather than SIG_IGN: programs started from the editor get the
    // default back.
    action.sa_handler = on_file_size_limit;
    sigaction(SIGXFSZ, &action, nullptr);
}
