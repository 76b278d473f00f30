#pragma once

struct GraphicSession;

// Point-edit mode: a click on a vertex picks it up and the next click puts it
// down at the cursor; a click on an edge picks up a new vertex on it.

// " S:Pick " with pending points outside pick mode: enters or leaves the mode.
void point_edit_toggle(GraphicSession& s);

// A left click or Return in the drawing area in point-edit mode.
void edit_click(GraphicSession& s);

// The index of the pending point within one grid step of the cursor, searched
// from insert_index on and wrapping, so repeated clicks cycle through points
// on one place; -1 when none.
int vertex_under_cursor(const GraphicSession& s);

// Puts the dragged vertex back where it was.
void cancel_drag(GraphicSession& s);
