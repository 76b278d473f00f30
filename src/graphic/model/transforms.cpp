#include "graphic/model/transforms.hpp"

#include "picture/unit.hpp"

int16_t transform_grid_mask(int16_t step) {
    return unit_one / step > steps_per_unit ? -4 : -32;
}

namespace {

// A factor may be huge or not finite (a block without width): kept within
// what 32 bits hold so that the result is simply off the picture.
int32_t scaled(double factor, int32_t d) {
    const double v = factor * d;
    if (!(v > -65536.0)) return -65536;
    if (!(v < 65536.0)) return 65536;
    return static_cast<int32_t>(v);
}

// The offset from the reference after the transform, before the snap.
WidePoint transformed_offset(int32_t d, int32_t e, const FigureTransform& t) {
    switch (t.code) {
    case transform_hrev: return {-d, e};
    case transform_vrev: return {d, -e};
    case transform_quarter: return {-e, d};
    case transform_double: return {2 * d, 2 * e};
    case transform_half: return {d / 2, e / 2};
    case transform_size: return {scaled(t.size.sx, d), scaled(t.size.sy, e)};
    default: return {d, e};
    }
}

bool in_unit_square(WidePoint p) {
    return p.x >= 0 && p.x <= unit_one && p.y >= 0 && p.y <= unit_one;
}

} // namespace

WidePoint transform_point(UnitPoint p, const FigureTransform& t) {
    const WidePoint o = transformed_offset(p.x - t.reference.x, p.y - t.reference.y, t);
    const int32_t x = (t.reference.x + o.x) & t.grid_mask;
    const int32_t y = (t.reference.y + o.y) & t.grid_mask;
    return {x + t.dx, y + t.dy};
}

bool transform_points(std::span<UnitPoint> points, const FigureTransform& t) {
    // Worked out twice rather than kept: every member of a block is checked.
    for (const UnitPoint& p : points)
        if (!in_unit_square(transform_point(p, t))) return false;
    for (UnitPoint& p : points) {
        const WidePoint moved = transform_point(p, t);
        p = {static_cast<int16_t>(moved.x), static_cast<int16_t>(moved.y)};
    }
    return true;
}
