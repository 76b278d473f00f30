#pragma once
#include "picture/figure.hpp"

#include <cstdint>
#include <functional>

struct App;

// What a visit of a found figure asks of the search.
enum class Next { go_on, stop };
struct Visited {
    Next next = Next::go_on;
    int line_delta = 0; // lines the visit added to the range (removed: negative)
};
// Leaves the current line on the line after which the search goes on.
using FigureVisit = std::function<Visited(const FigureHit& hit)>;

// Runs the search over lines first to last again after each figure it finds,
// with the hit in the editor state and its points pending; the picture state
// runs along.
void for_each_figure(App& app, const FigureQuery& query, int16_t first, int16_t last,
                     const FigureVisit& visit);

// The same over the display range from its start, the picture state brought
// there first.
void for_each_in_range(App& app, const FigureQuery& query, const FigureVisit& visit);

// The block members: the figures on marked lines of the display range.
void for_each_member(App& app, const FigureVisit& visit);

// Whether the figure's lines hold nothing but it: its own command (after a
// drawing position set for it) with no more operands than it has points. A
// line of several segments (SLINE and SRECT pairs) or several commands would
// lose the rest if the figure were written again in their place.
bool figure_owns_its_lines(App& app, const FigureHit& hit);

// Sets the line mark on lines first to last.
void mark_lines(App& app, int16_t first, int16_t last);
