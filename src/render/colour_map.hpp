#pragma once
#include "platform/text_layer.hpp"

#include <array>
#include <cstdint>
#include <vector>

// An actual colour (8 bits a primary) is an Rgb.
inline bool same_colour(const Rgb& a, const Rgb& b) {
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

// What the display memory holds besides the 16 colour-map addresses: black
// that no change of the map reaches (RESET's and CS's "nominal black").
constexpr uint8_t nominal_black = 16;
constexpr int map_size = 16;

// A level of the script's colour scale (half steps of 0-7.5, doubled: 0-15)
// as an 8-bit primary. 14 is the full intensity of the default map, whose
// levels are three bits doubled; 15 can say no more.
uint8_t level_to_primary(int16_t level);

// A process that shows another entry's colour in place of the blink-from
// entry, starting with its ON interval (in tenths of a second).
struct BlinkProcess {
    uint8_t from = 0, to = 0;
    int16_t on = 0, off = 0, delay = 0;
};

// The colours a RESET of the map loads: the standard's grey scale and hue
// circle, or the map of the PC decoders many surviving pictures were made
// for (nominal black at 0 and white at 7 as in the standard).
enum class DefaultMap : uint8_t { standard, pc };

// The colour map and the three colour modes of SET COLOR and SELECT COLOR.
struct ColourMap {
    DefaultMap defaults = DefaultMap::standard;
    std::array<Rgb, map_size> entries{};
    std::array<bool, map_size> used{}; // taken since the map was last made default
    uint8_t mode = 0;                  // 0 colour values, 1 drawing index, 2 and background
    uint8_t drawing = 7;
    uint8_t background = 0;
    std::vector<BlinkProcess> blinks; // the oldest first

    explicit ColourMap(DefaultMap d = DefaultMap::standard);
};

void reset_colour_entries(ColourMap& map);

// SET COLOR: in mode 0 the drawing colour becomes colour (an entry equal to
// it, else the lowest not used since the map was made default, else 15); in
// modes 1 and 2 colour is loaded into the entry at address.
void set_colour(ColourMap& map, Rgb colour);
void load_colour(ColourMap& map, uint8_t address, Rgb colour);

// The address after address when SET COLOR or BLINK repeats: the most
// significant zero becomes one and the ones before it zero. False after the
// last address (all ones).
bool next_map_address(uint8_t& address);

// SELECT COLOR with count (0-2) operands.
void select_colour(ColourMap& map, int count, uint8_t drawing, uint8_t background);

// RESET's colour bits (b3 b2 of its first byte, 0-3).
void reset_colour_mode(ColourMap& map, int bits);

// The colour the display shows for a pixel holding value, with every blink
// process at the start of its ON interval (a delayed one not yet started).
std::array<Rgb, map_size + 1> displayed_colours(const ColourMap& map);

// BLINK: a process from the drawing colour to address to; an ON or OFF time
// of 0 ends the one on that pair instead.
void start_blink(ColourMap& map, uint8_t from, uint8_t to, int16_t on, int16_t off, int16_t delay);
// Ends every process whose blink-from colour is from.
void stop_blinks_from(ColourMap& map, uint8_t from);
