#pragma once
#include <cstdint>

struct App;

// [ ] _: the display range's start mark on the line after the current line,
// its end mark on the current line, both marks cleared; then a redraw.
void range_start_after(App& app);
void range_end_here(App& app);
void range_clear(App& app);

// Ctrl-Q: the lines of the display range shown again, then a redraw.
void range_unhide(App& app);

// =: the display range drawn only up to the current line.
void range_redraw_to_current(App& app);

// $: the current line to the last line, the lines passed drawn as lying
// before it.
void go_to_end(App& app);

// Ctrl-K and a letter: B, K and N as [ ] _; C, V and Y copy, move or delete
// the lines of the display range (both marks set, in order).
void line_block_command(App& app);
