/*
 * Keeps the state of the emulated display: palette, display switches, clip rectangle and a buffer
 * with one byte per pixel. The four bit planes are not stored; plane_byte and put_plane_byte
 * derive them from the pixel bytes, where bit k of a colour belongs to plane k. Palette, display
 * and span changes also advance screen.changes.
 */
#include "platform/screen.hpp"

#include <cstdlib>
#include <cstring>

namespace {

// The palette the display shows before the program loads its own: the eight
// digital colours twice, except entries 8 and 9, which graphic mode loads.
void load_start_palette(std::array<PaletteEntry, 16>& palette) {
    for (int i = 0; i < 16; ++i) {
        if (i == 8 || i == 9) continue;
        // Bit 2 is green, bit 1 red and bit 0 blue: entry 5 becomes {15, 0, 15}, and entry 13 the
        // same because bit 3 is not looked at.
        uint8_t green = (i & 4) ? 15 : 0, red = (i & 2) ? 15 : 0, blue = (i & 1) ? 15 : 0;
        palette[i] = {green, red, blue};
    }
}

bool on_screen(int x, int y) {
    return x >= 0 && x < screen_width && y >= 0 && y < screen_height;
}

} // namespace

std::unique_ptr<uint8_t[], Pixels::Free> Pixels::zeroed() {
    // Memory from calloc must be released with free, not delete[], so the returned pointer carries
    // its own deleter type.
    auto* bytes = static_cast<uint8_t*>(std::calloc(count, 1));
    if (!bytes) std::abort(); // nothing can be drawn without them
    return std::unique_ptr<uint8_t[], Free>(bytes);
}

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
    // Keeps the low four bits and does not clamp: 16 becomes 0 and -1 becomes 15. The index wraps
    // likewise, so 17 sets entry 1.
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
    // Outside the screen the answer is 0, which a caller cannot tell from a pixel of colour 0.
    if (!on_screen(x, y)) return 0;
    return screen.pixels[static_cast<size_t>(y * screen_width + x)];
}

uint8_t plane_byte(const Screen& screen, int plane, size_t offset) {
    return plane_of(eight_pixels(screen, offset), plane);
}

void put_plane_byte(Screen& screen, int plane, size_t offset, uint8_t bits) {
    // Clears this plane's bit in the eight pixels and keeps the other three. A pixel of colour 5
    // becomes 7 when its bit in plane 1 is set, or 1 when its bit in plane 2 is cleared.
    const uint64_t others = eight_pixels(screen, offset) & ~(each_pixel << plane);
    put_eight_pixels(screen, offset, others | pixels_of(bits) << plane);
}

Planes screen_planes(const Screen& screen) {
    Planes planes;
    for (int k = 0; k < 4; ++k)
        for (size_t at = 0; at < plane_size; ++at) planes[k][at] = plane_byte(screen, k, at);
    return planes;
}

void plane_span(Screen& screen, int x0, int x1, int y, int colour) {
    if (y < 0 || y >= screen_height) return;
    // Both ends are inclusive and are cut to the screen, not to the clip rectangle: -5 to 3 fills
    // pixels 0 to 3, four bytes.
    if (x0 < 0) x0 = 0;
    if (x1 > screen_width - 1) x1 = screen_width - 1;
    // A span wholly off one side ends up reversed, as -9 to -2 becomes 0 to -2. Without this
    // return its negative length would turn into a huge size_t for memset.
    if (x0 > x1) return;
    std::memset(screen.pixels.data() + y * screen_width + x0, colour & 15,
                static_cast<size_t>(x1 - x0 + 1));
    ++screen.changes;
}
