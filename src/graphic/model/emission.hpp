#pragma once
#include "graphic/model/tools.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct GraphicModel;
struct PictureState;
struct Settings;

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

// The form for a figure of this tool and number of points.
FigureForm figure_form(Tool tool, int16_t point_count, Coords coords, PenMove pen);

// The lines that write the points in that form, each ending in "\n": an
// optional drawing-position line, then eight points a line.
std::vector<std::string> point_lines(const PointSource& source, const FigureForm& form);

// The lines of these points as a figure of the tool (a lone point but a
// point list: a line's drawing position), with the model's options, the
// coordinate setting and the interpreter's drawing position. Text figures
// are the text tool's: none here.
std::vector<std::string> figure_lines(const GraphicModel& model, const Settings& settings,
                                      const PictureState& picture, Tool tool,
                                      std::span<const UnitPoint> points);
// How many lines figure_lines gives for that many points, without writing them.
int figure_line_count(const GraphicModel& model, const Settings& settings, Tool tool,
                      int16_t point_count);

// Where the text starts in the box of two points for the character
// rotation: point 0 becomes the start point and point 1 the opposite corner;
// returns the character field the box asks for.
UnitPoint start_in_box(UnitPoint& start, UnitPoint& end, uint8_t rotation);

// The lines of a text at a start point: its drawing position, then the text.
std::string pseta_line(UnitPoint point);
std::string type_line(const char* text);
