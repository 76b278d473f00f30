#pragma once
#include <cstdint>

struct GraphicSession;

// Clears and meshes the drawing area (or the part the view's redraw region
// allows), draws the display range over the state of the lines before it,
// then what each running mode draws over the picture.
void redraw_picture(GraphicSession& s);
// The same with the range cut after line end.
void redraw_picture_up_to(GraphicSession& s, int16_t end);
