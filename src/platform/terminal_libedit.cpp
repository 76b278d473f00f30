/*
 * Looks up the libedit entry points once and hands out one shared table, or null from every call
 * if a lookup failed.
 */
#include "platform/terminal_libedit.hpp"

#include "platform/dynamic_library.hpp"

namespace {

bool load(Libedit& editor) {
    static DynamicLibrary library(libedit_name);
    bool complete = library.find(editor.readline, "readline");
    // The lookup stands left of && so it still runs after an earlier failure.
    complete = library.find(editor.add_history, "add_history") && complete;
    complete = library.find(editor.forced_update_display, "rl_forced_update_display") && complete;
    complete = library.find(editor.catch_signals, "rl_catch_signals") && complete;
    return library.find(editor.getc_function, "rl_getc_function") && complete;
}

} // namespace

const Libedit* libedit() {
    static Libedit editor;
    static const bool loaded = load(editor);
    return loaded ? &editor : nullptr;
}
