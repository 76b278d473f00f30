#pragma once
#include "core/geometry.hpp"

#include <cstdint>
#include <vector>

// Whether m lies on the straight path from a to b: inside the rectangle they
// span and less than tolerance away from the line through them.
bool collinear(UnitPoint m, UnitPoint a, UnitPoint b, int16_t tolerance);

// The corners of the ellipse in the box of a and b, on the grid of the mask;
// none when a and b coincide (no radius to step around).
std::vector<UnitPoint> ellipse_corners(UnitPoint a, UnitPoint b, int16_t mask);
