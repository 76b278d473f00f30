/*
 * Looks up how a tool behaves and works out where drawing stands after its figure. The lookup is
 * by position: a tool's enum number is its index in the table, so the rows must stay in the order
 * of the enum. Numbers outside the table end at row 0, the row of no tool, so callers get a usable
 * row without checking first.
 */
#include "graphic/model/tools.hpp"

namespace {

using enum Preview;

// clang-format off
constexpr ToolRow tool_rows[] = {
    // tool, menu row, preview, closed, takes box, keywords, short most, always short, box operands, coords
    {Tool::none, -1, lines, false, false, nullptr, nullptr, nullptr, nullptr, 0, false, false, ForcedCoords::none},
    {Tool::line, 0, lines, false, false, "SLINER", "SLINEA", "LINER", "LINEA", 2, false, false, ForcedCoords::none},
    {Tool::arc_outline, 3, arc, false, false, "SARCL", "SARCLA", "ARCL", "ARCLA", 3, false, false, ForcedCoords::none},
    {Tool::arc_filled, 4, arc, false, false, "SARCF", "SARCFA", "ARCF", "ARCFA", 3, false, false, ForcedCoords::none},
    {Tool::rect_outline, 5, boxes, false, true, "SRECTL", "SRECTLA", "RECTL", "RECTLA", 2, false, true, ForcedCoords::none},
    {Tool::rect_filled, 6, boxes, false, true, "SRECTF", "SRECTFA", "RECTF", "RECTFA", 2, false, true, ForcedCoords::none},
    {Tool::polygon_outline, 1, lines, true, false, "SPOLYL", "SPOLYLA", "POLYL", "POLYLA", 0, false, false, ForcedCoords::none},
    {Tool::polygon_filled, 2, lines, true, false, "SPOLYF", "SPOLYFA", "POLYF", "POLYFA", 0, false, false, ForcedCoords::none},
    {Tool::text, 7, text, false, true, nullptr, nullptr, nullptr, nullptr, 0, false, false, ForcedCoords::none},
    {Tool::point_list, -1, dots, true, false, "POINTA", "POINTA", nullptr, nullptr, 0, true, false, ForcedCoords::absolute},
    {Tool::field, -1, boxes, true, true, "FIELD", "FIELD", nullptr, nullptr, 0, true, true, ForcedCoords::relative},
};
// clang-format on

} // namespace

const ToolRow& tool_row(Tool tool) {
    // A negative tool value turns into a huge unsigned index, so the one upper bound test below
    // catches it too.
    const auto i = static_cast<size_t>(tool);
    return i < std::size(tool_rows) ? tool_rows[i] : tool_rows[0];
}

Tool tool_of_kind(int16_t kind) {
    return kind >= 0 && kind < static_cast<int16_t>(std::size(tool_rows)) ? static_cast<Tool>(kind)
                                                                          : Tool::none;
}

UnitPoint figure_end_position(Tool tool, std::span<const UnitPoint> points) {
    if (points.empty()) return {};
    const UnitPoint& first = points.front();
    const UnitPoint& last = points.back();
    // A lone point is written as a drawing-position line alone.
    if (points.size() == 1) return first;
    switch (tool) {
    case Tool::line:
    case Tool::point_list: return last;
    case Tool::arc_outline:
    // Two points do not make an arc yet, and the position then stays at the first.
    case Tool::arc_filled: return points.size() < 3 ? first : last;
    case Tool::rect_outline:
    case Tool::rect_filled:
    // A box ends at the second point's x but at the first point's y: from (100, 200) and (300, 50)
    // the position is (300, 200). Further points of a field do not count.
    case Tool::field: return {points[1].x, first.y};
    case Tool::polygon_outline:
    case Tool::polygon_filled: return first;
    default: return {};
    }
}
