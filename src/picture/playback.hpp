#pragma once
#include "core/status.hpp"
#include "picture/figure.hpp"

#include <cstdint>
#include <optional>

struct Interpreter;
struct Platform;
struct Screen;

enum class Stepping : uint8_t {
    off,
    key_after_each, // a key after each command; Q, q, Ctrl-C or "." quits
};
enum class Display : uint8_t {
    unchanged,
    graphics, // text display off, graphics display on; the bell and a key end it
};
enum class EndWait : uint8_t { bell_and_key, none }; // with Display::graphics

struct DrawOptions {
    Stepping stepping = Stepping::off;
    Display display = Display::unchanged;
    EndWait end_wait = EndWait::bell_and_key;
    int16_t after_boundary = 0; // lines after it are drawn in the after colour
};

// Draws lines first to last in the view's redraw region, rebuilding the
// picture state on the way; stops early when input is waiting. Error for a
// bad range, else done (the user quitting step mode included).
Status draw_lines(const Interpreter& in, int16_t first, int16_t last, const DrawOptions& options);

// Searches lines first to last for the figure the query describes. On a find
// the points hold its points, with insert_index the vertex hit (pick_vertex)
// or the point count, and the current line is the line before the figure
// (pick_vertex, first_figure) or its last line; else the points are emptied.
// Nothing for a bad range.
std::optional<FigureHit> find_figure(const Interpreter& in, int16_t first, int16_t last,
                                     const FigureQuery& query, PointList& points);

// Rebuilds the picture state from the attribute keywords of the attribute
// lines first to last (the first line is always read). Error for a bad range.
Status replay_attributes(const Interpreter& in, int16_t first, int16_t last);

// Replays the attribute lines after the after boundary up to the current line
// and moves the boundary there.
void catch_up_state(const Interpreter& in, int16_t& after_boundary);

// The graphics preparation done once per run by whichever needs it first.
void prepare_graphics(Platform& platform);

// Palette entries 0-7 and 10-15: the eight colours of the PC, twice.
void load_default_palette(Screen& screen);
