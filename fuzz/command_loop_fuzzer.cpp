// Feeds arbitrary bytes to the command loop as console input.
#include "app.hpp"
#include "editor/command_loop.hpp"
#include "platform/memory_console.hpp"

#include "interrupt.hpp"

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

namespace {

// Some inputs are slow by nature (a search in every line of a global command
// over a buffer grown to 32,767 lines). Like a user, the fuzzer presses
// Ctrl-C after a while and then stops typing.
volatile std::sig_atomic_t g_expired = 0;

void on_alarm(int) {
    g_expired = 1;
    g_interrupt_pending = 1;
}

// A timer of our own on a real-time signal: libFuzzer keeps SIGALRM for its
// own time-outs.
timer_t g_timer;

void arm_alarm(long ms) {
    itimerspec when{};
    when.it_value.tv_sec = ms / 1000;
    when.it_value.tv_nsec = (ms % 1000) * 1000000;
    timer_settime(g_timer, 0, &when, nullptr);
}

// Console input from memory, output thrown away; typing stops once the
// time is up.
class FuzzConsole final : public MemoryConsole {
  public:
    using MemoryConsole::MemoryConsole;
    bool read_line(std::string& line, std::string_view prompt) override {
        return !g_expired && MemoryConsole::read_line(line, prompt);
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Commands may write files: keep them in a folder of their own.
    std::signal(SIGRTMIN, on_alarm);
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGRTMIN;
    if (timer_create(CLOCK_MONOTONIC, &event, &g_timer) != 0) std::abort();
    char folder[] = "/tmp/movra-fuzz-XXXXXX";
    if (mkdtemp(folder) && chdir(folder) == 0) return 0;
    std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return 0;
    App app;
    app.shell.enabled = false;
    app.macros.chained_limit = 64;
    // Running as root, a mutated "w /bin/..." must not reach the system.
    app.files.plain_names_only = true;
    app.console.backend =
        std::make_unique<FuzzConsole>(std::string(reinterpret_cast<const char*>(data), size));
    g_expired = 0;
    g_interrupt_pending = 0;
    arm_alarm(2000);
    run_command_loop(app);
    arm_alarm(0);
    return 0;
}
