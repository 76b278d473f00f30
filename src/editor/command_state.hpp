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
    bool echo = true;           // echo macro and script lines; erase before printing
    bool stop_on_error = false; // a failing command stops scripts and macros
    bool numbering = false;     // print line numbers
    // 0 when the graphics display may be showing outside graphic mode and
    // must be put back before the next line typed at the console.
    bool text_mode_restore = true;
    AddressPair addr;
};
