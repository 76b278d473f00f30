// The picture a person sees: the graphics through the palette, the
// text layer over them, where its lit pixels hide the graphics.
#include "platform/font.hpp"
#include "platform/screen.hpp"
#include "platform/text_layer.hpp"

namespace {

constexpr size_t rgb_bytes = size_t{screen_width} * screen_height * 3;

void put_rgb(std::vector<uint8_t>& rgb, int x, int y, Rgb colour) {
    // Three bytes per pixel, row after row. Nothing is checked here: rgb must already hold
    // rgb_bytes and the point must lie on the screen.
    uint8_t* at = rgb.data() + (static_cast<size_t>(y) * screen_width + x) * 3;
    at[0] = colour.red;
    at[1] = colour.green;
    at[2] = colour.blue;
}

void compose_graphics(const Screen& s, std::vector<uint8_t>& rgb) {
    std::array<Rgb, 16> colours{};
    for (size_t i = 0; i < 16; ++i) {
        const PaletteEntry& e = s.palette[i];
        // Spreads levels 0 to 15 over the full byte range: 15 * 17 = 255.
        auto level = [](uint8_t l) { return static_cast<uint8_t>(l * 17); };
        colours[i] = {level(e.red), level(e.green), level(e.blue)};
    }
    uint8_t* at = rgb.data();
    for (uint8_t index : s.pixels) {
        // Pixel values must stay below 16, as the index is not checked.
        const Rgb c = colours[index];
        *at++ = c.red;
        *at++ = c.green;
        *at++ = c.blue;
    }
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

void compose_cell(uint16_t code, uint16_t attribute, int row, int column, bool cursor,
                  std::vector<uint8_t>& rgb) {
    // A cell that is not shown still goes on when the cursor stands on it, with blank rows to
    // carry the cursor.
    if (!(attribute & attribute_shown) && !cursor) return;
    std::array<uint8_t, glyph_rows> rows{};
    if (attribute & attribute_shown) {
        rows = cell_rows(code);
        // The underline goes in before the inversion, so in a reversed cell it becomes an unlit
        // row.
        if (attribute & attribute_underline) rows[glyph_rows - 1] = 0xFF;
        if (attribute & attribute_reverse)
            for (auto& bits : rows) bits = static_cast<uint8_t>(~bits);
    }
    // Added after the inversion, so the cursor's two bottom rows stay lit in reversed cells as
    // well.
    if (cursor) rows[glyph_rows - 2] = rows[glyph_rows - 1] = 0xFF;
    const Rgb colour = attribute_rgb(attribute);
    for (int r = 0; r < glyph_rows; ++r) {
        // Bit 7 is the leftmost pixel. Unlit bits write nothing, which is what lets the graphics
        // show through.
        for (int b = 0; b < 8; ++b)
            if (rows[r] >> (7 - b) & 1) put_rgb(rgb, column * 8 + b, row * 16 + r, colour);
    }
}

void compose_text(const Screen& s, bool with_cursor, std::vector<uint8_t>& rgb) {
    const TextState& t = s.text;
    const bool cursor_shown = with_cursor && t.cursor_visible && t.cursor_column < text_columns;
    for (int row = 0; row < text_rows; ++row) {
        // The key line covers the bottom row while it is shown.
        const bool key_line = t.function_key_line && row == text_rows - 1;
        for (int column = 0; column < text_columns; ++column) {
            const bool cursor = cursor_shown && row == t.cursor_row && column == t.cursor_column;
            const size_t cell = static_cast<size_t>(row * text_columns + column);
            // Only the codes and attributes switch to the key line; a cursor on the bottom row is
            // still drawn over it.
            compose_cell(key_line ? t.key_line_codes[column] : s.text_codes[cell],
                         key_line ? t.key_line_attributes[column] : s.text_attributes[cell], row,
                         column, cursor, rgb);
        }
    }
}

} // namespace

// The graphics must come first, since they overwrite the whole buffer and the text only adds to
// it. Any view but as_shown ignores the graphics and text switches and leaves the cursor out.
void compose_rgb(const Screen& screen, ComposeView view, std::vector<uint8_t>& rgb) {
    const bool shown = view == ComposeView::as_shown;
    const bool graphics = !shown || screen.graphics_on;
    if (graphics) {
        rgb.resize(rgb_bytes); // every byte is set: no need to clear them first
        compose_graphics(screen, rgb);
    } else {
        // Without graphics the buffer must be cleared, or pixels of an earlier picture would
        // remain wherever the text is unlit.
        rgb.assign(rgb_bytes, 0);
    }
    if (!shown || screen.text_on) compose_text(screen, shown, rgb);
}
