#pragma once

struct GraphicSession;

// Ctrl-V: the normal view, redrawn unless already shown.
void view_normal(GraphicSession& s);
// Ctrl-Z: the half view, unless already shown.
void view_half(GraphicSession& s);
// V and clicks in magnifier mode: twice the zoom, centred on the cursor; from
// zoom 8 and from the half view back to normal.
void zoom_in(GraphicSession& s);
// " U:Lupe ": clicks in the drawing area zoom in until another key.
void lupe_mode(GraphicSession& s);
