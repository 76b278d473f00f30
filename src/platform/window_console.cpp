#include "platform/window_console.hpp"

#include "app.hpp"
#include "interrupt.hpp"
#include "platform/text_layer.hpp"

namespace {

constexpr int key_return = 13, key_backspace = 8, key_ctrl_c = 3;

class WindowConsole final : public ConsoleBackend {
  public:
    WindowConsole(App& app, ConsoleBackend& keys) : app_(app), keys_(keys) {}

    // The console's own line editing: typed bytes are echoed at the cursor,
    // BS takes back the last character (both bytes of a double-byte one),
    // Ctrl-C abandons the line, Return ends it.
    bool read_line(std::string& line, std::string_view) override {
        line.clear();
        std::vector<size_t> starts; // where each character of line begins
        for (;;) {
            int key = key_wait(app_);
            if (key == key_return) break;
            if (key == key_ctrl_c) {
                g_interrupt_pending = 1;
                check_interrupt();
            }
            if (key == key_backspace) {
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
                character += static_cast<char>(key_wait(app_));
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
    bool key_waiting() override { return keys_.key_waiting(); }
    void write(std::string_view bytes) override { text_write(app_.screen, bytes); }
    bool is_terminal() const override { return keys_.is_terminal(); }

  private:
    App& app_;
    ConsoleBackend& keys_;
};

} // namespace

WindowConsoleScope::WindowConsoleScope(App& app) : app_(app) {
    out_flush(app.console);
    saved_ = std::move(app.console.backend);
    app.console.backend = std::make_unique<WindowConsole>(app, *saved_);
}

WindowConsoleScope::~WindowConsoleScope() {
    out_flush(app_.console);
    app_.console.backend = std::move(saved_);
}
