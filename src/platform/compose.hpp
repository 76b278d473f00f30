#pragma once
#include "platform/pointer.hpp"
#include "platform/screen.hpp"

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

using ScreenRows = std::bitset<screen_height>;

// The picture a window shows (the screen as shown) and what it was composed
// from, so that a present composes again only the rows that changed.
struct ComposedPicture {
    std::vector<uint8_t> rgb;    // 640 x 400 RGB, as compose_rgb makes it
    std::vector<uint8_t> pixels; // the graphics it was composed from
    // The cells it shows: the text layer with the key line in place.
    std::array<uint16_t, text_columns * text_rows> codes{}, attributes{};
    std::array<PaletteEntry, 16> palette{};
    bool graphics_on = false, text_on = false;
    int cursor_cell = -1; // the cell under the text cursor, or -1
    bool composed = false;
};

// Brings picture up to what the screen shows, composing again the rows
// whose graphics, cells or cursor changed (every row after a change of the
// palette or of a display switch); returns those rows.
ScreenRows compose_changes(const Screen& screen, ComposedPicture& picture);

// A rectangle of the screen, clipped to it, as it shows with the driver's
// pointer drawn over a composed picture (16 x 16 at most).
struct PointerPatch {
    int x = 0, y = 0, width = 0, height = 0;
    std::array<uint8_t, 16 * 16 * 3> rgb{}; // rows of width pixels
};
PointerPatch pointer_patch(const std::vector<uint8_t>& rgb, const PointerShape& shape, int x,
                           int y);
