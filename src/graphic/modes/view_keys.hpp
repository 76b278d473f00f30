#pragma once
#include "core/geometry.hpp"

struct GraphicSession;

// Ctrl-V: the normal view, redrawn unless already shown.
void view_normal(GraphicSession& s);
// Ctrl-Z: the half view, unless already shown.
void view_half(GraphicSession& s);
// V and clicks in magnifier mode: twice the zoom, centred on the cursor; from
// zoom 8 and from the half view back to normal.
void zoom_in(GraphicSession& s);
// A turn of the wheel with the pointer over the drawing area: one zoom
// step in (direction 1: normal, 2, 4, 8) or out (-1: 8, 4, 2, normal),
// centred on the grid point under the pointer, which stays under it.
// Nothing beyond zoom 8 or normal, nor out of the half view.
void wheel_zoom(GraphicSession& s, int direction, Pixel at);
// " U:Lupe ": clicks in the drawing area zoom in until another key.
void lupe_mode(GraphicSession& s);
