// Panning the drawing area (x 64-575 of every row) by 64 pixels.
#include "platform/screen.hpp"

#include <cstring>

namespace {

constexpr int area_first_x = 64, area_width = 512, shift_rows = 64, shift_pixels = 64;

uint8_t* pixel(Screen& screen, int x, int y) {
    return screen.pixels.data() + y * screen_width + x;
}

// Moves the area of rows from..from+count-1 to rows to..to+count-1, in the
// order that never overwrites a row not yet moved.
void move_rows(Screen& screen, int from, int to, int count) {
    auto row_at = [&](int y) { return pixel(screen, area_first_x, y); };
    if (to > from) {
        for (int i = count - 1; i >= 0; --i)
            std::memcpy(row_at(to + i), row_at(from + i), area_width);
    } else {
        for (int i = 0; i < count; ++i) std::memcpy(row_at(to + i), row_at(from + i), area_width);
    }
}

// Moves pixels from..from+count-1 of every row to to..to+count-1.
void move_columns(Screen& screen, int from, int to, int count) {
    for (int y = 0; y < screen_height; ++y)
        std::memmove(pixel(screen, to, y), pixel(screen, from, y), static_cast<size_t>(count));
}

} // namespace

void gfx_shift_picture(Screen& screen, int direction) {
    const int kept_rows = screen_height - shift_rows, kept_pixels = area_width - shift_pixels;
    switch (direction) {
    case 1: move_rows(screen, 0, shift_rows, kept_rows); break;
    case 2: move_rows(screen, shift_rows, 0, kept_rows); break;
    case 3: move_columns(screen, area_first_x, area_first_x + shift_pixels, kept_pixels); break;
    default: move_columns(screen, area_first_x + shift_pixels, area_first_x, kept_pixels); break;
    }
    ++screen.changes;
}
