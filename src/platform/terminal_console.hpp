#pragma once
#include "platform/console.hpp"

// Console backend for a terminal: libedit line editing with a history,
// single-key reads in non-canonical mode, Shift-JIS shown as UTF-8.
std::unique_ptr<ConsoleBackend> make_terminal_console();
