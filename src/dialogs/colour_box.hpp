#pragma once

struct PictureState;
struct Ui;

// The side panel's colour box: the second colour (palette entry 9) round the
// current one (entry 8), with the selection mode and the current colour's
// levels below "Color".
void draw_colour_box(Ui& ui, const PictureState& p);

// The inside of the colour box in one palette entry (the colour editor shows
// the colour being changed there).
void fill_colour_box(Ui& ui, int index);
