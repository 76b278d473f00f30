// Panning the drawing area (bytes 8-71 of every row, x 64-575) by 64 pixels.
#include "platform/screen.hpp"

#include <cstring>

namespace {

constexpr int area_first_byte = 8, area_bytes = 64, shift_rows = 64, shift_bytes = 8;

// Moves the area bytes of rows from..from+count-1 to rows to..to+count-1.
void move_rows(std::array<uint8_t, plane_size>& plane, int from, int to, int count) {
    auto row_at = [&](int y) { return plane.data() + y * plane_bytes_per_row + area_first_byte; };
    if (to > from) {
        for (int i = count - 1; i >= 0; --i)
            std::memcpy(row_at(to + i), row_at(from + i), area_bytes);
    } else {
        for (int i = 0; i < count; ++i) std::memcpy(row_at(to + i), row_at(from + i), area_bytes);
    }
}

// Moves bytes from..from+count-1 of every row to to..to+count-1.
void move_columns(std::array<uint8_t, plane_size>& plane, int from, int to, int count) {
    for (int y = 0; y < screen_height; ++y) {
        uint8_t* row = plane.data() + y * plane_bytes_per_row;
        std::memmove(row + to, row + from, static_cast<size_t>(count));
    }
}

} // namespace

void gfx_shift_picture(Screen& screen, int direction) {
    const int kept_rows = screen_height - shift_rows, kept_bytes = area_bytes - shift_bytes;
    for (auto& plane : screen.planes) {
        switch (direction) {
        case 1: move_rows(plane, 0, shift_rows, kept_rows); break;
        case 2: move_rows(plane, shift_rows, 0, kept_rows); break;
        case 3:
            move_columns(plane, area_first_byte, area_first_byte + shift_bytes, kept_bytes);
            break;
        default:
            move_columns(plane, area_first_byte + shift_bytes, area_first_byte, kept_bytes);
            break;
        }
    }
    ++screen.changes;
}
