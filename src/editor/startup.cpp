/*
 * Turns the command line into a ready editing session and, at the end, winds that session down.
 * start_up first collects the switches, then loads the named file, and only then opens the
 * start-up script. Help or an unknown switch returns an exit code before a file is read or a
 * script opened.
 */
#include "editor/startup.hpp"

#include "core/messages.hpp"
#include "editor/editor_session.hpp"
#include "editor/function_keys.hpp"
#include "editor/hangup.hpp"
#include "editor/text_mode.hpp"
#include "platform/window_open.hpp"

#include <cctype>
#include <cstdlib>

namespace {

constexpr std::string_view usage = "Usage : movra [-] [-e] [-s script] [filename]\n";

struct Options {
    bool script_wanted = true;
    bool script_named = false; // an S option gave the name
    std::string script = "MOVRA.ENV";
    bool echo = false;
};

} // namespace

int start_up(EditorSession& s, const std::vector<std::string>& args) {
    out_write(s.platform.console, banner);
    install_editor_start_codes(s.keys);
    show_key_labels(s);
    Options options;
    size_t next = 1;
    // Switches end at the first argument without a leading dash, which is the file name; what
    // follows it is ignored, so in "movra a.c -e" echo stays off.
    while (next < args.size() && args[next].starts_with('-')) {
        const std::string& arg = args[next++];
        char letter = arg.size() > 1 ? arg[1] : '\0';
        switch (std::toupper(static_cast<unsigned char>(letter))) {
        case '\0': options.script_wanted = false; break;
        case 'S':
            options.script_named = true;
            // "-sfoo" and "-s foo" both name foo, and the separate form takes the next argument
            // even if it starts with a dash. A final bare "-s" turns the script off.
            if (arg.size() > 2) {
                options.script_wanted = true;
                options.script = arg.substr(2);
            } else if (next < args.size()) {
                options.script_wanted = true;
                options.script = args[next++];
            } else {
                options.script_wanted = false;
            }
            break;
        case 'E': options.echo = true; break;
        case '?':
        case 'H': out_write(s.platform.console, usage); return 0;
        default:
            out_write(s.platform.console, usage);
            out_printf(s.platform.console, tr("Unknown option '%c'\n"), letter);
            return 1;
        }
    }
    if (next < args.size()) {
        const std::string& name = args[next];
        s.files.remembered_name = name;
        out_printf(s.platform.console, "\"%s\" ", name.c_str());
        // A file cut at the line limit answers "?", as e does, and its lines
        // count as changed; a file read whole is what the disk holds.
        const Status read = read_file(s, 0, name);
        if (read == Status::error)
            out_write(s.platform.console, s.buffer.last_line == 0 ? tr("[New files]\n") : "?\n");
        else
            s.buffer.modified = false;
    }
    // Undo goes back as far as the file as it was loaded.
    forget_history(s.buffer);
    if (options.script_wanted) {
        const char* variable = std::getenv("MOVRA");
        // A name from -s wins over the MOVRA variable, which wins over MOVRA.ENV. Only a name from
        // -s is reported when it can't be opened.
        std::string path = !options.script_named && variable ? variable : options.script;
        if (open_script(s, path) != Status::done && options.script_named)
            out_printf(s.platform.console, "\"%s\" not found\n", options.script.c_str());
    }
    if (options.echo) s.command.echo = true;
    install_hangup_handler(s.buffer);
    return -1;
}

// The flush comes last so that anything the earlier steps queue for the console still goes out.
int shut_down(EditorSession& s) {
    snapshot_at_exit(s.platform);
    free_buffer(s.buffer);
    restore_text_mode(s);
    out_flush(s.platform.console);
    return 0;
}
