#pragma once
#include <csignal>

// Ctrl-C: the SIGINT handler only raises the flag; the console reads, the key
// polls, the regex matcher and playback call check_interrupt(), which unwinds
// to the nearest recovery point (the command loop, text entry).
struct Interrupted {};

extern volatile std::sig_atomic_t g_interrupt_pending;

// Throws Interrupted (clearing the flag) when Ctrl-C was pressed.
inline void check_interrupt() {
    if (g_interrupt_pending) {
        g_interrupt_pending = 0;
        throw Interrupted{};
    }
}

// Installs the SIGINT handler (no SA_RESTART, so blocking reads return EINTR).
void install_interrupt_handler();
