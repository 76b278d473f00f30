#pragma once
#include <cstdint>

struct App;
struct PointerShape;

// Keys with a one-key pending slot. While the window is open its keys and
// clicks count; the console's keys count too (a playback started at the
// terminal stops on either).
struct Keyboard {
    int pending_key = 0;
    int mouse_mode = 0; // 0 none, 1 driver without two buttons, 2 two-button driver
    int pointer_visible = 0;
    const PointerShape* pointer_shape = nullptr; // the shape last installed
    // The key-assignment table in force in the window (one of the App's key
    // tables); until one is given the editor's start codes for the cursor
    // keys and Delete.
    const uint8_t* key_table = nullptr;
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
