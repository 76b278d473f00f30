#pragma once
#include <array>
#include <cstdint>

struct ColourLevels {
    int16_t green = 0, red = 0, blue = 0; // nominally 0-15
    bool operator==(const ColourLevels&) const = default;
};

// The drawing attributes a script sets as it plays; rebuilt by replaying the
// attribute lines from line 1.
struct PictureState {
    int16_t current_x = 0, current_y = 0; // kept across line 1

    std::array<ColourLevels, 16> colour_map{};
    std::array<uint8_t, 16> in_use{};
    uint8_t current_index = 7;
    uint8_t second_index = 0;
    uint8_t selection_mode = 0; // 0 none, 1 one index selected, 2 two

    uint8_t texture_pattern = 0; // 0 solid, 1 vertical, 2 horizontal, 3 cross, 4-7 masks A-D
    uint8_t texture_highlight = 0;
    uint8_t line_style = 0; // solid, dotted, dashed, dot-dash
    int16_t mask_width = 6, mask_height = 10;

    int16_t pel_dx = 0, pel_dy = 0;
    uint8_t domain_length = 0; // kept across line 1

    int16_t field_width = 204, field_height = 320;
    uint8_t spacing = 0;  // 0 = 1, 1 = 1.25, 2 = 1.5, 3 proportional
    uint8_t path = 0;     // 0 right, 1 left, 2 up, 3 down
    uint8_t rotation = 0; // 0 upright, 1 facing left, 2 upside down, 3 facing right
    std::array<uint8_t, 3> text_attributes{}; // attributes 4, 5 and 6
    uint8_t scroll = 0;

    PictureState();
};

// The character field sizes of SMALL, MEDIUM, NORMAL, WHEIGHT and WSIZE.
struct FieldSize {
    int16_t width, height;
};
constexpr FieldSize small_field{102, 320}, medium_field{256, 384}, normal_field{204, 320},
    wheight_field{204, 640}, wsize_field{408, 640};

void reset_picture_state(PictureState& p);
void reset_colour_map(PictureState& p);
void reset_texture(PictureState& p);
void reset_text(PictureState& p);

// Automatic allocation: the entry equal to levels, else the lowest of 0-14
// not in use, else 15, becomes the current index and takes levels. Returns 0
// for an equal entry, else the in-use flag of the entry taken (non-zero: a
// colour in use was overwritten, the map has overflowed).
int map_colour(PictureState& p, const ColourLevels& levels);
