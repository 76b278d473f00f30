#pragma once
#include "core/geometry.hpp"
#include "ui/input.hpp"

#include <cstdint>

struct GraphicSession;

// The cursor following the pointer: graphic mode's way of waiting for keys
// and clicks.

// The grid point nearest to a pixel offset from the view's origin (toward
// the picture's axis: screen x - origin x, or origin y - screen y).
int16_t snap_to_grid(int16_t offset, int16_t scale, int16_t step, int16_t snap_mask);

// A cursor coordinate kept inside the unit square: 0 to 8192 - step.
int16_t clamp_to_grid(int16_t u, int16_t step);

// Clamps, stores and shows the cursor (X=, Y= and the modified mark).
void cursor_set(GraphicSession& s, int16_t x, int16_t y);

// cursor_set, then the pointer onto the cursor.
void cursor_warp(GraphicSession& s, int16_t x, int16_t y);

// The pan direction of a click there: 1 up, 2 down, 3 left, 4 right, 0 none.
int edge_zone(const GraphicSession& s, int16_t x, int16_t y);

// How graphic mode waits: the pointer's shape where it is, the cursor on the
// grid point under it, the dragged vertex' rubber band blinking, continuous
// capture, the movement keys. Its hooks hold only the session.
Tracking graphic_tracking(GraphicSession& s);

// Whether a wait makes keys of the wheel's turns (graphic mode's own waits,
// which zoom with them) or drops them (the dialogs').
enum class WheelKeys { dropped, made };

// Waits for one key or click while the cursor follows the pointer; the
// movement keys move the cursor and go on waiting.
int track_key(GraphicSession& s, WheelKeys wheel = WheelKeys::dropped);
Event track_event(GraphicSession& s, WheelKeys wheel = WheelKeys::dropped);

// The grid point under a pixel (not kept inside the unit square).
void grid_point_of(const GraphicSession& s, Pixel at, int& x, int& y);

// One key of graphic mode: a click at the edge of a zoomed view pans it, a
// turn of the wheel zooms about the pointer.
int graphic_key(GraphicSession& s);
// The same as an event: a click (Return) with the pointer's place.
Event graphic_event(GraphicSession& s);
