#pragma once
#include "picture/figure.hpp"

#include <cstdint>
#include <functional>

struct GraphicModel;
struct Interpreter;
struct TextBuffer;

// The lines between the marks b and k; a missing mark stands for the first
// or the last line, and an end before the start for the whole buffer.
struct LineRange {
    int16_t first = 1, last = 0;
};
LineRange display_range(TextBuffer& tb);

// What a visit of a found figure asks of the search.
enum class Next { go_on, stop };
struct Visited {
    Next next = Next::go_on;
    int line_delta = 0; // lines the visit added to the range (removed: negative)
};
// Leaves the current line on the line after which the search goes on.
using FigureVisit = std::function<Visited(const FigureHit& hit)>;

// Runs the search over lines first to last again after each figure it finds,
// with the hit in the model and its points pending; the picture state runs
// along.
void for_each_figure(const Interpreter& in, GraphicModel& model, const FigureQuery& query,
                     int16_t first, int16_t last, const FigureVisit& visit);

// The same over the display range from its start, the picture state brought
// there first.
void for_each_in_range(const Interpreter& in, GraphicModel& model, const FigureQuery& query,
                       const FigureVisit& visit);

// The block members: the figures on marked lines of the display range.
void for_each_member(const Interpreter& in, GraphicModel& model, const FigureVisit& visit);

// Whether the figure's lines hold nothing but it: its own command (after a
// drawing position set for it) with no more operands than it has points. A
// line of several segments (SLINE and SRECT pairs) or several commands would
// lose the rest if the figure were written again in their place.
bool figure_owns_its_lines(TextBuffer& tb, const FigureHit& hit);

// The line mark of block members: set on lines first to last, or cleared on
// every line.
void mark_lines(TextBuffer& tb, int16_t first, int16_t last);
void clear_line_marks(TextBuffer& tb);
