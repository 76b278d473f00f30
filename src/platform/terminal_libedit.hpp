#pragma once
#include <editline/readline.h>

// The parts of libedit that line editing at a terminal uses. libedit and the
// libraries it brings are loaded only when a console at a UTF-8 terminal is
// made: runs with a pipe or a file never pay for them.
struct Libedit {
    decltype(&::readline) readline = nullptr;
    decltype(&::add_history) add_history = nullptr;
    decltype(&::rl_forced_update_display) forced_update_display = nullptr;
    int* catch_signals = nullptr;                        // rl_catch_signals
    decltype(rl_getc_function)* getc_function = nullptr; // rl_getc_function
};

// The library's soname, as the Debian package libedit2 installs it.
constexpr const char* libedit_name = "libedit.so.2";

// Loads libedit on the first call; none (after saying why on standard error)
// when it or one of its parts cannot be found.
const Libedit* libedit();
