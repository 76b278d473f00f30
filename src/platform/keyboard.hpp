#pragma once

struct App;

// Keys with a one-key pending slot. While the window is open its keys and
// clicks count; the console's keys count too (a playback started at the
// terminal stops on either).
struct Keyboard {
    int pending_key = 0;
    int mouse_mode = 0; // 0 none, 1 driver without two buttons, 2 two-button driver
};

int key_peek(App& app);
int key_wait(App& app);
int key_unget(App& app, int key);
int key_ready(App& app); // 0xFF when a key is waiting at the console, else 0
int button_presses(App& app, int button);
char switch_char();
