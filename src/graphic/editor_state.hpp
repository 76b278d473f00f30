#pragma once
#include "picture/figure.hpp"
#include "picture/view.hpp"

#include <array>
#include <cstdint>

// State of the graphic editor that survives leaving and re-entering graphic
// mode. The view is also read by playback, the mesh and the macro expansions
// %x, %y and %z.
struct EditorState {
    View view;

    // The figure being built; the searches of playback fill it with the
    // figure they find.
    PointList pending;

    // The figure found by the last search; its lines follow the lines put
    // before it.
    FigureHit hit;

    // Block selection: with touch mode one point inside the rectangle is enough.
    int16_t touch_mode = 0;

    // Lines after this one are drawn in the after colour; 0 = none.
    int16_t after_boundary = 0;

    // The string of the last TYPE met while collecting.
    std::array<char, 256> text_store{};
};
