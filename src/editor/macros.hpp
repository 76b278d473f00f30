#pragma once
#include "core/status.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct EditorSession;

// Body lines are shared with a running macro and its listing, so redefining
// a macro while it runs leaves the running copy intact.
using MacroBody = std::shared_ptr<const std::vector<std::string>>;

struct Macro {
    std::string name; // upper and lower case distinct
    MacroBody body;   // never empty: an empty definition deletes the macro
};

// Where the next line of a running macro or of the help listing comes from.
struct MacroCursor {
    MacroBody body; // none when nothing runs
    size_t next = 0;
};

constexpr size_t max_macro_arguments = 20;
// Macro starts and script opens without a line typed at the console before a
// macro or script that keeps restarting itself counts as running away.
constexpr int32_t chained_start_limit = 65535;

struct MacroTable {
    std::vector<Macro> macros; // most recently defined first
    MacroCursor running;
    MacroCursor listing;
    std::vector<std::string> arguments; // at most 20
    int32_t chained_starts = 0;
    int32_t chained_limit = chained_start_limit; // lowered by the fuzzer
};

const Macro* find_macro(const MacroTable& table, std::string_view name);

// xd NAME: reads body lines with the prompt "Macro:" up to a line "..".
Status define_macro(EditorSession& s, std::string_view name);

// xd alone and xl NAME.
void list_macro_names(EditorSession& s);
Status list_macro(EditorSession& s, std::string_view name);

// Starts the macro of that name with the rest of the line as its arguments;
// error when there is no such macro.
Status start_macro(EditorSession& s, std::string_view name, const char* arguments);

enum class MacroLine { line, none, stopped };

// The next line of the running macro, expanded; none when none is running.
// A line that does not fit 255 characters once expanded is not run: "?" is
// written and, with stop-on-error set, scripts and macros stop (stopped).
MacroLine take_macro_line(EditorSession& s, std::string& line);
// Ends the running macro; called at every console read, it also ends a chain.
void stop_macro(MacroTable& macros);

// A macro body line with its %-expansions; false when the result does not
// fit the 255 characters (with its "\n") of an input line.
bool expand_macro_line(const EditorSession& s, std::string_view body, std::string& out);

// The help screen's listing of a macro, expanded line by line.
Status begin_macro_listing(MacroTable& macros, std::string_view name);
bool next_macro_listing_line(EditorSession& s, std::string& line);

// Counts one more macro start or script open; false (refusing it) when the
// chain since the last console line has grown past the limit.
bool chained_start_allowed(MacroTable& macros);
