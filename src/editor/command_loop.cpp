#include "editor/command_loop.hpp"

#include "core/interrupt.hpp"
#include "core/messages.hpp"
#include "editor/addresses.hpp"
#include "editor/dispatch.hpp"
#include "editor/editor_session.hpp"
#include "editor/global.hpp"
#include "editor/text_mode.hpp"
#include "platform/window_open.hpp"

#include <algorithm>

namespace {

constexpr size_t command_limit = 255;

// "終了してもいいですか？(y/n) " in Shift-JIS.
constexpr const char* quit_question =
    N_("\x8f\x49\x97\xb9\x82\xb5\x82\xc4\x82\xe0\x82\xa2\x82\xa2\x82\xc5\x82\xb7\x82\xa9\x81\x48"
       "(y/n) ");

void echo_line(EditorSession& s, std::string_view prompt, std::string_view line) {
    if (!s.command.echo) return;
    out_write(s.platform.console, prompt);
    out_write(s.platform.console, line);
}

bool quit_confirmed(Platform& platform) {
    con_puts(platform.console, tr(quit_question));
    int key = key_wait(platform);
    con_putc(platform.console, key);
    con_puts(platform.console, "\r\n");
    return key == 'Y' || key == 'y';
}

} // namespace

InputLine read_input_line(EditorSession& s, std::string& line, std::string_view prompt) {
    out_flush(s.platform.console);
    MacroLine from_macro = take_macro_line(s, line);
    if (from_macro == MacroLine::stopped) return InputLine::macro_stopped;
    if (from_macro == MacroLine::line) {
        echo_line(s, prompt, line);
        key_ready(s.platform);
        return InputLine::line;
    }
    if (read_script_line(s, line)) {
        echo_line(s, prompt, line);
        key_ready(s.platform);
        return InputLine::line;
    }
    stop_macro(s.macros);
    s.command.echo = true;
    restore_text_mode(s);
    // A Ctrl-C that the last command did not take (an open it broke off) is
    // answered before the prompt, so that it cannot take the line typed next.
    check_interrupt();
    out_write(s.platform.console, prompt);
    // The text mode shows in the window while the user types.
    switch (con_gets_beside_window(s.platform, line)) {
    case TypedLine::whole: return InputLine::line;
    case TypedLine::cut: return InputLine::cut;
    case TypedLine::end_typed: return InputLine::end_typed;
    case TypedLine::ended: break;
    }
    return InputLine::ended;
}

InputLine read_command(EditorSession& s, std::string& command, std::string_view prompt) {
    command.clear();
    bool too_long = false;
    std::string line;
    InputLine end = InputLine::line;
    for (;;) {
        InputLine got = read_input_line(s, line, prompt);
        if (got == InputLine::macro_stopped) {
            command.clear(); // what the failed macro gave goes with it
            too_long = false;
            continue;
        }
        if (got == InputLine::end_typed || got == InputLine::ended) {
            if (command.empty()) end = got;
            break;
        }
        if (got == InputLine::cut) too_long = true;
        command += line;
        // A command that grows too long is still read to its end, so that its
        // continuation lines are not taken for commands.
        if (command.size() > command_limit) {
            too_long = true;
            command.erase(0, command.size() - 2);
        }
        if (!(command.size() >= 2 && command.ends_with("\\\n"))) break;
    }
    out_flush(s.platform.console);
    if (end != InputLine::line) return end;
    return too_long ? InputLine::cut : InputLine::line;
}

void stop_scripts(EditorSession& s) {
    stop_macro(s.macros);
    s.command.echo = true;
    close_script(s.files);
}

Status run_command_line(EditorSession& s, const std::string& command) {
    const char* cursor = command.c_str();
    if (parse_addresses(s, cursor) != Status::done) return Status::error;
    Status global = prepare_global(s, cursor);
    if (global == Status::done) return run_global(s, cursor);
    if (global == Status::error) return Status::error;
    return execute_command(s, cursor, 0);
}

void run_command_loop(EditorSession& s) {
    for (;;) {
        try {
            std::string command;
            InputLine got = read_command(s, command, ":");
            if (got == InputLine::ended) return;
            int16_t saved_line = s.buffer.current_line;
            // All one command line changes is one step of the history.
            begin_step(s.buffer);
            // Ctrl-D at a terminal is the quit command, question and all.
            Status status = got == InputLine::cut         ? Status::error
                            : got == InputLine::end_typed ? Status::quit
                                                          : run_command_line(s, command);
            end_step(s.buffer);
            if (status == Status::error) {
                out_write(s.platform.console, "?\n");
                // A failed command may have deleted lines before failing (d with a
                // print suffix on an emptied buffer): never restore a line that is gone.
                s.buffer.current_line = std::min(saved_line, s.buffer.last_line);
                if (s.command.stop_on_error) stop_scripts(s);
            } else if (status == Status::quit) {
                if (!s.buffer.modified || quit_confirmed(s.platform)) return;
            }
        } catch (const Interrupted&) {
            end_step(s.buffer); // what the broken-off command changed can be undone
            out_flush(s.platform.console);
            stop_scripts(s);
        }
    }
}
