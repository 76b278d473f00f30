#pragma once
#include <cstdint>

struct App;

// Opens the window (SDL, or the headless screen) the first time a command
// needs the graphics screen; later calls only show it again.
void open_window(App& app);

// The key-assignment table in force (386 bytes): the keys it covers (function
// keys, roll up/down, insert, delete, cursor keys, clear, help, home) produce
// the bytes of their entry in the window.
void window_key_table(App& app, const uint8_t* table);
