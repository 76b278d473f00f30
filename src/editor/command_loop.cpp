#include "editor/command_loop.hpp"

#include "app.hpp"
#include "editor/addresses.hpp"
#include "editor/dispatch.hpp"
#include "editor/global.hpp"
#include "editor/text_mode.hpp"
#include "interrupt.hpp"
#include "platform/window_open.hpp"

#include <algorithm>

namespace {

constexpr size_t command_limit = 255;

// "終了してもいいですか？(y/n) " in Shift-JIS.
constexpr std::string_view quit_question =
    "\x8f\x49\x97\xb9\x82\xb5\x82\xc4\x82\xe0\x82\xa2\x82\xa2\x82\xc5\x82\xb7\x82\xa9\x81\x48"
    "(y/n) ";

void echo_line(App& app, std::string_view prompt, std::string_view line) {
    if (!app.command.echo) return;
    out_write(app.console, prompt);
    out_write(app.console, line);
}

bool quit_confirmed(App& app) {
    con_puts(app.console, quit_question);
    int key = key_wait(app);
    con_putc(app.console, key);
    con_puts(app.console, "\r\n");
    return key == 'Y' || key == 'y';
}

} // namespace

bool read_input_line(App& app, std::string& line, std::string_view prompt) {
    out_flush(app.console);
    if (take_macro_line(app, line)) {
        echo_line(app, prompt, line);
        key_ready(app);
        return true;
    }
    if (read_script_line(app, line)) {
        echo_line(app, prompt, line);
        key_ready(app);
        app.buffer.modified = 0;
        return true;
    }
    stop_macro(app);
    app.command.echo = 1;
    restore_text_mode(app);
    window_present(app); // the text mode shows in the window while the user types
    out_write(app.console, prompt);
    return con_gets(app.console, line);
}

bool read_command(App& app, std::string& command, std::string_view prompt, bool& too_long) {
    command.clear();
    too_long = false;
    std::string line;
    while (read_input_line(app, line, prompt)) {
        command += line;
        // A command that grows too long is still read to its end, so that its
        // continuation lines are not taken for commands.
        if (command.size() > command_limit) {
            too_long = true;
            command.erase(0, command.size() - 2);
        }
        if (!(command.size() >= 2 && command.ends_with("\\\n"))) break;
    }
    out_flush(app.console);
    return !command.empty();
}

void stop_scripts(App& app) {
    stop_macro(app);
    app.command.echo = 1;
    close_script(app);
}

Status run_command_line(App& app, const std::string& command) {
    const char* cursor = command.c_str();
    if (parse_addresses(app, cursor) != Status::done) return Status::error;
    Status global = prepare_global(app, cursor);
    if (global == Status::done) return run_global(app, cursor);
    if (global == Status::error) return Status::error;
    return execute_command(app, cursor, 0);
}

void run_command_loop(App& app) {
    for (;;) {
        try {
            std::string command;
            bool too_long = false;
            if (!read_command(app, command, ":", too_long)) return;
            int16_t saved_line = app.buffer.current_line;
            Status status = too_long ? Status::error : run_command_line(app, command);
            if (status == Status::error) {
                out_write(app.console, "?\n");
                // A failed command may have deleted lines before failing (d with a
                // print suffix on an emptied buffer): never restore a line that is gone.
                app.buffer.current_line = std::min(saved_line, app.buffer.last_line);
                if (app.command.stop_on_error) stop_scripts(app);
            } else if (status == Status::quit) {
                if (!app.buffer.modified || quit_confirmed(app)) return;
            }
        } catch (const Interrupted&) {
            out_flush(app.console);
            stop_scripts(app);
        }
    }
}
