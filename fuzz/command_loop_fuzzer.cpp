// Feeds arbitrary bytes to the command loop as console input.
#include "app/app.hpp"
#include "editor/command_loop.hpp"
#include "platform/memory_console.hpp"

#include "interrupt_timer.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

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
    install_interrupt_timer();
    // Commands may write files: keep them in a folder of their own.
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
    app.platform.console.backend =
        std::make_unique<FuzzConsole>(std::string(reinterpret_cast<const char*>(data), size));
    arm_interrupt(2000);
    run_command_loop(app.editor);
    arm_interrupt(0);
    return 0;
}
