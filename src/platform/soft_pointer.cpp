// The software pointer, drawn into planes 2, 1 and 0 when there is no mouse
// driver; plane 3 is left alone.
#include "platform/screen.hpp"

#include <algorithm>

namespace {

// Visits every byte the pointer image covers on the screen, with the masks
// of that byte: fn(plane_offset, and_bits, xor_bits, saved_index).
template <typename Fn>
void for_each_covered_byte(const SoftPointer& p, Fn fn) {
    const int left = p.x - p.hotspot_x, top = p.y - p.hotspot_y;
    const int first_column = left >= 0 ? left / 8 : (left - 7) / 8;
    const int shift = left - first_column * 8; // 0-7
    // The byte columns on the screen, of the three the image covers.
    const int first_b = std::max(0, -first_column);
    const int last_b = std::min(2, plane_bytes_per_row - 1 - first_column);
    const int first_row = std::max(0, -top), last_row = std::min(15, screen_height - 1 - top);
    for (int row = first_row; row <= last_row; ++row) {
        const int y = top + row;
        // 24 bits, the image's leftmost pixel at bit 23 - shift.
        const uint32_t keep = ~(uint32_t{static_cast<uint16_t>(~p.and_mask[row])} << (8 - shift));
        const uint32_t flip = uint32_t{p.xor_mask[row]} << (8 - shift);
        for (int b = first_b; b <= last_b; ++b) {
            const int column = first_column + b;
            const int bits = 16 - 8 * b;
            fn(static_cast<size_t>(y * plane_bytes_per_row + column),
               static_cast<uint8_t>(keep >> bits), static_cast<uint8_t>(flip >> bits),
               static_cast<size_t>(row * 3 + b));
        }
    }
}

} // namespace

// The low three bits of each pixel: planes 0-2, what the pointer touches.
constexpr uint64_t colour_bits = each_pixel * 7;

void soft_pointer_draw(Screen& screen) {
    SoftPointer& p = screen.pointer;
    uint8_t* pixels = screen.pixels.data();
    for_each_covered_byte(p, [&](size_t at, uint8_t keep, uint8_t flip, size_t saved) {
        const uint64_t eight = eight_pixels(pixels, at);
        p.saved[saved] = eight & colour_bits;
        // In planes 0-2 of each pixel (old AND and-bit) XOR xor-bit.
        const uint64_t kept = pixels_of(keep) * 7 | ~colour_bits;
        put_eight_pixels(pixels, at, (eight & kept) ^ pixels_of(flip) * 7);
    });
    p.drawn = true;
    ++screen.changes;
}

void soft_pointer_erase(Screen& screen) {
    SoftPointer& p = screen.pointer;
    if (!p.drawn) return;
    uint8_t* pixels = screen.pixels.data();
    for_each_covered_byte(p, [&](size_t at, uint8_t, uint8_t, size_t saved) {
        put_eight_pixels(pixels, at, (eight_pixels(pixels, at) & ~colour_bits) | p.saved[saved]);
    });
    p.drawn = false;
    ++screen.changes;
}
