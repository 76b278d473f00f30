#pragma once
#include "picture/figure.hpp"

#include <cstdint>

struct Interpreter;
struct PictureState;

// The editor's skeleton view of figures given in unit coordinates: outlines
// only, in one colour, with the vertices marked in the colour XOR 7 unless the
// colour is the back colour (which is how figures are erased).

enum class Closure { open, closed };
enum class Fill { outline, filled };
enum class CornerMarks { second_only, both };

void draw_unit_line(const Interpreter& in, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                    int16_t colour);
void draw_unit_box(const Interpreter& in, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                   int16_t colour, CornerMarks marks);
void draw_polyline(const Interpreter& in, const UnitPoint* points, int n, int16_t colour,
                   Closure closure);

// The circular arc through two (a full circle on their diameter) or three
// points, with its guide lines or vertex dots as the arc draw mode says.
void draw_arc_through(const Interpreter& in, const UnitPoint* points, int n, int16_t colour,
                      Fill fill);

// One box per character of text at (x, y) with the picture state's text
// attributes; moves the current point past the text.
void draw_text_cells(const Interpreter& in, int16_t x, int16_t y, int16_t width, int16_t height,
                     int16_t colour, const char* text);

// Where text drawn at "at" with the picture state's text attributes and
// the field size ends: the current point after it.
UnitPoint text_end(const PictureState& pic, UnitPoint at, int16_t width, int16_t height,
                   const char* text);

// Direction of the point seen from the centre in [0, 2 pi), counterclockwise
// from the positive x axis; -1.0 for the centre itself.
double direction_angle(int16_t cx, int16_t cy, int16_t px, int16_t py);

// Characters up to the NUL or "\n", a Shift-JIS pair counting once.
int16_t count_characters(const char* text);

// The cell vector of one character for the rotation, from the field size.
UnitPoint cell_vector(uint8_t rotation, int16_t width, int16_t height);
