/*
 * Turns arcs, circles and splines into lists of points for the caller to join with straight
 * segments. A circle or an arc is reduced to a centre, a radius, a start angle and a signed sweep,
 * which one routine walks in equal turns; a spline is sampled between neighbouring points. The
 * number of steps follows the length in pixels. Each entry point clears out before adding to it.
 */
#include "render/curves.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.14159265358979323846;

// Segments of about two pixels, within bounds that keep a huge or tiny
// curve sensible.
int segments_for(double length_units, double px_per_step) {
    const double n = std::ceil(length_units * px_per_step / 2.0);
    // This test has to precede the clamp, which would pass NaN on to the integer cast. As an
    // example, 8192 coordinates at 1/32 pixel each are 256 pixels and give 128 segments.
    if (!(n == n)) return 8; // NaN from degenerate input
    return static_cast<int>(std::clamp(n, 8.0, 4096.0));
}

void add_arc(std::vector<CurvePoint>& out, CurvePoint c, double r, double start, double sweep,
             double px_per_step) {
    const int n = segments_for(std::abs(sweep) * r, px_per_step);
    // Each point the one before turned by the same angle.
    const double turn_cos = std::cos(sweep / n), turn_sin = std::sin(sweep / n);
    double dx = r * std::cos(start), dy = r * std::sin(start);
    for (int i = 0; i <= n; ++i) {
        out.push_back({c.x + dx, c.y + dy});
        const double next_dx = dx * turn_cos - dy * turn_sin;
        dy = dx * turn_sin + dy * turn_cos;
        dx = next_dx;
    }
}

double turn(double a) {
    a = std::fmod(a, 2 * pi);
    return a < 0 ? a + 2 * pi : a;
}

} // namespace

bool arc_through(std::vector<CurvePoint>& out, CurvePoint p0, CurvePoint p1, CurvePoint p2,
                 double px_per_step) {
    out.clear();
    const double ax = p1.x - p0.x, ay = p1.y - p0.y, bx = p2.x - p0.x, by = p2.y - p0.y;
    const double det = 2 * (ax * by - ay * bx);
    // det divides the centre formula below and nears 0 when the points are in line or two of them
    // coincide.
    if (std::abs(det) < 1e-9) return false;
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by;
    const CurvePoint c{p0.x + (by * a2 - ay * b2) / det, p0.y + (ax * b2 - bx * a2) / det};
    const double r = std::hypot(p0.x - c.x, p0.y - c.y);
    const double t0 = std::atan2(p0.y - c.y, p0.x - c.x);
    // Both angles run counterclockwise from p0. For (0, 0), (1, 1), (2, 0) the centre is (1, 0),
    // to_end is pi and to_mid is 3 pi / 2, so the sweep becomes -pi, clockwise over the top.
    const double to_end = turn(std::atan2(p2.y - c.y, p2.x - c.x) - t0);
    const double to_mid = turn(std::atan2(p1.y - c.y, p1.x - c.x) - t0);
    // Counterclockwise when the intermediate point comes first that way.
    const double sweep = to_mid < to_end ? to_end : to_end - 2 * pi;
    add_arc(out, c, r, t0, sweep, px_per_step);
    // Repeated turning gathers rounding error, so both ends are set to the exact points.
    out.back() = p2;
    out.front() = p0;
    return true;
}

void circle_on_diameter(std::vector<CurvePoint>& out, CurvePoint a, CurvePoint b,
                        double px_per_step) {
    out.clear();
    const CurvePoint c{(a.x + b.x) / 2, (a.y + b.y) / 2};
    const double r = std::hypot(a.x - c.x, a.y - c.y);
    add_arc(out, c, r, std::atan2(a.y - c.y, a.x - c.x), 2 * pi, px_per_step);
    out.back() = out.front() = a;
}

void spline_through(std::vector<CurvePoint>& out, std::span<const CurvePoint> p,
                    double px_per_step) {
    out.clear();
    if (p.empty()) return;
    out.push_back(p[0]);
    const size_t last = p.size() - 1;
    for (size_t i = 0; i < last; ++i) {
        // The first and last points stand in for the neighbours they lack.
        const CurvePoint& q0 = p[i == 0 ? 0 : i - 1];
        const CurvePoint& q1 = p[i];
        const CurvePoint& q2 = p[i + 1];
        const CurvePoint& q3 = p[std::min(i + 2, last)];
        const int n =
            std::min(segments_for(std::hypot(q2.x - q1.x, q2.y - q1.y), px_per_step), 256);
        // k starts at 1 because t = 0 would repeat the point already stored.
        for (int k = 1; k <= n; ++k) {
            const double t = double(k) / n, t2 = t * t, t3 = t2 * t;
            auto blend = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                              (3 * b - a - 3 * c + d) * t3);
            };
            out.push_back({blend(q0.x, q1.x, q2.x, q3.x), blend(q0.y, q1.y, q2.y, q3.y)});
        }
    }
}
