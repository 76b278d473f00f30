#pragma once
#include <cstdint>

// Options of graphic mode and playback; shown and changed by the x commands,
// some also by graphic-mode keys. Colours are 0-15; 8 in back and mesh means none.
struct Settings {
    int16_t back_color = 7;
    int16_t edit_color = 4;
    int16_t draw_color = 2;
    int16_t mesh_color = 5;
    int16_t aid_color = 0;
    int16_t after_color = 1;
    int16_t aid_line_display = 1;
    int16_t mouse_setting = 1;
    int16_t arc_draw_mode = 0; // 0: arcs with guide lines ("ARC&LINE"), else vertex dots ("ARC")
    int16_t relative_coords = 1;
    int16_t step = 32;       // units per grid step: 32 (256 per unit) or 16 (512 per unit)
    int16_t snap_mask = -32; // always -step
    int16_t color_map_warning = 1;
    int16_t normal_mode_scroll = 0;
};
