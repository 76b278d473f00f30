/*
 * Fits a rendered picture into the palette entries the editor's screen can spare, and brings it
 * back where something was drawn over it. render_view draws the script off screen, counts how
 * often each colour value shows, has an index chosen for each value and leaves indices and palette
 * entries in a ScreenPicture, which show_picture puts on the screen. For temporary drawing,
 * save_drawing_area has to run before the marks are made, since uncover_picture finds them by
 * comparing with that copy.
 */
#include "render/screen_view.hpp"

#include "render/presentation.hpp"
#include "render/script_render.hpp"

#include <algorithm>
#include <numeric>

namespace {

constexpr int area_width = drawing_area.x1 - drawing_area.x0 + 1;
constexpr int area_height = drawing_area.y1 - drawing_area.y0 + 1;
constexpr int shown_values = map_size + 1; // the map's addresses and nominal black
constexpr int first_extra = 10;

// The PC's eight colours, as the editor's palette loads entries 0-7.
PaletteEntry pc_colour(int i) {
    // Bit 2 is green, bit 1 red and bit 0 blue, each off or at the full 15: i = 6 gives green 15,
    // red 15, blue 0.
    auto level = [&](int bit) { return static_cast<uint8_t>(i & bit ? 15 : 0); };
    return {level(4), level(2), level(1)};
}

PaletteEntry levels_of(const Rgb& c) {
    // Adding 127 rounds to the nearest of the 16 levels: 8 gives 247 / 255 = 0, while 9 gives 262
    // / 255 = 1.
    auto level = [](uint8_t v) { return static_cast<uint8_t>((v * 15 + 127) / 255); };
    return {level(c.green), level(c.red), level(c.blue)};
}

bool same(const PaletteEntry& a, const PaletteEntry& b) {
    return a.green == b.green && a.red == b.red && a.blue == b.blue;
}

int distance(const PaletteEntry& a, const PaletteEntry& b) {
    const int g = a.green - b.green, r = a.red - b.red, bl = a.blue - b.blue;
    return 4 * g * g + 3 * r * r + 2 * bl * bl; // the eye weighs green most
}

// The mapping of the presentation's values to screen indices, and the
// entries 10-15 it loads.
struct ScreenColours {
    std::array<uint8_t, shown_values> index{};
    std::array<PaletteEntry, 6> extra{};
};

// Works in two passes. The first goes through the values from most to least frequent, giving each
// an entry that already has its exact colour or else the next free one; the second gives the
// values left over the nearest entry, once the palette is final.
ScreenColours screen_colours(const std::array<Rgb, shown_values>& shown,
                             const std::array<uint32_t, shown_values>& counts) {
    ScreenColours out;
    std::array<PaletteEntry, 16> loaded{};
    // Entries from 8 up start as repeats of the eight colours (entry 10 holds colour 2), so one
    // that no value claims still has a defined colour when it is loaded into the screen.
    for (int i = 0; i < 16; ++i) loaded[size_t(i)] = pc_colour(i & 7);
    std::array<int, shown_values> order{};
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps equally frequent values in ascending order, so equal input always
    // yields the same palette.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return counts[size_t(a)] > counts[size_t(b)]; });
    int next = first_extra;
    std::array<bool, shown_values> placed{};
    for (int v : order) {
        const PaletteEntry c = levels_of(shown[size_t(v)]);
        for (int i = 0; i < 16 && !placed[size_t(v)]; ++i) {
            // Colours are compared after reduction to 16 levels, so values that differ only
            // slightly, such as greens 9 and 20 (both level 1), share one entry.
            if ((i < 8 || i < next) && i != 8 && i != 9 && same(loaded[size_t(i)], c)) {
                out.index[size_t(v)] = uint8_t(i);
                placed[size_t(v)] = true;
            }
        }
        // A value that covers no pixel must not use up a free entry; it waits for the second pass,
        // as do all unmatched values once entry 15 is taken.
        if (placed[size_t(v)] || counts[size_t(v)] == 0 || next > 15) continue;
        loaded[size_t(next)] = c;
        out.index[size_t(v)] = uint8_t(next++);
        placed[size_t(v)] = true;
    }
    for (int v = 0; v < shown_values; ++v) {
        if (placed[size_t(v)]) continue;
        const PaletteEntry c = levels_of(shown[size_t(v)]);
        int best = 0;
        // Entries 8 and 9 are skipped because their real colours are the editor's, not those in
        // loaded. On a tie the lowest index wins.
        for (int i = 1; i < 16; ++i)
            if (i != 8 && i != 9 && distance(loaded[size_t(i)], c) < distance(loaded[best], c))
                best = i;
        out.index[size_t(v)] = uint8_t(best);
    }
    for (int i = 0; i < 6; ++i) out.extra[size_t(i)] = loaded[size_t(first_extra + i)];
    return out;
}

// The unit screen's mapping onto the drawing area through the view.
Mapping view_mapping(const View& view) {
    // The view's origin is in screen coordinates, while the canvas begins at the drawing area's
    // corner, hence the subtraction.
    const int64_t scale = view_scale(view);
    return Mapping{.x_num = scale,
                   .x_den = 1,
                   .y_num = scale,
                   .y_den = 1,
                   .origin_x = view.origin_x - drawing_area.x0,
                   .origin_y = view.origin_y - drawing_area.y0};
}

// The pixels of the picture's display area (x 0-1, y 0-0.78125), clipped to
// the canvas: left, top, right, bottom, edges inclusive.
Rect display_pixels(const Canvas& c) {
    // Clamping comes before the narrowing cast, so a far-off edge cannot wrap around in 16 bits.
    // An area wholly off the canvas ends up with its first column or row beyond its last, once
    // callers raise a -1 start to 0, and their loops do nothing.
    auto clamp = [](int32_t v, int32_t hi) { return static_cast<int16_t>(std::clamp(v, -1, hi)); };
    return {clamp(pixel_x(c.map, 0), c.width), clamp(pixel_y(c.map, display_top - 1), c.height),
            clamp(pixel_x(c.map, render_unit) - 1, c.width - 1),
            clamp(pixel_y(c.map, 0), c.height - 1)};
}

} // namespace

void render_view(TextBuffer& tb, int16_t first, int16_t last, const View& view, int surround,
                 ScreenPicture& out) {
    Presentation p(area_width, area_height);
    // The map has to be replaced before rendering, which draws through it.
    p.display.map = view_mapping(view);
    std::vector<RenderWarning> warnings;
    render_range(p, tb, first, last, warnings);
    const Canvas& c = p.display;
    const Rect shown = display_pixels(c);
    // Only visible pixels of the display area are counted, so colours outside the view do not
    // compete for palette entries.
    std::array<uint32_t, shown_values> counts{};
    for (int y = std::max<int>(shown.y0, 0); y <= shown.y1; ++y)
        for (int x = std::max<int>(shown.x0, 0); x <= shown.x1; ++x) ++counts[c.at(x, y)];
    const ScreenColours colours = screen_colours(displayed_colours(p.colours), counts);
    const auto around = static_cast<uint8_t>(surround > 7 ? 0 : surround);
    // Everything gets the surround colour first; the loop below then overwrites just the display
    // area's pixels.
    out.pixels.assign(size_t(area_width) * area_height, around);
    for (int y = std::max<int>(shown.y0, 0); y <= shown.y1; ++y) {
        const uint8_t* from = c.pixels.data() + size_t(y) * size_t(c.width);
        uint8_t* to = out.pixels.data() + size_t(y) * size_t(area_width);
        for (int x = std::max<int>(shown.x0, 0); x <= shown.x1; ++x) to[x] = colours.index[from[x]];
    }
    out.extra = colours.extra;
}

void load_picture_palette(Screen& screen, const ScreenPicture& picture) {
    for (int i = 0; i < 6; ++i) {
        const PaletteEntry& e = picture.extra[size_t(i)];
        palette_set(screen, int16_t(first_extra + i), e.green, e.red, e.blue);
    }
}

void show_picture(Screen& screen, const ScreenPicture& picture) {
    load_picture_palette(screen, picture);
    // A picture not yet rendered has no pixels; the size test keeps the copy from reading beyond
    // the buffer.
    if (picture.pixels.size() == size_t(area_width) * area_height)
        gfx_put_image(screen, drawing_area, picture.pixels.data(), area_width);
}

void save_drawing_area(const Screen& screen, std::vector<uint8_t>& saved) {
    saved.resize(size_t(area_width) * area_height);
    for (int y = 0; y < area_height; ++y)
        std::copy_n(screen.pixels.data() + size_t(y) * screen_width + drawing_area.x0, area_width,
                    saved.data() + size_t(y) * area_width);
}

void uncover_picture(Screen& screen, const ScreenPicture& picture,
                     const std::vector<uint8_t>& saved, int colour) {
    const size_t size = size_t(area_width) * area_height;
    // Both buffers are indexed by drawing area position, so without a full copy and a full picture
    // nothing is restored.
    if (saved.size() != size || picture.pixels.size() != size) return;
    for (int y = 0; y < area_height; ++y) {
        const uint8_t* now = screen.pixels.data() + size_t(y) * screen_width + drawing_area.x0;
        const size_t row = size_t(y) * area_width;
        // A pixel that already had the colour when saved is left alone, as it cannot be told from
        // a mark. The others get the picture's pixel, not the saved one, so whatever else covered
        // the picture there at the time of saving is not brought back.
        for (int x = 0; x < area_width; ++x)
            if (now[x] == colour && saved[row + size_t(x)] != colour)
                gfx_pixel(screen, int16_t(drawing_area.x0 + x), int16_t(y),
                          picture.pixels[row + size_t(x)]);
    }
}
