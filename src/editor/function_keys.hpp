#pragma once
#include "status.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

struct App;

// A key-assignment table in the layout of the old function-key service:
// keys 1-20 (f1-f10, shift-f1-f10) 16 bytes each, then keys 21-31 (roll up,
// roll down, insert, delete, up, left, right, down, clear, help, home) 6 bytes
// each from byte 320; every entry is its text and a NUL.
constexpr size_t key_table_size = 386;
using KeyTable = std::array<uint8_t, key_table_size>;

constexpr int first_short_key = 21;
constexpr int last_key = 31;

struct KeyTables {
    KeyTable system{};    // the console's own assignments
    KeyTable editor{};    // graphic mode's: the five start-up codes and xf's
    int16_t switched = 0; // 1 while the editor table is in force
    KeyTables();
};

// Where key n (1-31) starts in a table and how many text bytes it holds.
size_t key_offset(int key);
size_t key_room(int key);

std::string key_text(const KeyTable& table, int key);
void set_key_text(KeyTable& table, int key, std::string_view text);

// The editor's codes for Delete and the four cursor keys.
void install_editor_start_codes(KeyTables& keys);

// Both displays on, then the editor table in force (saving the system one).
void install_editor_keys(App& app);
// The labels of the table in force on the screen's function-key line.
void show_key_labels(App& app);
// The system table in force again when the editor's is.
void restore_system_keys(App& app);

// xf alone: every key as "fNN=TEXT"; xf with a definition: one editor key.
void list_function_keys(App& app, const KeyTable& table);
Status define_function_key(KeyTable& table, const char* text);

// A key text as the listing shows it (\e, \\, \xNN, \f, ^X).
std::string show_key_text(std::string_view text);
