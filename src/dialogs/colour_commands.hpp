#pragma once

#include "dialogs/dialog_lines.hpp"

#include <array>
#include <string>

struct ColourLevels;
struct DialogSession;
struct PictureState;

enum class ColourCommit {
    every_entry,      // every map entry the work copy changed
    selected_entries, // only the current and the second index (block copy)
};

// Writes the work copy's colour choices (selection and changed entries) as
// SELECTCOLOR and SETCOLOR lines after the current line; the interpreter's
// selection follows the lines written.
void commit_colours(DialogSession& s, const PictureState& work, ColourCommit which,
                    LinePlacement placement = LinePlacement::replace_same_kind);

// Rewrites every SETCOLOR line of the display range holding the interpreter's
// current colour to the work copy's, once the user agrees; the work copy is
// then taken afresh from the script.
void change_colour_all(DialogSession& s, PictureState& work);

// The substitutions that do it: every SETCOLOR line holding the old colour
// gets the new one.
std::array<std::string, 2> change_commands(const ColourLevels& old_colour,
                                           const ColourLevels& new_colour);

// The warning that automatic allocation overwrote a colour in use (when the
// warning setting is on); waits for a key.
void overflow_warning(DialogSession& s);
