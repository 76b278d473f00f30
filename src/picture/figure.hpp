#pragma once
#include "core/geometry.hpp"

#include <array>
#include <cstdint>
#include <span>

constexpr int max_points = 512;

// The points of one figure: the graphic editor's pending points, which a
// search fills with the points of the figure it finds.
struct PointList {
    std::array<UnitPoint, max_points> points{};
    int16_t point_count = 0;
    int16_t insert_index = 0; // a new point goes in here

    std::span<const UnitPoint> used() const {
        return {points.data(), static_cast<size_t>(point_count)};
    }
};

enum class FigureSearch : uint8_t {
    pick_vertex,   // a figure with a vertex within one step of the pick point
    first_figure,  // the first figure at all
    in_rectangle,  // a figure inside the pick rectangle
    marked_figure, // a figure on a marked line
};

enum class Touch : uint8_t {
    all_inside, // every point of the figure lies in the rectangle
    any_inside, // one point inside is enough
};

// What a search looks for. Lines after after_boundary count as the after
// class.
struct FigureQuery {
    FigureSearch search = FigureSearch::first_figure;
    UnitPoint pick{};               // pick_vertex
    UnitPoint corner0{}, corner1{}; // in_rectangle: inclusive, in any order
    Touch touch = Touch::all_inside;
    int16_t after_boundary = 0;
};

// The figure a search found. Its points stay in the point list the search
// filled (with insert_index the vertex hit, or the point count); points sees
// them there only until that list changes.
struct FigureHit {
    const char* picked_keyword = nullptr; // name in the keyword table
    int16_t picked_kind = 0;
    int16_t picked_class = 0; // colour class of the figure's keyword
    int16_t start_line = 0, end_line = 0;
    std::span<const UnitPoint> points;
};
