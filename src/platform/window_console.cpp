#include "platform/window_console.hpp"

#include "core/interrupt.hpp"
#include "core/keys.hpp"
#include "platform/platform.hpp"
#include "platform/text_layer.hpp"

namespace {

class WindowConsole final : public ConsoleBackend {
  public:
    WindowConsole(Platform& platform, ConsoleBackend& keys) : platform_(platform), keys_(keys) {}

    // The console's own line editing: typed bytes are echoed at the cursor,
    // BS takes back the last character (both bytes of a double-byte one),
    // Ctrl-C abandons the line, Return ends it.
    bool read_line(std::string& line, std::string_view) override {
        line.clear();
        std::vector<size_t> starts; // where each character of line begins
        for (;;) {
            int key = key_wait(platform_);
            if (key == key_return) break;
            if (key == key_ctrl_c) {
                g_interrupt_pending = 1;
                check_interrupt();
            }
            if (key == key_bs) {
                if (starts.empty()) continue;
                const size_t cells = line.size() - starts.back();
                line.resize(starts.back());
                starts.pop_back();
                for (size_t i = 0; i < cells; ++i) write("\b \b");
                continue;
            }
            if (key < 0x20 && key != 0x1a) continue;
            std::string character(1, static_cast<char>(key));
            if (sjis_lead_byte(static_cast<uint8_t>(key)))
                character += static_cast<char>(key_wait(platform_));
            if (line.size() + character.size() > con_gets_limit) continue;
            starts.push_back(line.size());
            line += character;
            write(character);
        }
        write("\r\n");
        return true;
    }

    int read_key() override { return keys_.read_key(); }
    int poll_key() override { return keys_.poll_key(); }

    // The end of a byte stream (0x1A, as a stream gives it) leaves graphic
    // mode and its dialogs, as Ctrl-C does, without writing anything.
    int ready_key() override {
        if (!stream_ended_) {
            int key = keys_.ready_key();
            if (key != 0x1a || keys_.is_terminal()) return key;
            stream_ended_ = true;
        }
        return exhausted_answer(platform_);
    }

    bool key_waiting() override { return keys_.key_waiting(); }
    void write(std::string_view bytes) override { text_write(platform_.screen, bytes); }
    bool is_terminal() const override { return keys_.is_terminal(); }

  private:
    Platform& platform_;
    ConsoleBackend& keys_;
    bool stream_ended_ = false;
};

} // namespace

WindowConsoleScope::WindowConsoleScope(Platform& platform) : platform_(platform) {
    // Output still buffered belongs to the old backend, so it goes out before the swap.
    out_flush(platform.console);
    saved_ = std::move(platform.console.backend);
    platform.console.backend = std::make_unique<WindowConsole>(platform, *saved_);
}

WindowConsoleScope::~WindowConsoleScope() {
    // Text buffered during the scope must reach the window before the assignment below destroys
    // its backend.
    out_flush(platform_.console);
    platform_.console.backend = std::move(saved_);
}
