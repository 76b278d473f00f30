#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct DialogSession;
struct PictureState;

// The text attribute panel of the Define menu over its work copy: character
// spacing, path and rotation, the character field and scrolling; writes the
// TEXT and SCROLLON or SCROLLOFF lines of what changed.
void text_attribute_panel(DialogSession& s, PictureState& work);

// A Return at (x, y) on the panel, applied to the work copy; confirm when a
// choice already chosen was clicked again. step: the grid step in units.
enum class TextClick { stay, confirm };
TextClick text_panel_click(PictureState& work, int16_t step, int16_t x, int16_t y);

// The lines confirming the work copy writes against the current state: a
// TEXT line when spacing, path, rotation or the field differ, then SCROLLON
// or SCROLLOFF when scrolling differs.
std::vector<std::string> text_attribute_lines(const PictureState& work,
                                              const PictureState& current);

// The TEXT line of the state's six text attributes and character field.
std::string text_line(const PictureState& p);
