#pragma once
#include "picture/figure.hpp"

#include <span>
#include <string>

struct App;
struct PictureState;

// Text in the picture: one point (where the text starts) or two (the box it
// fills), then the text typed on the prompt line at the bottom.

// The " Y:Text " action: selects the text tool and, with points given,
// reads the text and writes its lines.
void text_entry(App& app);

// Reads a line into the text store on the open text entry pop-up and writes
// its lines; 0 when nothing was written (an empty line, Ctrl-C).
int text_prompt(App& app);

// Writes the lines of the text store at the pending points: "TEXT" when the
// box of two points asks for another character field, then "PSETA" to the
// start point and "TYPE". 1 when the lines were written, else 0 (nothing
// written: all the lines go in or, with the bell, none).
int text_output(App& app);

// How many lines the text output adds for a text at these points: the
// "PSETA" and "TYPE" lines, and a "TEXT" line that the box asks for unless it
// takes the place of the current line's.
int text_figure_lines(App& app, std::span<const UnitPoint> points);

// The TEXT line of the state's six text attributes and character field.
std::string text_line(const PictureState& p);
