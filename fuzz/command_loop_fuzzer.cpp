// Feeds arbitrary bytes to the command loop as console input.
#include "app.hpp"
#include "editor/command_loop.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// Console input from memory; output is thrown away.
class MemoryConsole final : public ConsoleBackend {
public:
    explicit MemoryConsole(std::string input) : input_(std::move(input)) {}

    bool read_line(std::string& line, std::string_view) override {
        if (pos_ >= input_.size()) return false;
        size_t end = input_.find('\n', pos_);
        if (end == std::string::npos) end = input_.size();
        line = input_.substr(pos_, std::min<size_t>(end - pos_, con_gets_limit + 1));
        pos_ = end + 1;
        return true;
    }
    int read_key() override { return pos_ < input_.size() ? static_cast<unsigned char>(input_[pos_++]) : 0x1a; }
    int poll_key() override { return 0; }
    bool key_waiting() override { return false; }
    void write(std::string_view) override {}
    bool is_terminal() const override { return false; }

private:
    std::string input_;
    size_t pos_ = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Commands may write files: keep them in a folder of their own.
    char folder[] = "/tmp/movra-fuzz-XXXXXX";
    if (mkdtemp(folder) && chdir(folder) == 0) return 0;
    std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return 0;
    App app;
    app.shell.enabled = false;
    app.console.backend =
        std::make_unique<MemoryConsole>(std::string(reinterpret_cast<const char*>(data), size));
    run_command_loop(app);
    return 0;
}
