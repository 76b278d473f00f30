#pragma once
#include "platform/console.hpp"
#include "platform/key_table.hpp"

#include <cstdint>

struct Platform;

// Opens the window (SDL when a display is there, else the headless screen)
// the first time a command needs the graphics screen; later calls only show
// it again. MOVRA_DISPLAY=headless forces the headless screen.
void open_window(Platform& platform);

// The key-assignment table in force (386 bytes): the keys it covers (function
// keys, roll up/down, insert, delete, cursor keys, clear, help, home) produce
// the bytes of their entry in the window.
void window_key_table(Platform& platform, const KeyTable* table);

// Shows the current picture in the window, if one is open. Called before the
// program blocks elsewhere (reading a typed line), since the window is only
// refreshed while it is polled.
void window_present(Platform& platform);

// con_gets, with the window (if one is open) shown as it is now and kept
// alive while the console waits: repainted, F12 and its close button
// answered at once.
TypedLine con_gets_beside_window(Platform& platform, std::string& line);

// With MOVRA_SNAPSHOT_AT_EXIT=NAME: writes the screen's content (planes and
// text layer, whatever the display switches say) to NAME.png.
void snapshot_at_exit(Platform& platform);

// Whether the environment variable is set, to something.
bool variable_set(const char* name);
