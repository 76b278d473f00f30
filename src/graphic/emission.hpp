#pragma once
#include "graphic/editor_state.hpp"
#include "status.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct App;

enum class Coords { absolute, relative };
enum class PenMove { absolute, relative }; // "PSETA" or "PSETR" before a long form
enum class AidLine { off, on };            // every line starts with "*) "
// Rectangles write every later point relative to the first point's y, so a
// two-corner rectangle reads as corner and size.
enum class RectRef { per_point, first_y };

// Which keyword a figure is written with, and how its points follow it.
struct FigureForm {
    const char* keyword = nullptr; // none: the tool writes nothing
    int16_t start = 0;             // 1: a drawing-position line for point 0 comes first
    RectRef rect = RectRef::per_point;
    Coords coords = Coords::relative;
};

// What the written text depends on besides the form.
struct PointSource {
    const UnitPoint* points = nullptr;
    int16_t count = 0;
    PenMove pen = PenMove::absolute;
    AidLine aid = AidLine::off;
    UnitPoint pen_position; // the interpreter's drawing position
};

// The form for a figure of this tool (1-10) and number of points.
FigureForm figure_form(int16_t tool, int16_t point_count, Coords coords, PenMove pen);

// The lines that write the points in that form, each ending in "\n": an
// optional drawing-position line, then eight points a line.
std::vector<std::string> point_lines(const PointSource& source, const FigureForm& form);

// Inserts those lines for the pending points after the current line; on the
// first insert that fails the bell rings, the rest is dropped and the result
// is an error.
Status write_points(App& app, const FigureForm& form);

// Writes the pending points as a figure of the tool (text goes to the text
// output), then refreshes the point status.
void emit_figure(App& app, int16_t tool);

// How many lines emit_figure adds for these points as a figure of the tool.
int figure_line_count(App& app, int16_t tool, std::span<const UnitPoint> points);
// Whether they all fit in the buffer once freed lines have gone: a figure is
// written whole or not at all.
bool figure_fits(App& app, int16_t tool, std::span<const UnitPoint> points, int freed = 0);

// Where the interpreter's drawing position stands after playing the figure
// that a tool key wrote from these points.
UnitPoint figure_end_position(int16_t tool, const UnitPoint* points, int16_t count);
