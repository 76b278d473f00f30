#pragma once
#include "core/status.hpp"

#include <string>
#include <vector>

struct EditorSession;

struct ShellState {
    bool enabled = true; // off in the fuzzer: "!" then does nothing
};

// "!" with the cursor after it.
Status shell_command(EditorSession& s, const char*& cursor);

// Runs the text of a "!" command: -1 when nothing could be started, else the
// exit code 0-255 (a child ended by a signal counts 128 + the signal).
int run_shell_command(EditorSession& s, const std::string& text);

// How run_shell_command starts a text: nothing, the program itself with its
// words as arguments, or the command interpreter (argv empty: interactive).
struct ShellPlan {
    enum Kind { nothing, program, interpreter } kind = nothing;
    std::vector<std::string> argv;
    std::string text; // without "!", "+", leading blanks and "\n"
};
ShellPlan plan_shell_command(const std::string& text);

// The command interpreter: COMSPEC, else SHELL, else /bin/sh.
std::string interpreter_path();
