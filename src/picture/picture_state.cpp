/*
 * Sets the drawing attributes to their defaults and allocates colour map entries. The full reset
 * is built from the partial ones, and the constructor uses it as well. It leaves the current point
 * and domain_length alone, so these keep their values through a reset.
 */
#include "picture/picture_state.hpp"

namespace {

// Entries 0-7 a grey scale, 8-15 a hue circle (green, red, blue).
constexpr std::array<ColourLevels, 16> default_colour_map = {{
    {0, 0, 0},
    {2, 2, 2},
    {4, 4, 4},
    {6, 6, 6},
    {8, 8, 8},
    {10, 10, 10},
    {12, 12, 12},
    {14, 14, 14},
    {0, 0, 14},
    {0, 10, 14},
    {0, 14, 8},
    {4, 14, 0},
    {14, 14, 0},
    {14, 4, 0},
    {14, 0, 8},
    {10, 0, 14},
}};

} // namespace

PictureState::PictureState() {
    reset_picture_state(*this);
}

void reset_colour_map(PictureState& p) {
    p.colour_map = default_colour_map;
    p.in_use.fill(0);
    // Entries 0 and 7 count as taken from the start, so the first new colour after a reset goes to
    // entry 1.
    p.in_use[0] = 1;
    p.in_use[7] = 1;
}

void reset_texture(PictureState& p) {
    p.texture_pattern = 0;
    p.texture_highlight = 0;
    p.line_style = 0;
    p.mask_width = 6;
    p.mask_height = 10;
}

void reset_text(PictureState& p) {
    p.field_width = normal_field.width;
    p.field_height = normal_field.height;
    p.spacing = 0;
    p.path = 0;
    p.rotation = 0;
    p.text_attributes.fill(0);
    p.scroll = 0;
}

void reset_picture_state(PictureState& p) {
    reset_colour_map(p);
    p.current_index = 7;
    p.selection_mode = 0;
    p.second_index = 0;
    p.pel_dx = 0;
    p.pel_dy = 0;
    reset_texture(p);
    reset_text(p);
}

int map_colour(PictureState& p, const ColourLevels& levels) {
    for (uint8_t i = 0; i < 16; ++i)
        if (p.colour_map[i] == levels) {
            p.current_index = i;
            return 0;
        }
    uint8_t entry = 15;
    for (uint8_t i = 0; i < 15; ++i)
        if (!p.in_use[i]) {
            entry = i;
            break;
        }
    p.current_index = entry;
    p.colour_map[entry] = levels;
    // The flag is only read here. Unless the caller sets it, the next new colour takes the same
    // entry again.
    return p.in_use[entry];
}
