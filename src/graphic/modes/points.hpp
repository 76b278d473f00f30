#pragma once

struct GraphicSession;

// The pending points of draw and point-edit mode: added at the cursor,
// taken back, cleared and restored, stepped through.

// The cursor as a new point at insert_index; refused outside the unit
// square, on the neighbour's place, and past the last of 512.
void add_point(GraphicSession& s);
// Removes the point before insert_index.
void delete_point(GraphicSession& s);
// Erases the pending figure and forgets its points.
void clear_points(GraphicSession& s);

// " E:Del  " and DEL: clear the points, or bring the cleared ones back; in
// pick mode, delete the picked figure.
void del_command(GraphicSession& s);
// BS and right click: release the picked figure, cancel a drag, or take
// back a point (in point-edit mode the one under the cursor).
void undo_command(GraphicSession& s);
// Ctrl-D and Ctrl-S: move insert_index and put the cursor on its point.
void next_point(GraphicSession& s);
void previous_point(GraphicSession& s);

// " N:Rect ": flips rectangle mode.
void rect_toggle(GraphicSession& s);
