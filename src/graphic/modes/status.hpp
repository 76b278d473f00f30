#pragma once
#include "core/geometry.hpp"

struct GraphicSession;

// The status texts and the menu as the modes keep them up to date.

// The pointer shape and the menu of the editing mode running.
void menu_for_mode(GraphicSession& s);

// Selecting a tool sets the rectangle option as the tool takes its points;
// then rows 0-9 of the strip are lit as the tool and options are.
void tool_highlights(GraphicSession& s);

// The point counters; point-edit mode ends when no points are left.
void point_status(GraphicSession& s);

// Every status text, the picture state brought up to the current line
// first; the picked figure's points and keyword, or none.
void pick_status(GraphicSession& s);

// A left click or Return at a place on the screen: the drawing area, the
// panel's boxes or the menu strip.
void panel_click(GraphicSession& s, Pixel at);

// The options of the strip that only change the view status.
void toggle_aid_mode(GraphicSession& s);
void toggle_cont_mode(GraphicSession& s);
