// Saving and restoring the text cells and graphics under a pop-up, in the
// one buffer layout: per text row the codes then the attributes
// (16-bit words, low byte first), then per pixel row one run of bytes from
// each plane in turn, starting with the pixel row above the area.
#include "platform/screen.hpp"

#include <type_traits>

namespace {

int first_pixel_row(const ScreenArea& area) {
    return area.row == 0 ? 0 : area.row * 16 - 1;
}

// Byte is uint8_t when saving into the buffer, const uint8_t when restoring.
template <typename Byte>
constexpr bool saving = !std::is_const_v<Byte>;

template <typename Byte>
void copy_word(uint16_t& cell, Byte* at) {
    if constexpr (saving<Byte>) {
        at[0] = static_cast<uint8_t>(cell & 0xFF);
        at[1] = static_cast<uint8_t>(cell >> 8);
    } else {
        cell = static_cast<uint16_t>(at[0] | at[1] << 8);
    }
}

// Walks the buffer in its layout; cells and bytes off the screen keep their
// place in the buffer but are neither read nor written.
template <typename Byte>
void copy_area(Screen& screen, const ScreenArea& area, Byte* at) {
    const int w = area.width, h = area.height;
    for (int row = area.row; row < area.row + h; ++row) {
        for (auto* cells : {&screen.text_codes, &screen.text_attributes}) {
            for (int column = area.column; column < area.column + w; ++column, at += 2) {
                if (row < 0 || row >= text_rows || column < 0 || column >= text_columns) continue;
                copy_word((*cells)[static_cast<size_t>(row * text_columns + column)], at);
            }
        }
    }
    // Per pixel row the w bytes of plane 0, then of planes 1, 2 and 3: each
    // column's 8 pixels give (or take) its byte of all four.
    const int first = first_pixel_row(area);
    for (int y = first; y < first + h * 16 + 1; ++y, at += 4 * w) {
        if (y < 0 || y >= screen_height) continue;
        for (int i = 0; i < w; ++i) {
            const int column = area.column + i;
            if (column < 0 || column >= plane_bytes_per_row) continue;
            const auto offset = static_cast<size_t>(y * plane_bytes_per_row + column);
            if constexpr (saving<Byte>) {
                const uint64_t eight = eight_pixels(screen, offset);
                for (int k = 0; k < 4; ++k) at[k * w + i] = plane_of(eight, k);
            } else {
                uint64_t eight = 0;
                for (int k = 0; k < 4; ++k) eight |= pixels_of(at[k * w + i]) << k;
                put_eight_pixels(screen, offset, eight);
            }
        }
    }
    ++screen.changes;
}

} // namespace

size_t screen_area_size(const ScreenArea& area) {
    if (area.width <= 0 || area.height <= 0) return 0;
    const auto w = static_cast<size_t>(area.width), h = static_cast<size_t>(area.height);
    return w * h * 4 + w * (h * 16 + 1) * 4;
}

void screen_area_save(Screen& screen, ScreenArea& area) {
    const size_t size = screen_area_size(area);
    if (size == 0) return;
    if (area.buffer.size() < size) area.buffer.resize(size);
    copy_area(screen, area, area.buffer.data());
    for (int row = area.row; row < area.row + area.height; ++row) {
        for (int column = area.column; column < area.column + area.width; ++column) {
            if (row < 0 || row >= text_rows || column < 0 || column >= text_columns) continue;
            const auto cell = static_cast<size_t>(row * text_columns + column);
            screen.text_codes[cell] = blank_code;
            screen.text_attributes[cell] = blank_attribute;
        }
    }
}

void screen_area_restore(Screen& screen, const ScreenArea& area) {
    const size_t size = screen_area_size(area);
    if (size == 0 || area.buffer.size() < size) return;
    copy_area(screen, area, area.buffer.data());
}
