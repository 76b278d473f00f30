#include "editor/shell.hpp"

#include "core/interrupt.hpp"
#include "core/messages.hpp"
#include "editor/command_loop.hpp"
#include "editor/editor_session.hpp"
#include "editor/function_keys.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

extern char** environ;

namespace {

// Characters that only the command interpreter understands: redirection and
// pipes as on the old system, and the quoting, globbing, variables and
// command lists that a Unix user types.
constexpr std::string_view interpreter_chars = "<>|;&$`'\"\\*?[]~(){}#=";

bool is_word_gap(char c) {
    return c == ' ' || c == '\t';
}

std::vector<std::string> split_words(std::string_view text) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && is_word_gap(text[i])) ++i;
        size_t start = i;
        while (i < text.size() && !is_word_gap(text[i])) ++i;
        if (i > start) words.emplace_back(text.substr(start, i - start));
    }
    return words;
}

// A name with an extension other than .COM or .EXE is not a program.
bool has_foreign_extension(std::string_view name) {
    size_t slash = name.rfind('/');
    size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return false;
    std::string extension(name.substr(dot));
    return strcasecmp(extension.c_str(), ".com") != 0 && strcasecmp(extension.c_str(), ".exe") != 0;
}

// Starts argv (found along PATH) and waits: the exit code, or -1 when it
// could not be started.
int spawn_and_wait(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    // The child gets the signals a program expects, whatever the editor ignores.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    for (int signal_number : {SIGINT, SIGQUIT, SIGPIPE, SIGTSTP})
        sigaddset(&defaults, signal_number);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    int failed = posix_spawnp(&pid, args[0], nullptr, &attributes, args.data(), environ);
    posix_spawnattr_destroy(&attributes);
    if (failed) return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    // A Ctrl-C typed while the child ran was the child's; it must not also
    // abandon the editor's next command.
    g_interrupt_pending = 0;
    if (WIFSIGNALED(status)) return (128 + WTERMSIG(status)) & 0xff;
    return WEXITSTATUS(status);
}

std::vector<std::string> interpreter_argv(const std::string& text) {
    std::vector<std::string> argv{interpreter_path()};
    if (!text.empty()) {
        argv.emplace_back(1, switch_char());
        argv.back() += 'c';
        argv.push_back(text);
    }
    return argv;
}

} // namespace

std::string interpreter_path() {
    for (const char* name : {"COMSPEC", "SHELL"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return "/bin/sh";
}

ShellPlan plan_shell_command(const std::string& line) {
    std::string_view text(line);
    if (text.ends_with('\n')) text.remove_suffix(1);
    bool forced = text.starts_with('+');
    if (forced) text.remove_prefix(1);
    while (!text.empty() && is_word_gap(text.front())) text.remove_prefix(1);
    std::string rest(text);
    if (forced || text.find_first_of(interpreter_chars) != std::string_view::npos)
        return {ShellPlan::interpreter, interpreter_argv(rest), rest};
    std::vector<std::string> words = split_words(text);
    if (words.empty()) return {};
    if (has_foreign_extension(words[0]))
        return {ShellPlan::interpreter, interpreter_argv(rest), rest};
    return {ShellPlan::program, words, rest};
}

int run_shell_command(EditorSession& s, const std::string& text) {
    ShellPlan plan = plan_shell_command(text);
    if (plan.kind == ShellPlan::nothing || !s.shell.enabled) return 0;
    out_flush(s.platform.console);
    s.platform.console.backend->give_terminal();
    int code = spawn_and_wait(plan.argv);
    if (code < 0 && plan.kind == ShellPlan::program)
        code = spawn_and_wait(interpreter_argv(plan.text));
    s.platform.console.backend->take_terminal();
    return code;
}

Status shell_command(EditorSession& s, const char*& cursor) {
    restore_system_keys(s);
    int code = run_shell_command(s, cursor);
    if (code < 0) {
        out_write(s.platform.console, tr("Can't execute COMMAND.COM\n"));
    } else if (code > 0) {
        out_printf(s.platform.console, tr("Errors detected(%d)\n"), code);
        if (s.command.stop_on_error) stop_scripts(s);
    }
    return Status::done;
}
