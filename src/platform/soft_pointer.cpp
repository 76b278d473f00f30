// The software pointer, drawn into planes 2, 1 and 0 when there is no mouse
// driver; plane 3 is left alone.
#include "platform/screen.hpp"

namespace {

// Visits every byte the pointer image covers on the screen, with the masks
// of that byte: fn(plane_offset, and_bits, xor_bits, saved_index).
template <typename Fn>
void for_each_covered_byte(const SoftPointer& p, Fn fn) {
    const int left = p.x - p.hotspot_x, top = p.y - p.hotspot_y;
    const int first_column = left >= 0 ? left / 8 : (left - 7) / 8;
    const int shift = left - first_column * 8; // 0-7
    for (int row = 0; row < 16; ++row) {
        const int y = top + row;
        if (y < 0 || y >= screen_height) continue;
        // 24 bits, the image's leftmost pixel at bit 23 - shift.
        const uint32_t keep = ~(uint32_t{static_cast<uint16_t>(~p.and_mask[row])} << (8 - shift));
        const uint32_t flip = uint32_t{p.xor_mask[row]} << (8 - shift);
        for (int b = 0; b < 3; ++b) {
            const int column = first_column + b;
            if (column < 0 || column >= plane_bytes_per_row) continue;
            const int bits = 16 - 8 * b;
            fn(static_cast<size_t>(y * plane_bytes_per_row + column),
               static_cast<uint8_t>(keep >> bits), static_cast<uint8_t>(flip >> bits),
               static_cast<size_t>((row * 3 + b) * 3));
        }
    }
}

} // namespace

void soft_pointer_draw(Screen& screen) {
    SoftPointer& p = screen.pointer;
    for_each_covered_byte(p, [&](size_t at, uint8_t keep, uint8_t flip, size_t saved) {
        for (int k = 0; k < 3; ++k) {
            const uint8_t byte = plane_byte(screen, 2 - k, at);
            p.saved[saved + static_cast<size_t>(k)] = byte;
            put_plane_byte(screen, 2 - k, at, static_cast<uint8_t>((byte & keep) ^ flip));
        }
    });
    p.drawn = true;
    ++screen.changes;
}

void soft_pointer_erase(Screen& screen) {
    SoftPointer& p = screen.pointer;
    if (!p.drawn) return;
    for_each_covered_byte(p, [&](size_t at, uint8_t, uint8_t, size_t saved) {
        for (int k = 0; k < 3; ++k)
            put_plane_byte(screen, 2 - k, at, p.saved[saved + static_cast<size_t>(k)]);
    });
    p.drawn = false;
    ++screen.changes;
}
