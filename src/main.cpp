/*
 * Starts the program, runs its command loop and shuts it down, with a console backend chosen by
 * whether standard input is a terminal.
 */
#include "app.hpp"
#include "editor/command_loop.hpp"
#include "editor/startup.hpp"
#include "interrupt.hpp"
#include "platform/sdl_window.hpp"
#include "platform/terminal_console.hpp"

#include <unistd.h>

int main(int argc, char** argv) {
    App app;
    app.window_maker = make_sdl_window;
    app.console.backend = isatty(STDIN_FILENO) ? make_terminal_console()
                                               : make_stream_console(STDIN_FILENO, STDOUT_FILENO);
    int code = start_up(app, std::vector<std::string>(argv, argv + argc));
    // A negative code means carry on into the command loop.
    if (code >= 0) {
        out_flush(app.console);
        return code;
    }
    install_interrupt_handler();
    run_command_loop(app);
    return shut_down(app);
}
