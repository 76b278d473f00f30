#pragma once
#include <cstdint>

// State of the graphic editor that survives leaving and re-entering graphic
// mode. The view fields are also read by playback, the mesh and the macro
// expansions %x, %y and %z.
struct EditorState {
    int16_t zoom = 1;       // 0 half view, else 1, 2, 4 or 8
    int16_t origin_x = 64;  // screen pixel of unit point (0, 0)
    int16_t origin_y = 399;
    int16_t scroll_direction = 0; // non-zero while a pan redraws a strip
};
