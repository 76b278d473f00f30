#pragma once
#include "platform/script_events.hpp"
#include "platform/window.hpp"

#include <vector>

// The screen kept in memory. With events (the MOVRA_EVENTS file, or a list)
// its input is the script; otherwise the console's bytes are its keys.
std::unique_ptr<Window> make_headless_window(Platform& platform);
std::unique_ptr<Window> make_headless_window(Platform& platform, std::vector<ScriptEvent> events);
