#pragma once
#include "platform/key_table.hpp"

#include <cstdint>

struct Platform;
struct PointerShape;

// Keys with a one-key pending slot. While the window is open its keys and
// clicks count; the console's keys count too (a playback started at the
// terminal stops on either).
struct Keyboard {
    int pending_key = 0;
    int exhausted_answers = 0; // given since the input was used up
    int mouse_mode = 0;        // 0 none, 1 driver without two buttons, 2 two-button driver
    bool pointer_visible = false;
    const PointerShape* pointer_shape = nullptr; // the shape last installed
    // The key-assignment table in force in the window (one the editor keeps);
    // until one is given the editor's start codes for the cursor keys and
    // Delete.
    const KeyTable* key_table = nullptr;
};

int key_peek(Platform& platform);
// The stop-on-input poll of a playback: key_peek, except that scripted input
// (MOVRA_EVENTS, or console bytes standing in for it) is not seen, so a
// scripted playback always draws its whole range.
int key_peek_live(Platform& platform);
int key_wait(Platform& platform);
int key_unget(Platform& platform, int key);
int key_ready(Platform& platform); // 0xFF when a key is waiting at the console, else 0

// After this many answers to exhausted input the program ends (exit code 3).
constexpr int exhausted_answer_limit = 1000;

// The key that answers once the scripted input, or in graphic mode the
// console's bytes, are used up: ESC, Ctrl-C and BS in turn, so that dialogs,
// block mode and graphic mode unwind without writing anything (BS is reached
// only where the first two did nothing). After exhausted_answer_limit of them
// the program ends with "movra: scripted input exhausted": nothing can hang.
int exhausted_answer(Platform& platform);
int button_presses(Platform& platform, int button);
char switch_char();
