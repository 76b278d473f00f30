// The picture a person sees: the graphics through the palette, the
// text layer over them, where its lit pixels hide the graphics.
#include "platform/compose.hpp"

#include "platform/font.hpp"
#include "platform/text_layer.hpp"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t row_bytes = size_t{screen_width} * 3;
constexpr size_t rgb_bytes = row_bytes * screen_height;
constexpr uint16_t all_glyph_rows = 0xFFFF;
constexpr int no_cursor = -1;

// The palette's colours, each as the 3 bytes of a pixel in the low bytes.
using Colours = std::array<uint32_t, 16>;

Colours palette_colours(const Screen& s) {
    Colours colours{};
    for (size_t i = 0; i < 16; ++i) {
        const PaletteEntry& e = s.palette[i];
        auto level = [](uint8_t l) { return static_cast<uint32_t>(l * 17); };
        colours[i] = level(e.red) | level(e.green) << 8 | level(e.blue) << 16;
    }
    return colours;
}

// Row y of the graphics, or black where they are not shown. Each pixel is
// one 4-byte store whose last byte the next pixel overwrites; the row's last
// pixel is stored by its 3 bytes, so that nothing past the row is touched.
void compose_graphics_row(const Screen& s, const Colours* colours, int y, uint8_t* at) {
    if (!colours) {
        std::memset(at, 0, row_bytes);
        return;
    }
    const uint8_t* index = s.pixels.data() + static_cast<size_t>(y) * screen_width;
    for (int x = 0; x < screen_width - 1; ++x, at += 3) std::memcpy(at, &(*colours)[index[x]], 4);
    std::memcpy(at, &(*colours)[index[screen_width - 1]], 3);
}

// The 16 glyph rows of one cell: a half of a double-byte glyph or a narrow one.
std::array<uint8_t, glyph_rows> cell_rows(uint16_t code) {
    std::array<uint8_t, glyph_rows> rows{};
    if (!cell_is_double(code)) {
        const uint8_t* glyph = font_narrow_glyph(static_cast<uint8_t>(code));
        for (int r = 0; r < glyph_rows; ++r) rows[r] = glyph[r];
    } else {
        const uint8_t* glyph = font_wide_glyph(cell_code_to_sjis(code));
        const int half = cell_is_right_half(code) ? 1 : 0;
        // A wide glyph stores two bytes per row, left then right, so row 3 of the right half is
        // byte 7.
        for (int r = 0; r < glyph_rows; ++r) rows[r] = glyph[r * 2 + half];
    }
    return rows;
}

void put_rgb(uint8_t* rgb, int x, int y, Rgb colour) {
    uint8_t* at = rgb + (static_cast<size_t>(y) * screen_width + x) * 3;
    at[0] = colour.red;
    at[1] = colour.green;
    at[2] = colour.blue;
}

// The glyph rows of a cell that are in wanted (bit r for row r).
void compose_cell(uint16_t code, uint16_t attribute, int row, int column, bool cursor,
                  uint16_t wanted, uint8_t* rgb) {
    if (!(attribute & attribute_shown) && !cursor) return;
    std::array<uint8_t, glyph_rows> rows{};
    if (attribute & attribute_shown) {
        rows = cell_rows(code);
        if (attribute & attribute_underline) rows[glyph_rows - 1] = 0xFF;
        if (attribute & attribute_reverse)
            for (auto& bits : rows) bits = static_cast<uint8_t>(~bits);
    }
    if (cursor) rows[glyph_rows - 2] = rows[glyph_rows - 1] = 0xFF;
    const Rgb colour = attribute_rgb(attribute);
    for (int r = 0; r < glyph_rows; ++r) {
        if (!(wanted >> r & 1)) continue;
        for (int b = 0; b < 8; ++b)
            if (rows[r] >> (7 - b) & 1) put_rgb(rgb, column * 8 + b, row * 16 + r, colour);
    }
}

// What a cell shows: the key line covers the bottom row while it is on.
bool key_line_cell(const Screen& s, int cell) {
    return s.text.function_key_line && cell >= (text_rows - 1) * text_columns;
}
uint16_t shown_code(const Screen& s, int cell) {
    return key_line_cell(s, cell) ? s.text.key_line_codes[cell % text_columns] : s.text_codes[cell];
}
uint16_t shown_attribute(const Screen& s, int cell) {
    return key_line_cell(s, cell) ? s.text.key_line_attributes[cell % text_columns]
                                  : s.text_attributes[cell];
}

int cursor_cell(const Screen& s, bool with_cursor) {
    const TextState& t = s.text;
    if (!with_cursor || !t.cursor_visible || t.cursor_column >= text_columns) return no_cursor;
    return t.cursor_row * text_columns + t.cursor_column;
}

void compose_text_row(const Screen& s, int cursor, int row, uint16_t wanted, uint8_t* rgb) {
    for (int column = 0; column < text_columns; ++column) {
        const int cell = row * text_columns + column;
        compose_cell(shown_code(s, cell), shown_attribute(s, cell), row, column, cell == cursor,
                     wanted, rgb);
    }
}

// Takes in the cells of a text row; true when any of them changed.
bool take_cells(const Screen& s, int row, ComposedPicture& p) {
    bool changed = false;
    for (int cell = row * text_columns; cell < (row + 1) * text_columns; ++cell) {
        const uint16_t code = shown_code(s, cell), attribute = shown_attribute(s, cell);
        if (p.codes[cell] == code && p.attributes[cell] == attribute) continue;
        p.codes[cell] = code;
        p.attributes[cell] = attribute;
        changed = true;
    }
    return changed;
}

void mark_text_row(ScreenRows& rows, int row) {
    for (int y = row * glyph_rows; y < (row + 1) * glyph_rows; ++y) rows.set(y);
}

// Takes in the graphics, cells and cursor; the rows they changed.
ScreenRows take_changes(const Screen& s, ComposedPicture& p) {
    ScreenRows rows;
    for (int y = 0; y < screen_height; ++y) {
        const size_t at = static_cast<size_t>(y) * screen_width;
        if (std::memcmp(p.pixels.data() + at, s.pixels.data() + at, screen_width) == 0) continue;
        std::memcpy(p.pixels.data() + at, s.pixels.data() + at, screen_width);
        rows.set(y);
    }
    for (int row = 0; row < text_rows; ++row)
        if (take_cells(s, row, p)) mark_text_row(rows, row);
    const int cursor = cursor_cell(s, true);
    if (cursor != p.cursor_cell) {
        if (cursor != no_cursor) mark_text_row(rows, cursor / text_columns);
        if (p.cursor_cell != no_cursor) mark_text_row(rows, p.cursor_cell / text_columns);
        p.cursor_cell = cursor;
    }
    return rows;
}

// Whether everything must be composed again: nothing was, or the palette or
// a switch changed. Takes them in.
bool take_whole_change(const Screen& s, ComposedPicture& p) {
    const bool same = p.composed && p.graphics_on == s.graphics_on && p.text_on == s.text_on &&
                      std::memcmp(p.palette.data(), s.palette.data(), sizeof p.palette) == 0;
    if (same) return false;
    p.composed = true;
    p.graphics_on = s.graphics_on;
    p.text_on = s.text_on;
    p.palette = s.palette;
    p.rgb.resize(rgb_bytes);
    p.pixels.assign(s.pixels.begin(), s.pixels.end());
    for (int row = 0; row < text_rows; ++row) take_cells(s, row, p);
    p.cursor_cell = cursor_cell(s, true);
    return true;
}

} // namespace

void compose_rgb(const Screen& screen, ComposeView view, std::vector<uint8_t>& rgb) {
    const bool shown = view == ComposeView::as_shown;
    const Colours colours = palette_colours(screen);
    const Colours* graphics = !shown || screen.graphics_on ? &colours : nullptr;
    rgb.resize(rgb_bytes); // every byte is set: no need to clear them first
    for (int y = 0; y < screen_height; ++y)
        compose_graphics_row(screen, graphics, y, rgb.data() + y * row_bytes);
    if (shown && !screen.text_on) return;
    const int cursor = cursor_cell(screen, shown);
    for (int row = 0; row < text_rows; ++row)
        compose_text_row(screen, cursor, row, all_glyph_rows, rgb.data());
}

// A text row's glyph rows over graphics rows composed again are the rows as
// compose_rgb makes them; the others are left as they were.
ScreenRows compose_changes(const Screen& screen, ComposedPicture& picture) {
    ScreenRows rows;
    if (take_whole_change(screen, picture))
        rows.set();
    else
        rows = take_changes(screen, picture);
    const Colours colours = palette_colours(screen);
    const Colours* graphics = screen.graphics_on ? &colours : nullptr;
    for (int row = 0; row < text_rows; ++row) {
        uint16_t wanted = 0;
        for (int r = 0; r < glyph_rows; ++r) {
            const int y = row * glyph_rows + r;
            if (!rows.test(y)) continue;
            compose_graphics_row(screen, graphics, y, picture.rgb.data() + y * row_bytes);
            wanted = static_cast<uint16_t>(wanted | 1u << r);
        }
        if (wanted && screen.text_on)
            compose_text_row(screen, picture.cursor_cell, row, wanted, picture.rgb.data());
    }
    return rows;
}

// Screen mask 1 keeps a pixel (0 makes it black), pointer mask 1 inverts it.
PointerPatch pointer_patch(const std::vector<uint8_t>& rgb, const PointerShape& shape, int x,
                           int y) {
    PointerPatch patch;
    const int left = x - shape.hotspot_x, top = y - shape.hotspot_y;
    patch.x = std::clamp(left, 0, screen_width);
    patch.y = std::clamp(top, 0, screen_height);
    patch.width = std::clamp(left + 16, 0, screen_width) - patch.x;
    patch.height = std::clamp(top + 16, 0, screen_height) - patch.y;
    uint8_t* out = patch.rgb.data();
    for (int py = patch.y; py < patch.y + patch.height; ++py) {
        for (int px = patch.x; px < patch.x + patch.width; ++px) {
            const uint16_t bit = static_cast<uint16_t>(0x8000u >> (px - left));
            const bool keep = shape.screen_mask[py - top] & bit;
            const bool flip = shape.pointer_mask[py - top] & bit;
            const uint8_t* pixel = &rgb[(static_cast<size_t>(py) * screen_width + px) * 3];
            for (int c = 0; c < 3; ++c)
                *out++ = static_cast<uint8_t>((keep ? pixel[c] : 0) ^ (flip ? 0xFF : 0));
        }
    }
    return patch;
}
