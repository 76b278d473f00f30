#pragma once
#include "core/geometry.hpp"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The PC's display: 640 x 400 pixels of a 4-bit colour index, the 80 x 25
// text layer over them, the 16-entry palette and the two display switches.
// The pixels are kept one index a byte, which is what drawing and composing
// want; the PC's four bit planes (plane k holds bit k of each pixel's index;
// 80 bytes a row, leftmost pixel in bit 7) are produced where their layout
// shows: saved areas, the software pointer, plane_byte. The drawing
// primitives set exactly the pixels of their algorithms.
constexpr int screen_width = 640;
constexpr int screen_height = 400;
constexpr int plane_bytes_per_row = screen_width / 8;
constexpr int plane_size = plane_bytes_per_row * screen_height;
constexpr int text_columns = 80;
constexpr int text_rows = 25;
constexpr uint16_t blank_code = 0x20;
constexpr uint16_t blank_attribute = 0xE1;

using Planes = std::array<std::array<uint8_t, plane_size>, 4>;

struct PaletteEntry {
    uint8_t green = 0, red = 0, blue = 0; // 0-15 each
};

// A text-cell rectangle whose cells and graphics a pop-up saves.
struct ScreenArea {
    int16_t column = 0, row = 0, width = 0, height = 0;
    std::vector<uint8_t> buffer; // sized by screen_area_size
};
size_t screen_area_size(const ScreenArea& area);

// The software pointer (no mouse driver): image, position and saved bytes.
// Mask rows hold the leftmost pixel in bit 15 (a shape's words as they are).
struct SoftPointer {
    int16_t hotspot_x = 0, hotspot_y = 0;
    std::array<uint16_t, 16> and_mask{};
    std::array<uint16_t, 16> xor_mask{};
    int16_t x = 320, y = 200;
    // Planes 0-2 of the bytes under a drawn pointer (16 rows of 3 byte
    // columns), kept as the low three bits of their 8 pixels.
    std::array<uint64_t, 16 * 3> saved{};
    bool drawn = false; // saved holds the bytes under a drawn pointer
};

// What the console escape interpreter keeps between writes (a sequence or a
// double-byte character may arrive split over several writes).
struct TextState {
    int16_t cursor_row = 0, cursor_column = 0; // from 0; column 80 waits to wrap
    int16_t saved_row = 0, saved_column = 0;
    uint16_t attribute = 0xE1;
    bool cursor_visible = true;
    // The key labels own the bottom row. Off at first: in command mode the
    // terminal is the console, and the window shows the graphics of playback
    // and batch rendering; graphic mode switches the line as it needs.
    bool function_key_line = false;
    // What the bottom row shows while the key line is on: the f1-f10 labels.
    std::array<uint16_t, 80> key_line_codes{};
    std::array<uint16_t, 80> key_line_attributes{};
    bool graph_characters = false; // after "\e)3": bytes 0x80-0xFF are single cells
    uint8_t lead_byte = 0;         // first byte of a double-byte character
    std::string sequence;          // an escape sequence not yet complete
};

// The pixels, one colour index a byte, rows top to bottom; 0 at first. Their
// memory comes from calloc, whose fresh pages of a block this size stay the
// system's zero pages until drawn on: a run that never draws (the line editor
// at work) keeps none of it.
class Pixels {
  public:
    static constexpr size_t count = size_t{screen_width} * screen_height;
    Pixels() : bytes_(zeroed()) {}
    Pixels(const Pixels& other) : bytes_(zeroed()) { *this = other; }
    Pixels& operator=(const Pixels& other) {
        if (this != &other) std::memcpy(data(), other.data(), count);
        return *this;
    }
    bool operator==(const Pixels& other) const {
        return std::memcmp(data(), other.data(), count) == 0;
    }

    uint8_t* data() { return bytes_.get(); }
    const uint8_t* data() const { return bytes_.get(); }
    static constexpr size_t size() { return count; }
    uint8_t& operator[](size_t i) { return bytes_[i]; }
    uint8_t operator[](size_t i) const { return bytes_[i]; }
    const uint8_t* begin() const { return data(); }
    const uint8_t* end() const { return data() + count; }
    void fill(uint8_t value) { std::memset(data(), value, count); }

  private:
    struct Free {
        void operator()(uint8_t* bytes) const { std::free(bytes); }
    };
    static std::unique_ptr<uint8_t[], Free> zeroed();
    std::unique_ptr<uint8_t[], Free> bytes_;
};

// A midpoint step (x, y) of a circle from (0, r).
struct ArcStep {
    int x, y;
};

struct Screen {
    // What every drawing call reads and writes, side by side.
    Pixels pixels;
    int16_t clip_xmin = 0, clip_ymin = 0, clip_xmax = 639, clip_ymax = 399;
    uint32_t changes = 0; // counts changes, so a window presents only when needed
    bool graphics_on = false;
    bool text_on = true;
    bool initialised = false; // gfx_init has run
    std::array<PaletteEntry, 16> palette{};
    std::array<uint16_t, text_columns * text_rows> text_codes;
    std::array<uint16_t, text_columns * text_rows> text_attributes;
    SoftPointer pointer;
    TextState text;
    // gfx_arc's steps, kept between arcs so as not to allocate each time.
    std::vector<ArcStep> arc_steps;
    Screen();
};

void gfx_init(Screen& screen);
void gfx_enable_16_colours(Screen& screen);
void palette_set(Screen& screen, int16_t index, int16_t green, int16_t red, int16_t blue);
void gfx_display(Screen& screen, bool on);
void text_display(Screen& screen, bool on);
void gfx_set_clip(Screen& screen, int16_t xmin, int16_t ymin, int16_t xmax, int16_t ymax);
inline void gfx_pixel(Screen& screen, int16_t x, int16_t y, int colour);
void gfx_line(Screen& screen, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour);
void gfx_box(Screen& screen, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour);
void gfx_box_fill(Screen& screen, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour);
void gfx_frame_rect(Screen& screen, const Rect& rect, int16_t inset, int colour, int style);
// An image put on the screen at area, within the clip rectangle: its pixels
// are colour indices, row by row, stride bytes from one row to the next.
void gfx_put_image(Screen& screen, const Rect& area, const uint8_t* image, size_t stride);
void gfx_arc(Screen& screen, int16_t cx, int16_t cy, int16_t r, int colour, int16_t sx, int16_t sy,
             int16_t ex, int16_t ey);
void screen_area_save(Screen& screen, ScreenArea& area);
void screen_area_restore(Screen& screen, const ScreenArea& area);
void gfx_shift_picture(Screen& screen, int direction);
void soft_pointer_draw(Screen& screen);
void soft_pointer_erase(Screen& screen);

// The colour index of one pixel (0 outside the screen).
int pixel_at(const Screen& screen, int x, int y);

// The four-plane layout of the pixels, or one byte of it: 8 pixels of a row
// (the leftmost in bit 7) of plane k at plane offset y * 80 + x / 8.
Planes screen_planes(const Screen& screen);
uint8_t plane_byte(const Screen& screen, int plane, size_t offset);
void put_plane_byte(Screen& screen, int plane, size_t offset, uint8_t bits);

// The 8 pixels of a plane byte as one word, the leftmost in the low byte;
// what the operations on plane bytes work with. A loop over many takes the
// pixels' address once (a store of pixels could change anything read
// through the screen) and uses the forms on it.
inline uint64_t eight_pixels(const uint8_t* pixels, size_t offset) {
    static_assert(std::endian::native == std::endian::little, "the first pixel is the low byte");
    uint64_t eight;
    std::memcpy(&eight, pixels + offset * 8, 8);
    return eight;
}
inline void put_eight_pixels(uint8_t* pixels, size_t offset, uint64_t eight) {
    std::memcpy(pixels + offset * 8, &eight, 8);
}
inline uint64_t eight_pixels(const Screen& screen, size_t offset) {
    return eight_pixels(screen.pixels.data(), offset);
}
inline void put_eight_pixels(Screen& screen, size_t offset, uint64_t eight) {
    put_eight_pixels(screen.pixels.data(), offset, eight);
}
constexpr uint64_t each_pixel = 0x0101010101010101u; // 1 in each of 8 pixels

// Bit k of each of 8 pixels as a plane byte, the first pixel in bit 7.
inline uint8_t plane_of(uint64_t eight, int plane) {
    return static_cast<uint8_t>(((eight >> plane) & each_pixel) * 0x8040201008040201u >> 56);
}

// A plane byte as 8 pixels of 0 or 1, bit 7 in the first.
inline uint64_t pixels_of(uint8_t bits) {
    static constexpr std::array<uint64_t, 256> spread = [] {
        std::array<uint64_t, 256> table{};
        for (uint64_t byte = 0; byte < 256; ++byte)
            for (int i = 0; i < 8; ++i) table[byte] |= (byte >> (7 - i) & 1) << (8 * i);
        return table;
    }();
    return spread[bits];
}

// Sets one pixel, or a run of pixels x0..x1 of row y, without the clip
// rectangle; parts outside the screen are left out.
// Inline, as the vertex marks of playback are single pixels.
inline void plane_pixel(Screen& screen, int x, int y, int colour) {
    if (x < 0 || x >= screen_width || y < 0 || y >= screen_height) return;
    screen.pixels[static_cast<size_t>(y * screen_width + x)] = static_cast<uint8_t>(colour & 15);
    ++screen.changes;
}
void plane_span(Screen& screen, int x0, int x1, int y, int colour);

inline void gfx_pixel(Screen& screen, int16_t x, int16_t y, int colour) {
    if (x < screen.clip_xmin || x > screen.clip_xmax || y < screen.clip_ymin ||
        y > screen.clip_ymax)
        return;
    plane_pixel(screen, x, y, colour);
}

// What a person sees (display switches applied) or the whole content (both
// layers whatever the switches say), as 640 x 400 RGB, 3 bytes a pixel.
enum class ComposeView { as_shown, content };
void compose_rgb(const Screen& screen, ComposeView view, std::vector<uint8_t>& rgb);

// Writes 640 x 400 RGB as a PNG file; false when it cannot be written.
bool write_png(const std::string& path, const std::vector<uint8_t>& rgb);

// A snapshot's file, and whether it was written.
struct Snapshot {
    bool written;
    std::string path; // the name written, or the one that failed
};

// How many names a snapshot tries: NAME.png, NAME-2.png ... NAME-999.png.
constexpr int snapshot_names = 999;

// Writes 640 x 400 RGB as a new PNG file next to the edited file: "NAME.png"
// for "NAME.EXT", or the first free one of "NAME-2.png" and on. It creates the
// file as the rescue file is created and more: never through a symbolic link,
// never over anything that is there (a dangling link included).
Snapshot write_snapshot_beside(const std::string& edited, const std::vector<uint8_t>& rgb);
