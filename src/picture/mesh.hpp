#pragma once

struct Screen;
struct Settings;
struct View;

// Clears the drawing area (or the part the view's redraw region allows) to
// the back colour and draws the mesh of the coordinate grid in the view and
// the unit square's outline, in the colours of the settings.
void prepare_drawing_area(Screen& screen, const View& view, const Settings& settings);
