#pragma once
#include "core/geometry.hpp"

#include <cstdint>
#include <span>

// The tools of graphic mode: the figure kinds of the keyword table.
enum class Tool : int16_t {
    none = 0,
    line = 1,
    arc_outline = 2,
    arc_filled = 3,
    rect_outline = 4,
    rect_filled = 5,
    polygon_outline = 6,
    polygon_filled = 7,
    text = 8,
    point_list = 9,
    field = 10,
};

// How a tool's pending points are drawn: as lines between them, as
// rectangle frames from (x of a point, y of point 0) to the next, as dots, as
// the arc through them, or as the text store's character cells.
enum class Preview { lines, boxes, dots, arc, text };

// The form a figure's points are written in whatever the coordinate option
// says (a point list is absolute, a field relative), or none: the option's.
enum class ForcedCoords { none, absolute, relative };

// One row per tool: what it draws, how it is written, which row of the main
// menu shows it selected, and where the drawing position stands after it.
struct ToolRow {
    Tool tool;
    int menu_row; // lit while the tool is selected; -1 none
    Preview preview;
    bool closed;    // an edge from the last point back to point 0
    bool takes_box; // selecting it turns rectangle mode on (else off)
    // The keywords: short and long forms, relative and absolute (none: the
    // tool writes nothing, or nothing but its short form).
    const char *short_relative, *short_absolute, *long_relative, *long_absolute;
    int16_t short_most; // the short form takes 2 up to this many points; 0 any
    bool always_short;  // the short form, whatever the points and the pen
    bool box_operands;  // later points relative to point 0's y: corner and size
    ForcedCoords coords;
};

const ToolRow& tool_row(Tool tool);

// A figure kind of the keyword table as a tool (out of range: none).
Tool tool_of_kind(int16_t kind);

inline bool is_arc(Tool tool) {
    return tool == Tool::arc_outline || tool == Tool::arc_filled;
}

// Where the interpreter's drawing position stands after playing the figure
// that a tool key wrote from these points.
UnitPoint figure_end_position(Tool tool, std::span<const UnitPoint> points);
