#pragma once
#include "status.hpp"

#include <string>
#include <string_view>

struct App;

struct MacroTable {
    bool running = false; // a macro line is waiting to be read
};

// Starts the macro of that name with the rest of the line as its arguments;
// error when there is no such macro.
Status start_macro(App& app, std::string_view name, const char* arguments);

// The next line of the running macro, expanded; false when none is running.
bool take_macro_line(App& app, std::string& line);
void stop_macro(App& app);
