#pragma once
#include "core/status.hpp"
#include "platform/key_table.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct Console;
struct EditorSession;

struct KeyTables {
    KeyTable system{};     // the console's own assignments
    KeyTable editor{};     // graphic mode's: the five start-up codes and xf's
    bool switched = false; // while the editor table is in force
    KeyTables();
};

// The editor's codes for Delete and the four cursor keys.
void install_editor_start_codes(KeyTables& keys);

// Both displays on, then the editor table in force (saving the system one).
void install_editor_keys(EditorSession& s);
// The labels of the table in force on the screen's function-key line.
void show_key_labels(EditorSession& s);
// The system table in force again when the editor's is.
void restore_system_keys(EditorSession& s);

// xf alone: every key as "fNN=TEXT"; xf with a definition: one editor key.
void list_function_keys(Console& console, const KeyTable& table);
Status define_function_key(KeyTable& table, const char* text);

// A key text as the listing shows it (\e, \\, \xNN, \f, ^X).
std::string show_key_text(std::string_view text);
