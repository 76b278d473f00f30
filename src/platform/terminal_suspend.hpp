#pragma once
#include <termios.h>

// Ctrl-Z at the terminal: the terminal goes back to the settings it was found
// in, the program stops, and when it is continued the terminal gets back the
// settings the program was using. While a child has the terminal it is left
// alone.
enum class TerminalUse { found, keys, editing, given_away };

// found: the settings the terminal was found in (or given back in after a
// child), which are also put back when a signal ends the program
// (g_terminal_put_back). SIGTSTP stays ignored when it was ignored at start.
void install_suspend_handlers(const termios& found);

// What the program does with the terminal now, and with which settings.
void terminal_in_use(TerminalUse use, const termios& settings);

// Whether the program was continued since the last call: a line being
// edited must be drawn again.
bool terminal_resumed();

// Waits until standard input has a byte, up to timeout_ms (-1: for ever);
// signal when Ctrl-C or a resume came first (or had come and is not answered
// yet).
enum class TerminalWait { input, signal, timeout, failed };
TerminalWait wait_for_terminal_input(int timeout_ms);
