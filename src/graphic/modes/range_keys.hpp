#pragma once

struct GraphicSession;

// The keys of the display range: the lines between the marks b and k that
// graphic mode shows.

// [ ] _: the display range's start mark on the line after the current line,
// its end mark on the current line, both marks cleared; then a redraw.
void range_start_after(GraphicSession& s);
void range_end_here(GraphicSession& s);
void range_clear(GraphicSession& s);

// Ctrl-Q: the lines of the display range shown again, then a redraw.
void range_unhide(GraphicSession& s);

// =: the display range drawn only up to the current line.
void range_redraw_to_current(GraphicSession& s);

// $: the current line to the last line, the lines passed drawn as lying
// before it.
void go_to_end(GraphicSession& s);

// Ctrl-K and a letter: B, K and N as [ ] _; C, V and Y copy, move or delete
// the lines of the display range (both marks set, in order).
void line_block_command(GraphicSession& s);
