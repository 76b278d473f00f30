#pragma once
#include <cstdint>

struct App;

// The lines between the marks b and k; a missing mark stands for the first
// or the last line, and an end before the start for the whole buffer.
void display_range(App& app, int16_t& first, int16_t& last);

// Clears and meshes the drawing area (or the part the redraw rectangle
// allows) and draws the display range over the state of the lines before it.
void redraw_picture(App& app);
