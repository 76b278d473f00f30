#pragma once
#include "graphic/model/tools.hpp"

#include <span>

struct GraphicSession;

// The tools: pending points finished as figures, written through the script
// writer and drawn.

// Makes the tool current; pending points become its figure: written after
// the current line, drawn in the draw (or aid) colour, cleared. Where the
// buffer cannot take all its lines, nothing changes but the bell: false.
bool finish_figure(GraphicSession& s, Tool tool);

// A tool key: finish_figure, then the drawing position moves to where the
// written figure leaves it. Without points it only selects the tool.
void tool_key(GraphicSession& s, Tool tool);

// The space bar: the pending points become a figure of the current tool
// (none: nothing happens); without points, or in pick mode, pick mode flips.
void space_key(GraphicSession& s);

// Ctrl-B (outline) and Ctrl-R (filled): an ellipse in the box of the first
// two points, written as a polygon; the rectangle tool stays selected.
enum class EllipseFill { outline, filled };
void ellipse(GraphicSession& s, EllipseFill fill);

// Writes the pending points as a figure of the tool (text goes to the text
// output), then refreshes the point status. On a line that cannot go in the
// bell rings and the rest is dropped.
void emit_figure(GraphicSession& s, Tool tool);

// Whether these points as a figure of the tool fit in the buffer once freed
// lines have gone: a figure is written whole or not at all.
bool figure_fits(GraphicSession& s, Tool tool, std::span<const UnitPoint> points, int freed = 0);
