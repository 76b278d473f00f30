#include "platform/terminal_console.hpp"

std::unique_ptr<ConsoleBackend> make_terminal_console() {
    return make_stream_console(0, 1);
}
