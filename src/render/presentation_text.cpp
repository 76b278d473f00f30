// Characters in the character field at the cursor, and the cursor's moves.
#include "render/presentation.hpp"

#include "platform/shift_jis.hpp"

#include <algorithm>
#include <cstdlib>

namespace {

// A rectangle of the unit screen by its edges.
struct Edges {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

constexpr Edges display_area{0, 0, render_unit, display_top};
constexpr Edges unit_screen{0, 0, render_unit, render_unit};

// The character field around its origin: rotation turns it counterclockwise
// about the origin.
Edges field_edges(const TextAttributes& t) {
    const int32_t w = std::abs(t.field_width), h = std::abs(t.field_height);
    switch (t.rotation & 3) {
    case 0: return {0, 0, w, h};
    case 1: return {-h, 0, 0, w};
    case 2: return {-w, -h, 0, 0};
    default: return {0, -w, h, 0};
    }
}

Edges field_at(const TextAttributes& t, UnitPos cursor) {
    const Edges e = field_edges(t);
    return {cursor.x + e.x0, cursor.y + e.y0, cursor.x + e.x1, cursor.y + e.y1};
}

bool inside(const Edges& f, const Edges& area) {
    return f.x0 >= area.x0 && f.y0 >= area.y0 && f.x1 <= area.x1 && f.y1 <= area.y1;
}

// Where text lines up: the active field when the cursor's field lies in
// it, else the display area.
Edges text_area(const Presentation& p) {
    if (!p.active_field) return display_area;
    const UnitArea& a = *p.active_field;
    const Edges field{
        std::min(a.origin.x, a.origin.x + a.size.x), std::min(a.origin.y, a.origin.y + a.size.y),
        std::max(a.origin.x, a.origin.x + a.size.x), std::max(a.origin.y, a.origin.y + a.size.y)};
    return inside(field_at(p.text, p.cursor), field) ? field : display_area;
}

// Unit steps along the path and across it (to the next row, -90 degrees).
UnitPos path_direction(uint8_t path) {
    static constexpr UnitPos d[4] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    return d[path & 3];
}
UnitPos row_direction(uint8_t path) {
    const UnitPos d = path_direction(path);
    return {d.y, -d.x};
}

// The field's extent along a direction's axis.
int32_t extent_along(const TextAttributes& t, UnitPos direction) {
    const Edges e = field_edges(t);
    return direction.x != 0 ? e.x1 - e.x0 : e.y1 - e.y0;
}

int32_t scaled(int32_t length, int quarters) {
    return static_cast<int32_t>(int64_t{length} * quarters / 4);
}

int32_t character_step(const TextAttributes& t) {
    static constexpr int quarters[4] = {4, 5, 6, 4};
    return scaled(extent_along(t, path_direction(t.path)), quarters[t.spacing & 3]);
}

int32_t row_step(const TextAttributes& t) {
    static constexpr int quarters[4] = {4, 5, 6, 8};
    return scaled(extent_along(t, row_direction(t.path)), quarters[t.interrow & 3]);
}

UnitPos offset(UnitPos at, UnitPos direction, int32_t distance) {
    return {at.x + direction.x * distance, at.y + direction.y * distance};
}

// The cursor put so that its field touches the area's edge on the side a
// direction points to.
UnitPos to_edge(const TextAttributes& t, UnitPos cursor, const Edges& area, UnitPos direction) {
    const Edges e = field_edges(t);
    if (direction.x > 0) cursor.x = area.x1 - e.x1;
    if (direction.x < 0) cursor.x = area.x0 - e.x0;
    if (direction.y > 0) cursor.y = area.y1 - e.y1;
    if (direction.y < 0) cursor.y = area.y0 - e.y0;
    return cursor;
}

UnitPos opposite(UnitPos d) {
    return {-d.x, -d.y};
}

// The drawing point's place in the field: its origin, or its centre for
// the cross-hair and custom cursors.
UnitPos alignment(const TextAttributes& t) {
    if (t.cursor_style < 2) return {};
    const Edges e = field_edges(t);
    return {(e.x0 + e.x1) / 2, (e.y0 + e.y1) / 2};
}

void point_follow_cursor(Presentation& p) {
    if (p.text.move != 0 && p.text.move != 1) return;
    const UnitPos a = alignment(p.text);
    p.point = {p.cursor.x + a.x, p.cursor.y + a.y};
}

void place_cursor(Presentation& p, UnitPos at) {
    p.cursor = at;
    p.wrap_state = 0;
    point_follow_cursor(p);
}

// Scrolls the pixels of the area by distance units against direction (the
// text moves up when new rows come in at the bottom), filling what comes in
// with black, or the background in colour mode 2.
void scroll_area(Presentation& p, const Edges& area, UnitPos direction, int32_t distance) {
    Canvas& c = *p.target;
    const int32_t x0 = std::max(pixel_x(c.map, area.x0), 0);
    const int32_t x1 = std::min(pixel_x(c.map, area.x1) - 1, c.width - 1);
    const int32_t top = std::max(pixel_y(c.map, area.y1) + 1, 0);
    const int32_t bottom = std::min(pixel_y(c.map, area.y0), c.height - 1);
    if (x0 > x1 || top > bottom || direction.y == 0) return; // rows only
    const int32_t rows = std::min(pixels_up(c.map, distance), bottom - top + 1);
    const int16_t background = background_value(p);
    const uint8_t fill = background >= 0 ? uint8_t(background) : black_value(p);
    auto row = [&](int32_t y) { return c.pixels.begin() + int64_t(y) * c.width; };
    if (direction.y < 0) { // rows move up
        for (int32_t y = top; y + rows <= bottom; ++y)
            std::copy(row(y + rows) + x0, row(y + rows) + x1 + 1, row(y) + x0);
        for (int32_t y = bottom - rows + 1; y <= bottom; ++y)
            std::fill(row(y) + x0, row(y) + x1 + 1, fill);
    } else {
        for (int32_t y = bottom; y - rows >= top; --y)
            std::copy(row(y - rows) + x0, row(y - rows) + x1 + 1, row(y) + x0);
        for (int32_t y = top; y < top + rows; ++y) std::fill(row(y) + x0, row(y) + x1 + 1, fill);
    }
}

// APD and APU: a row on, and at the area's edge either scrolling or coming
// round to the opposite edge.
void next_row(Presentation& p, UnitPos direction) {
    const Edges area = text_area(p);
    const int32_t step = row_step(p.text);
    const UnitPos to = offset(p.cursor, direction, step);
    if (inside(field_at(p.text, to), area)) {
        place_cursor(p, to);
    } else if (p.text.scroll) {
        scroll_area(p, area, direction, step);
        place_cursor(p, to_edge(p.text, p.cursor, area, direction));
    } else {
        place_cursor(p, to_edge(p.text, p.cursor, area, opposite(direction)));
    }
}

void line_start(Presentation& p) {
    place_cursor(p, to_edge(p.text, p.cursor, text_area(p), opposite(path_direction(p.text.path))));
}

// APF and APB: one character step, coming round to the other end of the
// line (and a row down or up) at the area's edge.
void step_along(Presentation& p, bool forward, int32_t distance) {
    const Edges area = text_area(p);
    UnitPos d = path_direction(p.text.path);
    if (!forward) d = opposite(d);
    const UnitPos to = offset(p.cursor, d, distance);
    if (inside(field_at(p.text, to), area)) {
        place_cursor(p, to);
        return;
    }
    place_cursor(p, to_edge(p.text, p.cursor, area, opposite(d)));
    next_row(p, forward ? row_direction(p.text.path) : opposite(row_direction(p.text.path)));
}

// After a character: the cursor moves on; when the next field would leave
// the area, an automatic APR APD.
void advance_after_character(Presentation& p, int32_t distance) {
    const Edges area = text_area(p);
    const UnitPos to = offset(p.cursor, path_direction(p.text.path), distance);
    if (inside(field_at(p.text, to), area)) {
        place_cursor(p, to);
        return;
    }
    place_cursor(p, to_edge(p.text, p.cursor, area, opposite(path_direction(p.text.path))));
    next_row(p, row_direction(p.text.path));
    p.wrap_state = 1;
}

struct PixelBox {
    int32_t left, top, right, bottom;
};

PixelBox field_pixels(const Presentation& p) {
    const Mapping& m = p.target->map;
    const Edges f = field_at(p.text, p.cursor);
    PixelBox b{pixel_x(m, f.x0), pixel_y(m, f.y1) + 1, pixel_x(m, f.x1) - 1, pixel_y(m, f.y0)};
    b.right = std::max(b.right, b.left);
    b.top = std::min(b.top, b.bottom);
    return b;
}

// How far a pixel lies from the glyph's bottom edge, in pixels.
int32_t from_glyph_bottom(uint8_t rotation, const PixelBox& b, int32_t x, int32_t y) {
    switch (rotation & 3) {
    case 0: return b.bottom - y;
    case 1: return b.right - x;
    case 2: return y - b.top;
    default: return x - b.left;
    }
}

// Which glyph element each pixel of the field shows, along one of the
// box's axes: n pixels over elements elements, counted from the far end
// when flipped, moved by shift (a column of a glyph, or none: a row).
void element_table(std::vector<int32_t>& table, int64_t n, int32_t elements, bool flipped,
                   int32_t shift) {
    table.resize(size_t(n));
    for (int64_t i = 0; i < n; ++i) {
        const int64_t at = flipped ? 2 * n - (2 * i + 1) : 2 * i + 1; // pixel centres, in halves
        table[size_t(i)] = int32_t(at * elements / (2 * n)) + shift;
    }
}

// The glyph fitted to the field at the cursor, turned by the rotation and
// mirrored by negative field sizes; first_column: the glyph column at the
// field's left edge (proportional spacing moves the ink there).
void draw_glyph(Presentation& p, const Glyph& g, int32_t first_column) {
    Canvas& c = *p.target;
    const PixelBox b = field_pixels(p);
    const int64_t bw = b.right - b.left + 1, bh = b.bottom - b.top + 1;
    const uint8_t rotation = p.text.rotation & 3;
    const bool mirror_x = p.text.field_width < 0, mirror_y = p.text.field_height < 0;
    // The glyph's columns run along the box's x when upright or upside down,
    // along its y (upwards for a quarter turn) otherwise; its rows from the top.
    std::vector<int32_t>& along_x = p.glyph_x;
    std::vector<int32_t>& along_y = p.glyph_y;
    if (rotation % 2 == 0) {
        element_table(along_x, bw, g.columns, (rotation == 2) != mirror_x, first_column);
        element_table(along_y, bh, g.rows, (rotation == 2) != mirror_y, 0);
    } else {
        element_table(along_x, bw, g.rows, (rotation == 3) != mirror_y, 0);
        element_table(along_y, bh, g.columns, (rotation == 1) != mirror_x, first_column);
    }
    const bool underline = p.text.underline && g.underlined;
    const int32_t underline_px =
        rotation % 2 == 0 ? pixels_up(c.map, p.pel_dy) : pixels_across(c.map, p.pel_dy);
    const uint8_t fg = drawing_value(p);
    const int16_t bg = background_value(p);
    const int32_t x0 = std::max(b.left, 0), x1 = std::min(b.right, c.width - 1);
    if (rotation % 2 == 0 && !underline && !p.text.reverse && bg < 0) {
        // The common case: ink only, a glyph row to each pixel row.
        for (int32_t y = std::max(b.top, 0); y <= std::min(b.bottom, c.height - 1); ++y) {
            const int32_t glyph_row = along_y[size_t(y - b.top)];
            if (glyph_row < 0 || glyph_row >= g.rows) continue;
            const uint8_t* on = g.on.data() + size_t(glyph_row) * size_t(g.columns);
            uint8_t* row = c.pixels.data() + size_t(y) * size_t(c.width);
            for (int32_t x = x0; x <= x1; ++x) {
                const int32_t col = along_x[size_t(x - b.left)];
                if (col >= 0 && col < g.columns && on[col]) row[x] = fg;
            }
        }
        return;
    }
    for (int32_t y = std::max(b.top, 0); y <= std::min(b.bottom, c.height - 1); ++y) {
        uint8_t* row = c.pixels.data() + size_t(y) * size_t(c.width);
        const int32_t ay = along_y[size_t(y - b.top)];
        for (int32_t x = x0; x <= x1; ++x) {
            const int32_t ax = along_x[size_t(x - b.left)];
            const int32_t col = rotation % 2 == 0 ? ax : ay,
                          glyph_row = rotation % 2 == 0 ? ay : ax;
            bool shape = col >= 0 && col < g.columns && glyph_row >= 0 && glyph_row < g.rows &&
                         g.on[size_t(glyph_row) * size_t(g.columns) + size_t(col)];
            if (underline && from_glyph_bottom(rotation, b, x, y) < underline_px) shape = true;
            if (p.text.reverse) shape = !shape;
            if (shape)
                row[x] = fg;
            else if (bg >= 0)
                row[x] = uint8_t(bg);
        }
    }
}

// Shows a glyph and moves on; proportional spacing fits the step to its ink.
void show_glyph(Presentation& p, const Glyph& g, bool proportional) {
    const bool across = (p.text.path & 2) == 0;
    if (proportional && (p.text.spacing & 3) == 3 && across) {
        const int32_t extent = extent_along(p.text, path_direction(p.text.path));
        const bool blank = g.ink_last < g.ink_first;
        // The ink at the field's left edge, one blank column after it.
        const int32_t first = blank ? 0 : g.ink_first;
        const int32_t used = blank ? g.columns / 2 : g.ink_last - first + 2;
        draw_glyph(p, g, first);
        advance_after_character(p, scaled(extent, 4 * std::min(used, g.columns)) / g.columns);
        return;
    }
    draw_glyph(p, g, 0);
    advance_after_character(p, character_step(p.text));
}

// A mosaic drawn at the field's own pixels, so that separated elements
// lose whole pixels: the pel's size across and up the upright field.
void mosaic_for_field(Presentation& p, uint8_t code) {
    const PixelBox b = field_pixels(p);
    const bool upright = (p.text.rotation & 1) == 0;
    const int32_t across = b.right - b.left + 1, up = b.bottom - b.top + 1;
    int32_t cut_x = 0, cut_y = 0;
    if (p.text.underline) { // separated mode
        const Mapping& m = p.target->map;
        if (p.pel_dx) cut_x = upright ? pixels_across(m, p.pel_dx) : pixels_up(m, p.pel_dx);
        if (p.pel_dy) cut_y = upright ? pixels_up(m, p.pel_dy) : pixels_across(m, p.pel_dy);
    }
    // Beyond 256 pixels a side, coarser elements do as well.
    const int32_t w = upright ? across : up, h = upright ? up : across;
    const int32_t scale = std::max(1, std::max(w, h) / 256);
    mosaic_glyph(p.glyph, code, w / scale, h / scale, cut_x / scale, cut_y / scale);
}

void show_character(Presentation& p, Presentation::Shown kind, uint16_t code) {
    const Glyph* g = &p.glyph;
    switch (kind) {
    case Presentation::Shown::primary: g = &font_glyph(uint8_t(code)); break;
    case Presentation::Shown::kanji: kanji_glyph(p.glyph, code); break;
    case Presentation::Shown::mosaic: mosaic_for_field(p, uint8_t(code)); break;
    case Presentation::Shown::drcs: {
        const auto& defined = p.drcs[(code - 0x20) % 96];
        g = defined ? &*defined : &font_glyph(' ');
        break;
    }
    case Presentation::Shown::none: return;
    }
    p.last_kind = kind;
    p.last_code = code;
    show_glyph(p, *g, kind != Presentation::Shown::mosaic);
}

// A C0 format effector met inside a text.
bool format_effector(Presentation& p, uint8_t byte) {
    switch (byte) {
    case 0x08: move_cursor(p, CursorMove::backward); return true;
    case 0x09: move_cursor(p, CursorMove::forward); return true;
    case 0x0A: move_cursor(p, CursorMove::down); return true;
    case 0x0B: move_cursor(p, CursorMove::up); return true;
    case 0x0C: move_cursor(p, CursorMove::clear); return true;
    case 0x0D: move_cursor(p, CursorMove::line_start); return true;
    case 0x1E: move_cursor(p, CursorMove::home); return true;
    default: return byte < 0x20;
    }
}

} // namespace

void cursor_follow_point(Presentation& p) {
    const UnitPos a = alignment(p.text);
    const Edges e = field_edges(p.text);
    UnitPos c{p.point.x - a.x, p.point.y - a.y};
    // The field stays on the unit screen, as near the drawing point as it can.
    c.x = std::max(std::min(c.x, unit_screen.x1 - e.x1), unit_screen.x0 - e.x0);
    c.y = std::max(std::min(c.y, unit_screen.y1 - e.y1), unit_screen.y0 - e.y0);
    p.cursor = c;
    p.wrap_state = 0;
}

void set_text(Presentation& p, const TextAttributes& t) {
    p.text = t;
    point_follow_cursor(p);
}

void set_field_size(Presentation& p, int32_t width, int32_t height) {
    p.text.field_width = width;
    p.text.field_height = height;
}

void move_cursor(Presentation& p, CursorMove move) {
    // An explicit APR APD right after an automatic one does nothing.
    const bool void_move =
        p.wrap_state != 0 && (move == CursorMove::line_start || move == CursorMove::down);
    if (void_move) {
        const uint8_t seen = move == CursorMove::line_start ? 2 : 4;
        if (!(p.wrap_state & seen)) {
            p.wrap_state = uint8_t(p.wrap_state | seen);
            if (p.wrap_state == 7) p.wrap_state = 0;
            return;
        }
    }
    switch (move) {
    case CursorMove::backward: step_along(p, false, character_step(p.text)); break;
    case CursorMove::forward: step_along(p, true, character_step(p.text)); break;
    case CursorMove::down: next_row(p, row_direction(p.text.path)); break;
    case CursorMove::up: next_row(p, opposite(row_direction(p.text.path))); break;
    case CursorMove::line_start: line_start(p); break;
    case CursorMove::clear: {
        const int16_t background = background_value(p);
        clear_screen(p, background >= 0 ? uint8_t(background) : black_value(p));
        [[fallthrough]];
    }
    case CursorMove::home: {
        const Edges e = field_edges(p.text);
        place_cursor(p, {display_area.x0 - e.x0, display_area.y1 - e.y1});
        break;
    }
    }
}

void set_cursor_cell(Presentation& p, int row, int column, bool from_top) {
    if (from_top) {
        // The nominal format of the default field: 40 columns, rows of 5/128.
        place_cursor(p, {render_unit * column / 40, display_area.y1 - (row + 1) * 320});
        return;
    }
    place_cursor(p, {column * std::abs(p.text.field_width), row * std::abs(p.text.field_height)});
}

void show_text(Presentation& p, std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<uint8_t>(text[i]);
        if (format_effector(p, byte)) continue;
        if (sjis_lead_byte(byte) && i + 1 < text.size() &&
            sjis_trail_byte(static_cast<uint8_t>(text[i + 1]))) {
            show_character(p, Presentation::Shown::kanji,
                           uint16_t(byte << 8 | static_cast<uint8_t>(text[i + 1])));
            ++i;
            continue;
        }
        show_character(p, Presentation::Shown::primary, byte);
    }
}

void show_mosaic(Presentation& p, uint8_t code) {
    show_character(p, Presentation::Shown::mosaic, code & 0x7F);
}

void show_drcs(Presentation& p, uint8_t code) {
    show_character(p, Presentation::Shown::drcs, uint16_t(0x20 + ((code & 0x7F) - 0x20 + 96) % 96));
}

void repeat_last(Presentation& p, int count) {
    for (int i = 0; i < count; ++i) show_character(p, p.last_kind, p.last_code);
}

void repeat_to_end_of_line(Presentation& p) {
    // Up to the last position before the line comes round; a row holds no
    // more than the area is wide in pixels.
    for (int i = 0; i < 4096 && p.last_kind != Presentation::Shown::none; ++i) {
        const UnitPos row_start = p.cursor;
        const UnitPos next = offset(p.cursor, path_direction(p.text.path), character_step(p.text));
        show_character(p, p.last_kind, p.last_code);
        if (!(p.cursor == next) || p.cursor == row_start) break;
    }
}
