#pragma once
#include "picture/interpreter.hpp"
#include "ui/input.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct PictureState;
struct Settings;
struct TextBuffer;
struct Ui;

// Where a dialog's lines go: graphic mode's script writer, which keeps the
// picked figure and the range marks in step with them. A dialog never
// changes the buffer itself.
struct LineSink {
    // Puts text after the current line, or, when compare_length is not 0 and
    // the current line starts with the same compare_length characters, in
    // place of the command of its kind that line starts with. The bell rings
    // when it cannot go in.
    std::function<void(std::string_view text, int compare_length)> put;
    // Whether put would take the current line's place.
    std::function<bool(std::string_view text, int compare_length)> replaces;
    // Runs substitution commands of the line editor on every line of the
    // display range; the current line stays where it was.
    std::function<void(const std::vector<std::string>& commands)> substitute_in_range;
    // Shows what lines went in: the panel's line counters.
    std::function<void()> shown;
};

// What a dialog works with. Each dialog also gets what it keeps from one use
// to the next (its own state) from its caller.
struct DialogSession {
    Ui& ui;
    TextBuffer& buffer; // read: the lines change through `lines`
    // The picture state at the current line: a dialog's work copy starts
    // from it, and a change written into the script goes back into it.
    PictureState& picture;
    const Settings& settings;
    LineSink& lines;
    // The interpreter over the script, for a dialog that replays lines.
    std::function<Interpreter()> interpreter;
    // Graphic mode's wait, the cursor following the pointer: help and the
    // warnings wait so.
    std::function<Event()> wait_tracked;
    // The line editor's: up to most lines of the help macro, expanded (none
    // when there is no such macro); the console's own function-key table put
    // in force, and the editor's.
    std::function<std::optional<std::vector<std::string>>(size_t most)> help_lines;
    std::function<void()> console_keys, editor_keys;
    // The help's summary rows as last shown, and the text they were made of:
    // made again only when the language gives another text.
    struct HelpSummary {
        std::string text;
        std::vector<std::string> rows;
    };
    HelpSummary help_summary{};
};
