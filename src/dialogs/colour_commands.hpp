#pragma once

#include "dialogs/dialog_lines.hpp"

struct App;
struct ColourLevels;
struct PictureState;

enum class ColourCommit {
    every_entry,      // every map entry the work copy changed
    selected_entries, // only the current and the second index (block copy)
};

// Writes the work copy's colour choices (selection and changed entries) as
// SELECTCOLOR and SETCOLOR lines after the current line; the interpreter's
// selection follows the lines written.
void commit_colours(App& app, const PictureState& work, ColourCommit which,
                    LinePlacement placement = LinePlacement::replace_same_kind);

// Rewrites every SETCOLOR line of the display range holding the interpreter's
// current colour to the work copy's, once the user agrees; the work copy is
// then taken afresh from the script.
void change_colour_all(App& app, PictureState& work);

// The work of change_colour_all: the substitution over the display range,
// the current line kept, the picture state replayed up to it.
void recolour_setcolor_lines(App& app, const ColourLevels& old_colour,
                             const ColourLevels& new_colour);

// The warning that automatic allocation overwrote a colour in use (when the
// warning setting is on); waits for a key.
void overflow_warning(App& app);
