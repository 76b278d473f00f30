#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

struct App;
struct PointerShape;

// The key-assignment table: keys 1-20 (f1-f10, shift-f1-f10) 16 bytes each,
// then keys 21-31 (roll up, roll down, insert, delete, up, left, right,
// down, clear, help, home) 6 bytes each, texts ending in NUL.
constexpr size_t key_table_size = 386;

// Keys with a one-key pending slot. While the window is open its keys and
// clicks count; the console's keys count too (a playback started at the
// terminal stops on either).
struct Keyboard {
    int pending_key = 0;
    int mouse_mode = 0; // 0 none, 1 driver without two buttons, 2 two-button driver
    int pointer_visible = 0;
    const PointerShape* pointer_shape = nullptr; // the shape last installed
    // The table in force in the window; until one is given the editor's
    // start codes for the cursor keys and Delete.
    std::array<uint8_t, key_table_size> key_table{};
    bool key_table_given = false;
};

int key_peek(App& app);
// The stop-on-input poll of a playback: key_peek, except that scripted input
// (MOVRA_EVENTS, or console bytes standing in for it) is not seen, so a
// scripted playback always draws its whole range.
int key_peek_live(App& app);
int key_wait(App& app);
int key_unget(App& app, int key);
int key_ready(App& app); // 0xFF when a key is waiting at the console, else 0
int button_presses(App& app, int button);
char switch_char();
