#pragma once
#include "status.hpp"

#include <cstdint>

struct App;
struct Screen;

enum PlayMode : int16_t {
    play_draw = 0,          // stops when input is waiting
    play_step = 1,          // waits for a key after each command
    play_pick_vertex = 2,   // a vertex near the pick position
    play_draw_no_wait = 3,  // as draw, without the final bell and key
    play_attributes = 4,    // attribute keywords of attribute lines only
    play_first_figure = 5,  // the first figure at all
    play_in_rectangle = 6,  // a figure inside the pick rectangle
    play_marked_figure = 7, // a figure on a marked line
};

// Plays lines first to last: draws them, rebuilds the picture state, or
// searches them. Error for a bad range; found when a search found a figure;
// else done. With screen set the graphics display is shown, and the drawing
// modes end with a bell and a key wait.
Status play_lines(App& app, int16_t first, int16_t last, int16_t mode, int16_t screen);

// Replays the attribute lines after the after boundary up to the current line
// and moves the boundary there.
void catch_up_state(App& app);

// The graphics preparation done once per run by whichever needs it first.
void prepare_graphics(App& app);

// Palette entries 0-7 and 10-15: the eight colours of the PC, twice.
void load_default_palette(Screen& screen);
