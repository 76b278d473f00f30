#pragma once
#include "platform/key_names.hpp"
#include "platform/window.hpp"

#include <string>
#include <string_view>
#include <vector>

// One line of a MOVRA_EVENTS file.
struct ScriptEvent {
    enum class Kind { key, text, move, click, rclick, press, release, idle, snap };
    Kind kind = Kind::key;
    NamedKey key;         // key
    int16_t x = 0, y = 0; // move, click, rclick, press, release
    int count = 0;        // idle
    std::string name;     // text: its Shift-JIS bytes, one key each; snap: the picture
};

// Parses an events file; each bad line is reported in errors
// ("line N: ...") and skipped.
std::vector<ScriptEvent> parse_events(std::string_view text, std::vector<std::string>& errors);

// After this many answers to exhausted input the program ends (exit code 3).
constexpr int exhausted_answer_limit = 1000;

// The screen kept in memory. With events (MOVRA_EVENTS) its input is the
// script; otherwise the console's bytes are its keys.
std::unique_ptr<Window> make_headless_window(Platform& platform);
std::unique_ptr<Window> make_headless_window(Platform& platform, std::vector<ScriptEvent> events);
