#include "platform/terminal_suspend.hpp"

#include "core/interrupt.hpp"
#include "platform/console.hpp"

#include <cerrno>
#include <csignal>
#include <initializer_list>
#include <poll.h>
#include <unistd.h>

namespace {

// Read by the handlers: the settings of each use and the use in force.
termios g_settings[3];
volatile std::sig_atomic_t g_use = static_cast<int>(TerminalUse::found);
volatile std::sig_atomic_t g_resumed = 0;

void put_back(int use) {
    if (use != static_cast<int>(TerminalUse::given_away))
        tcsetattr(STDIN_FILENO, TCSANOW, &g_settings[use]);
}

void on_resume(int) {
    int saved_errno = errno;
    put_back(g_use);
    g_resumed = 1;
    errno = saved_errno;
}

void on_suspend(int);

void handle(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Reads and writes go on after a resume; the wait of a line being edited
    // is broken off (wait_for_terminal_input) so that the line is drawn again.
    action.sa_flags = SA_RESTART;
    sigaction(signal_number, &action, nullptr);
}

void on_suspend(int) {
    int saved_errno = errno;
    if (g_use != static_cast<int>(TerminalUse::given_away))
        put_back(static_cast<int>(TerminalUse::found));
    std::signal(SIGTSTP, SIG_DFL);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    std::raise(SIGTSTP);
    // Continued, or never stopped (an orphaned process group does not stop).
    handle(SIGTSTP, on_suspend);
    on_resume(SIGCONT);
    errno = saved_errno;
}

// The program ends: the terminal as it was found, unless a child has it or
// the program is not in the foreground (the terminal is another job's then).
void put_back_at_end() {
    int saved_errno = errno;
    if (g_use != static_cast<int>(TerminalUse::given_away) && tcgetpgrp(STDIN_FILENO) == getpgrp())
        put_back(static_cast<int>(TerminalUse::found));
    errno = saved_errno;
}

} // namespace

void install_suspend_handlers(const termios& found) {
    g_settings[static_cast<int>(TerminalUse::found)] = found;
    g_terminal_put_back = put_back_at_end;
    struct sigaction old {};
    sigaction(SIGTSTP, nullptr, &old);
    if (old.sa_handler != SIG_IGN) handle(SIGTSTP, on_suspend);
    handle(SIGCONT, on_resume);
}

void terminal_in_use(TerminalUse use, const termios& settings) {
    g_use = static_cast<int>(TerminalUse::given_away); // no handler sees a half-copied setting
    if (use != TerminalUse::given_away) g_settings[static_cast<int>(use)] = settings;
    g_use = static_cast<int>(use);
}

bool terminal_resumed() {
    if (!g_resumed) return false;
    g_resumed = 0;
    return true;
}

TerminalWait wait_for_terminal_input(int timeout_ms) {
    // The signals are let in only inside the wait, so none is missed between
    // looking at the flags and starting to wait.
    sigset_t answered, before;
    sigemptyset(&answered);
    for (int signal_number : {SIGINT, SIGTSTP, SIGCONT}) sigaddset(&answered, signal_number);
    pthread_sigmask(SIG_BLOCK, &answered, &before);
    TerminalWait result = TerminalWait::signal;
    if (!g_interrupt_pending && !g_resumed) {
        pollfd fd{STDIN_FILENO, POLLIN, 0};
        const timespec limit{timeout_ms / 1000, timeout_ms % 1000 * 1000000L};
        int ready = ::ppoll(&fd, 1, timeout_ms < 0 ? nullptr : &limit, &before);
        if (ready > 0)
            result = TerminalWait::input;
        else if (ready == 0)
            result = TerminalWait::timeout;
        else if (errno != EINTR)
            result = TerminalWait::failed;
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return result;
}
