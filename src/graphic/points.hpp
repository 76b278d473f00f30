#pragma once
#include "graphic/editor_state.hpp"

#include <cstdint>

struct App;

// Whether m lies on the straight path from a to b: inside the rectangle they
// span and less than tolerance away from the line through them.
bool collinear(UnitPoint m, UnitPoint a, UnitPoint b, int16_t tolerance);

// While alive: the pointer hidden and drawing clipped to the drawing area
// (what the script list window leaves of it); both as they were afterwards.
class ProvisionalDrawing {
  public:
    explicit ProvisionalDrawing(App& app);
    ~ProvisionalDrawing();
    ProvisionalDrawing(const ProvisionalDrawing&) = delete;
    ProvisionalDrawing& operator=(const ProvisionalDrawing&) = delete;

  private:
    App& app_;
    int visible_;
    int16_t clip_[4];
};

// The pending points as the figure of the tool (0: the plain preview, arcs
// shown as arcs), then the point status.
void draw_points(App& app, int16_t colour, int16_t tool);

// The edge from point i to point j, as a rectangle frame in rectangle mode.
void draw_segment(App& app, int i, int j, int16_t colour);
// The same for an edge between any two points (first: whether from is point 0).
enum class FromFirst { no, yes };
void draw_edge(App& app, UnitPoint from, UnitPoint to, int16_t colour, FromFirst first);

// The cursor as a new point at insert_index; refused outside the unit
// square, on the neighbour's place, and past the last of 512.
void add_point(App& app);
// Removes the point before insert_index.
void delete_point(App& app);
void clear_points(App& app);

// " E:Del  " and DEL: clear the points, or bring the cleared ones back.
void del_command(App& app);
// BS and right click: cancel a drag, or take back a point.
void undo_command(App& app);
// Ctrl-D and Ctrl-S: move insert_index and put the cursor on its point.
void next_point(App& app);
void previous_point(App& app);

// " N:Rect ": flips rectangle mode.
void rect_toggle(App& app);
