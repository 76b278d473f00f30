/*
 * Chooses from the first argument between a one-shot command and the interactive editor.
 * Rendering, stream conversion and the help or version text are tried in that order, and each
 * returns an exit code before an App exists. Otherwise the messages are set up, an App is built
 * and given its window maker and console, and start-up, the command loop and shut-down run in
 * turn. A ProgramExit thrown on that path also ends in an exit code.
 */
#include "app/app.hpp"
#include "core/interrupt.hpp"
#include "core/messages.hpp"
#include "editor/command_loop.hpp"
#include "editor/startup.hpp"
#include "naplps/batch.hpp"
#include "platform/sdl_window.hpp"
#include "platform/terminal_console.hpp"
#include "render/render_command.hpp"

#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

// This text is kept by hand apart from the code that matches the options: --render is tested in
// main, --import and --export stand in batch_commands, and --help and --version in long_options. A
// change to one of those needs a change here too.
constexpr std::string_view help_text =
    "Usage : movra [-] [-e] [-s script] [filename]\n"
    "Edits the picture script filename at a \":\" prompt; xa enters graphic mode.\n"
    "At the prompt xp plays lines back as a skeleton and xv shows them rendered; in\n"
    "graphic mode Tab switches the drawing area between the two.\n"
    "u undoes the last command line's changes, again and again, and U redoes them;\n"
    "in graphic mode Ctrl-U and Ctrl-Y undo and redo a figure, a move, a dialog's\n"
    "lines or a block operation at a time.\n"
    "\n"
    "  -                      run no start-up script\n"
    "  -e                     show the start-up script's lines as they run\n"
    "  -s script              run script instead of MOVRA.ENV\n"
    "  -h, -?                 the version and usage lines\n"
    "  --help                 this text\n"
    "  --version              the version line\n"
    "  --render IN OUT.png [--size WxH] [--palette standard|pc]\n"
    "                         draw the script or NAPLPS stream IN as a NAPLPS\n"
    "                         decoder shows it, into a PNG file (default 512x384);\n"
    "                         pc: the default colours of the PC decoders\n"
    "\n"
    "NAPLPS streams:\n"
    "  --import IN OUT        write the picture script of the NAPLPS stream IN to OUT\n"
    "  --export IN OUT        write the NAPLPS stream of the picture script IN to OUT\n"
    "                         (- for IN or OUT: standard input or output)\n"
    "  xR [file], xW [file]   at the prompt: read a stream after a line, write lines as\n"
    "                         a stream (no file: the edited name with .nap)\n"
    "\n"
    "Environment:\n"
    "  MOVRA                  the start-up script, instead of MOVRA.ENV\n"
    "  PATH                   where scripts and programs are looked for\n"
    "  COMSPEC, SHELL         the command interpreter of ! (else /bin/sh)\n"
    "  HOME                   where movra.hup goes if the working folder refuses it\n"
    "  LC_ALL, LC_MESSAGES, LANG, LANGUAGE\n"
    "                         the language of the texts: English in en_* locales\n"
    "  MOVRA_DISPLAY=headless keep the screen in memory, open no window\n"
    "  MOVRA_SCALE=1..4       the window's scale (default 2)\n"
    "  MOVRA_EVENTS=FILE      keys and pointer for the headless screen\n"
    "  MOVRA_SNAPSHOT_AT_EXIT=NAME\n"
    "                         write the screen to NAME.png at the end\n"
    "  MOVRA_SNAPSHOT_DIR=DIR where snap events write (default: the working folder)\n"
    "\n"
    "See movra(1).\n";

struct LongOption {
    std::string_view name;
    std::string_view text;
};

// Names are compared whole, so --helpx matches neither entry and goes on to start_up with the
// other arguments.
constexpr LongOption long_options[] = {{"--help", help_text}, {"--version", banner}};

// A Unix tool's --help and --version, as the first argument only: everywhere
// else "--" stays an unknown option letter.
const LongOption* long_option(int argc, char** argv) {
    // With no argument argv[1] is null, and comparing it with a string_view would read through
    // that null pointer.
    if (argc < 2) return nullptr;
    for (const LongOption& option : long_options)
        if (option.name == argv[1]) return &option;
    return nullptr;
}

// What run returns becomes the exit code of the process unchanged.
struct BatchCommand {
    std::string_view name;
    int (*run)(const std::string& in, const std::string& out);
};

constexpr BatchCommand batch_commands[] = {{"--import", naplps::batch_import},
                                           {"--export", naplps::batch_export}};

// The conversions between NAPLPS streams and scripts, as the first argument
// only: their exit code, or none when the arguments ask for another thing.
std::optional<int> batch_command(int argc, char** argv) {
    if (argc < 2) return std::nullopt;
    for (const BatchCommand& command : batch_commands) {
        if (command.name != argv[1]) continue;
        // Four counts the program name, the option, IN and OUT. "movra --import a" has three, so
        // it prints the usage line and ends with 1 instead of opening the editor.
        if (argc != 4) {
            std::fprintf(stderr, "Usage : movra %s IN OUT\n", argv[1]);
            return 1;
        }
        return command.run(argv[2], argv[3]);
    }
    // No value, rather than a number, because 0 is itself an exit code and would end the program
    // in main.
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    // The span starts after the option, so "movra --render" alone passes an empty one and
    // render_command deals with the missing names itself.
    if (argc >= 2 && std::string_view(argv[1]) == "--render")
        return render_command(std::span<char* const>(argv + 2, argv + argc));
    if (std::optional<int> code = batch_command(argc, argv)) return *code;
    if (const LongOption* option = long_option(argc, argv)) {
        std::fwrite(option->text.data(), 1, option->text.size(), stdout);
        // Output to a file or pipe is buffered, so a full disk may show only at the flush; its
        // result decides the exit code.
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    // The editor's texts in the user's language; the batch commands above
    // keep their English (and the C library's) as they were.
    messages_init();
    // Declared outside the try block so that the handler below can still flush its console.
    App app;
    app.platform.window_maker = make_sdl_window;
    // Only standard input is tested: "movra < script" gets the stream console even when the output
    // is a terminal.
    app.platform.console.backend = isatty(STDIN_FILENO)
                                       ? make_terminal_console()
                                       : make_stream_console(STDIN_FILENO, STDOUT_FILENO);
    try {
        // Zero or more is a finished run and its exit code; a negative value means carry on into
        // the command loop.
        int code = start_up(app.editor, std::vector<std::string>(argv, argv + argc));
        if (code >= 0) {
            out_flush(app.platform.console);
            return code;
        }
        install_interrupt_handler();
        run_command_loop(app.editor);
        return shut_down(app.editor);
    } catch (const ProgramExit& exit) {
        // The app's console gives the terminal back, and its window closes, as
        // the app goes.
        out_flush(app.platform.console);
        // The exception may come from start-up, the loop or shut-down, and skips whatever was left
        // of them.
        return exit.code;
    }
}
