#pragma once
#include "dialogs/colour_arith.hpp"

#include <array>
#include <cstdint>

struct DialogSession;

// What the colour editor keeps from one run to the next.
struct ColourEditorState {
    int16_t hue_mode = 0; // 0: level bars, 1: brightness, saturation and hue
    Hsb hsb;
    // The levels last written to palette entries 0-15 while the editor runs.
    std::array<ColourLevels, 16> shadow{};
    int16_t shown_forward = 0, shown_back = 0; // marker rows shown last
};

// The colour editor over the menu strip: choosing the drawing colours and
// changing the colour map with the window showing the result at once, then
// writing SELECTCOLOR and SETCOLOR lines. The hardware palette shows the
// default colours again when it ends.
void colour_editor(DialogSession& d, ColourEditorState& state);
