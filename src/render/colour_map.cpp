#include "render/colour_map.hpp"

#include <algorithm>

namespace {

// Green, red and blue levels of the default map: a grey scale, then hues
// around the circle from blue.
constexpr int16_t default_levels[map_size][3] = {
    {0, 0, 0},    {2, 2, 2},    {4, 4, 4},  {6, 6, 6},   {8, 8, 8},  {10, 10, 10},
    {12, 12, 12}, {14, 14, 14}, {0, 0, 14}, {0, 10, 14}, {0, 14, 8}, {4, 14, 0},
    {14, 14, 0},  {14, 4, 0},   {14, 0, 8}, {10, 0, 14}};

// Red, green and blue of the map of the PC decoders many surviving pictures
// were made for: the 16 colours of the PC's display, in the order a colour
// bar test page of theirs names them (red, grey, blue, light grey, brown,
// green, white, light blue, magenta, light magenta, light red, yellow,
// light green, light cyan, cyan).
constexpr Rgb pc_entries[map_size] = {
    {0, 0, 0},      {170, 0, 0},     {85, 85, 85},   {0, 0, 170},   {170, 170, 170}, {170, 85, 0},
    {0, 170, 0},    {255, 255, 255}, {85, 85, 255},  {170, 0, 170}, {255, 85, 255},  {255, 85, 85},
    {255, 255, 85}, {85, 255, 85},   {85, 255, 255}, {0, 170, 170}};

constexpr uint8_t white = 7;

Rgb default_entry(DefaultMap d, int i) {
    if (d == DefaultMap::pc) return pc_entries[i];
    const int16_t* l = default_levels[i];
    return {level_to_primary(l[1]), level_to_primary(l[0]), level_to_primary(l[2])};
}

} // namespace

uint8_t level_to_primary(int16_t level) {
    return static_cast<uint8_t>(std::clamp((level * 255 + 7) / 14, 0, 255));
}

ColourMap::ColourMap(DefaultMap d) : defaults(d) {
    reset_colour_entries(*this);
}

void reset_colour_entries(ColourMap& map) {
    for (int i = 0; i < map_size; ++i) map.entries[i] = default_entry(map.defaults, i);
    map.used.fill(false);
    map.used[0] = map.used[white] = true; // nominal black and white are never taken
}

void set_colour(ColourMap& map, Rgb colour) {
    if (map.mode != 0) {
        load_colour(map, map.drawing, colour);
        return;
    }
    auto equal = std::find_if(map.entries.begin(), map.entries.end(),
                              [&](const Rgb& e) { return same_colour(e, colour); });
    if (equal != map.entries.end()) {
        map.drawing = static_cast<uint8_t>(equal - map.entries.begin());
    } else {
        auto free = std::find(map.used.begin(), map.used.end() - 1, false);
        map.drawing = static_cast<uint8_t>(free - map.used.begin());
        map.entries[map.drawing] = colour;
    }
    map.used[map.drawing] = true;
}

void load_colour(ColourMap& map, uint8_t address, Rgb colour) {
    map.entries[address & 15] = colour;
    map.used[address & 15] = true;
}

bool next_map_address(uint8_t& address) {
    for (int bit = 3; bit >= 0; --bit) {
        const auto mask = static_cast<uint8_t>(1 << bit);
        if (!(address & mask)) {
            address = static_cast<uint8_t>((address | mask) & ((mask << 1) - 1));
            return true;
        }
    }
    return false;
}

void select_colour(ColourMap& map, int count, uint8_t drawing, uint8_t background) {
    map.mode = static_cast<uint8_t>(count);
    if (count >= 1 && !(count == 2 && drawing == background)) map.drawing = drawing & 15;
    if (count == 2) map.background = background & 15;
    if (count >= 1) map.used[map.drawing] = true;
    if (count == 2) map.used[map.background] = true;
}

void reset_colour_mode(ColourMap& map, int bits) {
    if (bits == 0) return;
    const bool was_mode0 = map.mode == 0;
    reset_colour_entries(map);
    map.mode = bits == 1 ? 0 : 1;
    if (bits != 2 || was_mode0) map.drawing = white;
}

std::array<Rgb, map_size + 1> displayed_colours(const ColourMap& map) {
    std::array<Rgb, map_size + 1> shown{};
    std::copy(map.entries.begin(), map.entries.end(), shown.begin());
    // Processes that change state together run from the newest to the oldest,
    // each on the map the one before left.
    for (auto p = map.blinks.rbegin(); p != map.blinks.rend(); ++p)
        if (p->delay == 0) shown[p->from] = shown[p->to];
    shown[nominal_black] = Rgb{0, 0, 0};
    return shown;
}

void start_blink(ColourMap& map, uint8_t from, uint8_t to, int16_t on, int16_t off, int16_t delay) {
    from &= 15;
    to &= 15;
    std::erase_if(map.blinks, [&](const BlinkProcess& p) { return p.from == from && p.to == to; });
    if (on == 0 || off == 0) return;
    // A start delay counts only after another active process.
    if (map.blinks.empty()) delay = 0;
    map.blinks.push_back({from, to, on, off, delay});
}

void stop_blinks_from(ColourMap& map, uint8_t from) {
    std::erase_if(map.blinks, [&](const BlinkProcess& p) { return p.from == (from & 15); });
}
