#pragma once
#include "graphic/editor_state.hpp"

#include <cstdint>
#include <vector>

struct App;

// Tool codes: the figure kinds of the keyword table.
enum ToolCode : int16_t {
    tool_none = 0,
    tool_line = 1,
    tool_arc_outline = 2,
    tool_arc_filled = 3,
    tool_rect_outline = 4,
    tool_rect_filled = 5,
    tool_polygon_outline = 6,
    tool_polygon_filled = 7,
    tool_text = 8,
    tool_point_list = 9,
    tool_field = 10,
};

// Makes the tool current; pending points become its figure: written after
// the current line, drawn in the draw (or aid) colour, cleared. Where the
// buffer cannot take all its lines, nothing changes but the bell: false.
bool finish_figure(App& app, int16_t tool);

// A tool key: finish_figure, then the drawing position moves to where the
// written figure leaves it. Without points it only selects the tool.
void tool_key(App& app, int16_t tool);

// The space bar outside pick mode: the pending points become a figure of the
// current tool (none: nothing happens).
void space_key(App& app);

// Ctrl-B (outline) and Ctrl-R (filled): an ellipse in the box of the first
// two points, written as a polygon; the rectangle tool stays selected.
enum class EllipseFill { outline, filled };
void ellipse(App& app, EllipseFill fill);

// The corners of the ellipse in the box of a and b, on the grid of the mask;
// none when a and b coincide (no radius to step around).
std::vector<UnitPoint> ellipse_corners(UnitPoint a, UnitPoint b, int16_t mask);

// Menu and key actions of the tools.
template <int16_t Tool>
void tool_action(App& app) {
    tool_key(app, Tool);
}
