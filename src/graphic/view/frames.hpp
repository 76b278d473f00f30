#pragma once
#include "core/geometry.hpp"

#include <cstdint>

struct GraphicSession;

// The marks graphic mode draws over the picture besides the figures.

// Erases the pick marker where it was and, while an operation is selected,
// draws it at the picked figure's current point. After the drawing area was
// cleared there is nothing to erase.
enum class MarkerBefore { shown, cleared };
enum class Operation { none, selected };
void pick_marker(GraphicSession& s, Operation operation, MarkerBefore before = MarkerBefore::shown);

// The point that was hit, or the last one.
UnitPoint current_point(const GraphicSession& s);

// The block rectangle's frame with corner marks and the X at its centre.
void draw_block_frame(GraphicSession& s, UnitPoint lower_left, UnitPoint upper_right,
                      int16_t colour);

// The block rectangle's centre, on the grid.
UnitPoint block_centre(UnitPoint lower_left, UnitPoint upper_right, int16_t snap_mask);
