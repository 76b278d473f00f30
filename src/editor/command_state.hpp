#pragma once
#include <cstdint>

// The address pair: a range after parsing, and how many addresses were typed.
struct AddressPair {
    int16_t first = 0;
    int16_t second = 0;
    int16_t count = 0;
};

// State of the command loop and the line commands.
struct CommandState {
    int16_t echo = 1;          // echo macro and script lines; erase before printing
    int16_t stop_on_error = 0; // a failing command stops scripts and macros
    int16_t numbering = 0;     // print line numbers
    // 0 when the graphics display may be showing outside graphic mode and
    // must be put back before the next line typed at the console.
    int16_t text_mode_restore = 1;
    AddressPair addr;
};
