#include "platform/screen.hpp"

#include <cstring>

namespace {

// The palette the display shows before the program loads its own: the eight
// digital colours twice, except entries 8 and 9, which graphic mode loads.
void load_start_palette(std::array<PaletteEntry, 16>& palette) {
    for (int i = 0; i < 16; ++i) {
        if (i == 8 || i == 9) continue;
        uint8_t green = (i & 4) ? 15 : 0, red = (i & 2) ? 15 : 0, blue = (i & 1) ? 15 : 0;
        palette[i] = {green, red, blue};
    }
}

bool on_screen(int x, int y) {
    return x >= 0 && x < screen_width && y >= 0 && y < screen_height;
}

} // namespace

Screen::Screen() {
    text_codes.fill(blank_code);
    text_attributes.fill(blank_attribute);
    load_start_palette(palette);
}

void gfx_init(Screen& screen) {
    screen.initialised = true;
    ++screen.changes;
}

// The model always shows 16 colours through the palette.
void gfx_enable_16_colours(Screen&) {}

void palette_set(Screen& screen, int16_t index, int16_t green, int16_t red, int16_t blue) {
    auto level = [](int16_t value) { return static_cast<uint8_t>(value & 0x0F); };
    screen.palette[index & 0x0F] = {level(green), level(red), level(blue)};
    ++screen.changes;
}

void gfx_display(Screen& screen, bool on) {
    screen.graphics_on = on;
    ++screen.changes;
}

void text_display(Screen& screen, bool on) {
    screen.text_on = on;
    ++screen.changes;
}

void gfx_set_clip(Screen& screen, int16_t xmin, int16_t ymin, int16_t xmax, int16_t ymax) {
    screen.clip_xmin = xmin;
    screen.clip_ymin = ymin;
    screen.clip_xmax = xmax;
    screen.clip_ymax = ymax;
}

int pixel_at(const Screen& screen, int x, int y) {
    if (!on_screen(x, y)) return 0;
    size_t at = static_cast<size_t>(y * plane_bytes_per_row + x / 8);
    int bit = 7 - x % 8;
    int index = 0;
    for (int k = 0; k < 4; ++k) index |= ((screen.planes[k][at] >> bit) & 1) << k;
    return index;
}

void plane_pixel(Screen& screen, int x, int y, int colour) {
    if (!on_screen(x, y)) return;
    size_t at = static_cast<size_t>(y * plane_bytes_per_row + x / 8);
    auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
    for (int k = 0; k < 4; ++k) {
        uint8_t& byte = screen.planes[k][at];
        byte = (colour >> k & 1) ? static_cast<uint8_t>(byte | bit)
                                 : static_cast<uint8_t>(byte & ~bit);
    }
    ++screen.changes;
}

void plane_span(Screen& screen, int x0, int x1, int y, int colour) {
    if (y < 0 || y >= screen_height) return;
    if (x0 < 0) x0 = 0;
    if (x1 > screen_width - 1) x1 = screen_width - 1;
    if (x0 > x1) return;
    const int row = y * plane_bytes_per_row;
    const int first = x0 / 8, last = x1 / 8;
    auto head = static_cast<uint8_t>(0xFF >> (x0 % 8)),
         tail = static_cast<uint8_t>(0xFF << (7 - x1 % 8));
    if (first == last) head = tail = static_cast<uint8_t>(head & tail);
    for (int k = 0; k < 4; ++k) {
        uint8_t* bytes = screen.planes[k].data() + row;
        const bool set = colour >> k & 1;
        auto put = [&](int column, uint8_t mask) {
            bytes[column] = set ? static_cast<uint8_t>(bytes[column] | mask)
                                : static_cast<uint8_t>(bytes[column] & ~mask);
        };
        put(first, head);
        if (last > first) {
            std::memset(bytes + first + 1, set ? 0xFF : 0x00,
                        static_cast<size_t>(last - first - 1));
            put(last, tail);
        }
    }
    ++screen.changes;
}

void gfx_pixel(Screen& screen, int16_t x, int16_t y, int colour) {
    if (x < screen.clip_xmin || x > screen.clip_xmax || y < screen.clip_ymin ||
        y > screen.clip_ymax)
        return;
    plane_pixel(screen, x, y, colour);
}
