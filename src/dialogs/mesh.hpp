#pragma once

struct App;

// Clears the drawing area (or the part a redraw may touch) to the back colour
// and draws the mesh of the coordinate grid and the unit square's outline.
void prepare_drawing_area(App& app);
