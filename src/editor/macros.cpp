#include "editor/macros.hpp"

#include "app.hpp"

Status start_macro(App&, std::string_view, const char*) { return Status::error; }

bool take_macro_line(App&, std::string&) { return false; }

void stop_macro(App& app) { app.macros.running = false; }
