#pragma once
// Some inputs are slow by nature (a pattern whose back-references make the
// matcher try every way the groups can lie; a search in every line of a
// global command over a buffer grown to 32,767 lines). Like a user, the
// fuzzer presses Ctrl-C after a while: a timer sets the interrupt flag that
// the matcher and the console reads check.
#include "core/interrupt.hpp"

#include <csignal>
#include <cstdlib>
#include <ctime>

// Set once the time is up, until the timer is armed again.
inline volatile std::sig_atomic_t g_expired = 0;

namespace interrupt_timer {

// On a real-time signal: libFuzzer keeps SIGALRM for its own time-outs.
inline timer_t g_timer;

inline void on_expiry(int) {
    g_expired = 1;
    g_interrupt_pending = 1;
}

} // namespace interrupt_timer

// Makes the timer, once, from LLVMFuzzerInitialize.
inline void install_interrupt_timer() {
    std::signal(SIGRTMIN, interrupt_timer::on_expiry);
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGRTMIN;
    if (timer_create(CLOCK_MONOTONIC, &event, &interrupt_timer::g_timer) != 0) std::abort();
}

// Presses Ctrl-C after ms milliseconds (0: never), from a clear flag.
inline void arm_interrupt(long ms) {
    g_expired = 0;
    g_interrupt_pending = 0;
    itimerspec when{};
    when.it_value.tv_sec = ms / 1000;
    when.it_value.tv_nsec = (ms % 1000) * 1000000;
    timer_settime(interrupt_timer::g_timer, 0, &when, nullptr);
}
