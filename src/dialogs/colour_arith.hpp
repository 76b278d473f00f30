#pragma once
#include "picture/picture_state.hpp"
#include "picture/unit.hpp"

#include <array>
#include <cstdint>

// Brightness, saturation (0-7 each) and hue (an index into hue_table) of the
// colour editor's hue mode.
struct Hsb {
    int16_t brightness = 0, saturation = 0, hue = 0;
};

constexpr int hue_steps = 42;

// Green, red and blue levels 0-7 once round the colour circle from blue:
// to magenta, red, yellow, green, cyan and back toward blue, seven steps each.
extern const std::array<ColourLevels, hue_steps> hue_table;

// Brightness, saturation and hue of a colour (levels 0-15). Black keeps the
// saturation and hue, a grey the hue.
void derive_hsb(const ColourLevels& colour, Hsb& hsb);

// The colour of a brightness, saturation and hue: even levels 0-14.
ColourLevels compose_hsb(const Hsb& hsb);

// The script text of a level, which counts half steps: 15 reads "7.5".
const char* level_to_text(UnitText& text, int16_t level);
