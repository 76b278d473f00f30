/*
 * Turns SIGINT into a flag that ordinary code polls.
 */
#include "core/interrupt.hpp"

volatile std::sig_atomic_t g_interrupt_pending = 0;

namespace {
void on_sigint(int) {
    // Throwing from inside a signal handler would be undefined behaviour.
    g_interrupt_pending = 1;
}
} // namespace

void install_interrupt_handler() {
    struct sigaction action {};
    action.sa_handler = on_sigint;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
}
