#pragma once
#include "dialogs/reset_panel.hpp"

#include <array>
#include <cstdint>
#include <vector>

struct DialogSession;
struct PictureState;

// The BLINK operands: colour (0-15), on, off and delay time (0-63 each).
using BlinkValues = std::array<int16_t, 4>;

// What the Define menu keeps from one use to the next: the blink values and
// the reset panel's operands.
struct DefineMenuMemory {
    BlinkValues blink{};
    ResetValues reset{};
};

// The Define menu: macro definition and call, texture masks, END, blinking,
// and the text attribute and reset panels.
void define_menu(DialogSession& s, DefineMenuMemory& memory);

// What a Return in the menu hits, the first zone in the menu's order.
enum class DefineZone {
    none,
    define_macro,
    define_texture,
    end_define,
    macro_call,
    blink_start,
    blink_stop,
    blink,
    blink_value,
    text,
    reset
};
struct DefineHit {
    DefineZone zone = DefineZone::none;
    int value = 0; // blink_value: which of the four
    int delta = 0; // blink_value: +1 or -1
};
DefineHit define_menu_hit(int16_t x, int16_t y);

// One blink value one up or down, stopping at its bounds.
void step_blink(BlinkValues& values, int value, int delta);

// The codes of the macro grid cells whose zones hold (x, y), column by
// column and top to bottom.
std::vector<int> macro_cells_at(int16_t x, int16_t y);

// The texture mask panel: the masks (1-4) whose rows hold (x, y), and the
// mask size zones, which step the work copy's mask width or height.
std::vector<int> mask_rows_at(int16_t x, int16_t y);
void step_mask_size(PictureState& work, int16_t x, int16_t y);
