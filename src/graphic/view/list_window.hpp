#pragma once
#include "core/geometry.hpp"

#include <cstdint>
#include <string>

struct GraphicSession;

// The script list window: the ten lines round the current line over the
// picture, the display range marked, the picked figure's lines lit.

// What part of the list window a pixel lies in.
enum ListRegion { region_none, region_title, region_upper, region_lower, region_close };

// Line n as the window shows it: its number and hidden mark when line
// numbers are on, "<b>" and "<k>" on the range marks, then its text, 64
// columns in all.
std::string list_line(GraphicSession& s, int16_t n);

// Opens the window if it is closed and shows the lines round the current
// line, those of the picked figure (when one is) lit.
enum class Picked { no, yes };
void show_list_window(GraphicSession& s, Picked picked);

// Closes the window if it is open; the picture is drawn again where it stood
// unless the window is to open again in the same place.
void list_window_close(GraphicSession& s);

// The drawing area, or the part of it the open window leaves uncovered.
Rect drawing_clip(const GraphicSession& s);

ListRegion list_window_region(const GraphicSession& s, int16_t x, int16_t y);

// Moves the window to the other end of the screen at the next key read.
void list_window_variant(GraphicSession& s);

// The key "\\": the window on or off.
void list_window_toggle(GraphicSession& s);
