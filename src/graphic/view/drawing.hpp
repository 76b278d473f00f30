#pragma once
#include "core/geometry.hpp"
#include "graphic/model/tools.hpp"

#include <cstdint>

struct GraphicSession;

// The pending points and the other drawings of graphic mode over the
// picture, through the view, in one colour (the back colour erases).

// While alive: the pointer hidden and drawing clipped to the drawing area
// (what the script list window leaves of it); both as they were afterwards.
class ProvisionalDrawing {
  public:
    explicit ProvisionalDrawing(GraphicSession& s);
    ~ProvisionalDrawing();
    ProvisionalDrawing(const ProvisionalDrawing&) = delete;
    ProvisionalDrawing& operator=(const ProvisionalDrawing&) = delete;

  private:
    GraphicSession& s_;
    int visible_;
    int16_t clip_[4];
};

// The pending points as the figure of the tool (none: the plain preview, an
// arc tool's points shown as an arc), then the point counters.
void draw_points(GraphicSession& s, int16_t colour, Tool tool);
// The same without the counters.
void draw_figure(GraphicSession& s, int16_t colour, Tool tool);

// The edge from point i to point j, as a rectangle frame in rectangle mode.
void draw_segment(GraphicSession& s, int i, int j, int16_t colour);
// The same for an edge between any two points (first: whether from is point 0).
enum class FromFirst { no, yes };
void draw_edge(GraphicSession& s, UnitPoint from, UnitPoint to, int16_t colour, FromFirst first);
// One point as a dot.
void draw_dot(GraphicSession& s, UnitPoint p, int16_t colour);

// The edges to the dragged vertex where it is now (or the whole figure with
// it, for rectangles and arcs); nothing without a drag.
void rubber_band(GraphicSession& s, int16_t colour);
