#pragma once
#include "core/geometry.hpp"

#include <cstdint>
#include <span>

// The codes of the pick and block menus' transforms (the editor state's
// transform field), applied about a reference point.
enum TransformCode : int16_t {
    transform_none = 0,
    transform_hrev = 1,    // mirror left-right
    transform_vrev = 2,    // mirror up-down
    transform_quarter = 3, // a quarter turn counter-clockwise (y up)
    transform_double = 4,
    transform_half = 5,
    transform_size = 6, // by the block's size factors
};

struct SizeFactors {
    double sx = 1.0, sy = 1.0;
};

// How a figure is changed: transformed about reference, snapped with the
// grid mask, then moved by offset.
struct FigureTransform {
    int16_t code = transform_none;
    UnitPoint reference{};
    int32_t dx = 0, dy = 0;
    int16_t grid_mask = -32;
    SizeFactors size{};
};

// The mask a transformed point is snapped with: finer than the grid at 512
// steps per unit, the grid itself at 256.
int16_t transform_grid_mask(int16_t step);

// Where one point goes, in 32 bits so that a result outside the picture shows.
struct WidePoint {
    int32_t x = 0, y = 0;
};
WidePoint transform_point(UnitPoint p, const FigureTransform& t);

// Transforms every point, or none when one would leave the unit square
// (0 to 8192 on both axes): false then.
bool transform_points(std::span<UnitPoint> points, const FigureTransform& t);
