#pragma once
#include <span>
#include <vector>

// A point of the unit screen in unit coordinates (8192 to the unit), for the
// curves that pass between them.
struct CurvePoint {
    double x = 0, y = 0;
};

// The outline of the arc from p0 through p1 to p2 as points close enough for
// straight segments at px_per_step pixels to the unit coordinate. False,
// with out empty, when the three points lie on one line.
bool arc_through(std::vector<CurvePoint>& out, CurvePoint p0, CurvePoint p1, CurvePoint p2,
                 double px_per_step);

// The circle whose diameter runs from a to b, starting and ending at a.
void circle_on_diameter(std::vector<CurvePoint>& out, CurvePoint a, CurvePoint b,
                        double px_per_step);

// A smooth curve through every point in turn (a Catmull-Rom spline).
void spline_through(std::vector<CurvePoint>& out, std::span<const CurvePoint> points,
                    double px_per_step);
