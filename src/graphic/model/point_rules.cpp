/*
 * Tests whether a point adds nothing to the segment between two others, and builds an ellipse as a
 * polygon, using that test to leave out needless corners.
 */
#include "graphic/model/point_rules.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

bool collinear(UnitPoint m, UnitPoint a, UnitPoint b, int16_t tolerance) {
    if (m.x < std::min(a.x, b.x) || m.x > std::max(a.x, b.x)) return false;
    if (m.y < std::min(a.y, b.y) || m.y > std::max(a.y, b.y)) return false;
    // Past the range tests m equals both points here; going on would divide by zero.
    if (a == b) return true;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double cross = (m.x - a.x) * dy - (m.y - a.y) * dx;
    const double t = tolerance;
    // Squared distance from the line, which saves a root. For a (0,0), b (10,0), m (5,1) it is 100
    // / 100 = 1, so tolerance 1 already fails.
    return cross * cross / (dx * dx + dy * dy) < t * t;
}

std::vector<UnitPoint> ellipse_corners(UnitPoint a, UnitPoint b, int16_t mask) {
    const int cx = (a.x + b.x) / 2, cy = (a.y + b.y) / 2;
    const int rx = std::abs(cx - a.x), ry = std::abs(a.y - cy);
    std::vector<UnitPoint> corners;
    // Also keeps the division below from meeting a zero radius.
    if (rx == 0 && ry == 0) return corners;
    // 48, 24 or 16 corners: small ellipses need fewer.
    const int h = std::clamp(2048 / std::max(rx, ry), 1, 3);
    for (int k = 0; k < 48; k += h) {
        // Steps of 7.5 degrees times h: a larger radius of 1500 gives h = 1, 1024 gives 2, 600
        // gives 3.
        const double theta = k * 7.5 * std::numbers::pi / 180.0;
        const UnitPoint p{static_cast<int16_t>(static_cast<int>(rx * std::cos(theta) + cx) & mask),
                          static_cast<int16_t>(static_cast<int>(ry * std::sin(theta) + cy) & mask)};
        const size_t n = corners.size();
        if (n >= 2 && collinear(corners[n - 1], corners[n - 2], p, 1)) corners.pop_back();
        corners.push_back(p);
    }
    return corners;
}
