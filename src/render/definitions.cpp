// DRCS characters and texture masks drawn into buffers of their own, and
// INCREMENTAL POINT's colours deposited pel by pel.
#include "render/presentation.hpp"

#include <algorithm>
#include <cstdlib>

namespace {

// A buffer with the aspect of a field width x height whose longer side
// spans the unit screen's whole axis: at least 16 elements on that side, or
// as many as the display gives it, at most 256.
Canvas definition_buffer(const Presentation& p, int32_t width, int32_t height) {
    width = std::max(std::abs(width), 1);
    height = std::max(std::abs(height), 1);
    const int32_t shown =
        std::max(pixels_across(p.display.map, width), pixels_up(p.display.map, height));
    const int32_t n = std::clamp(shown, 16, 256);
    const int32_t longer = std::max(width, height);
    const auto columns = std::max<int32_t>(1, int32_t(int64_t{n} * width / longer));
    const auto rows = std::max<int32_t>(1, int32_t(int64_t{n} * height / longer));
    const Mapping m{
        .x_num = n, .x_den = 1, .y_num = n, .y_den = 1, .origin_x = 0, .origin_y = rows - 1};
    return Canvas(columns, rows, m, 0);
}

void begin(Presentation& p, Definition::Kind kind, uint8_t index, int32_t width, int32_t height) {
    if (p.definition.kind != Definition::Kind::none) end_definition(p);
    p.definition.kind = kind;
    p.definition.index = index;
    p.definition.buffer = definition_buffer(p, width, height);
    p.target = &p.definition.buffer;
}

} // namespace

void begin_drcs(Presentation& p, std::optional<uint8_t> code) {
    // Without a code, a definition that ends another takes the next one.
    const bool following = p.definition.kind == Definition::Kind::drcs;
    if (!code && !following) return;
    const uint8_t c = code ? uint8_t(0x20 + ((*code & 0x7F) - 0x20 + 96) % 96) : p.next_drcs;
    p.next_drcs = uint8_t(c == 0x7F ? 0x20 : c + 1);
    begin(p, Definition::Kind::drcs, c, p.text.field_width, p.text.field_height);
}

void begin_mask(Presentation& p, uint8_t mask) {
    p.masks[mask & 3].reset();
    begin(p, Definition::Kind::mask, mask & 3, p.texture.mask_width, p.texture.mask_height);
}

void end_definition(Presentation& p) {
    Definition& d = p.definition;
    const Canvas& b = d.buffer;
    if (d.kind == Definition::Kind::drcs) {
        Glyph g{.columns = b.width, .rows = b.height, .on = b.pixels};
        find_ink(g);
        p.drcs[d.index - 0x20] = g;
    } else if (d.kind == Definition::Kind::mask) {
        MaskBitmap mask{.columns = b.width, .rows = b.height, .on = {}};
        for (int32_t y = b.height - 1; y >= 0; --y)
            mask.on.insert(mask.on.end(), b.pixels.begin() + int64_t(y) * b.width,
                           b.pixels.begin() + int64_t(y + 1) * b.width);
        if (std::find(mask.on.begin(), mask.on.end(), 1) != mask.on.end()) p.masks[d.index] = mask;
    }
    if (d.kind == Definition::Kind::none) return;
    d.kind = Definition::Kind::none;
    d.buffer = Canvas();
    p.target = &p.display;
    move_point(p, {});
}

void draw_incremental_points(Presentation& p, int packing, std::span<const uint8_t> data) {
    if (packing < 1 || packing > 48) return;
    const UnitArea field = p.active_field.value_or(UnitArea{{0, 0}, {render_unit, render_unit}});
    const int32_t x_lo = std::min(field.origin.x, field.origin.x + field.size.x);
    const int32_t x_hi = std::max(field.origin.x, field.origin.x + field.size.x);
    const int32_t y_lo = std::min(field.origin.y, field.origin.y + field.size.y);
    const int32_t y_hi = std::max(field.origin.y, field.origin.y + field.size.y);
    // A pel without size takes the smallest step the usual operands hold.
    const int32_t dx = p.pel_dx ? p.pel_dx : 32, dy = p.pel_dy ? p.pel_dy : 32;
    auto pel_inside = [&](UnitPos q) {
        const int32_t ax = std::min(q.x, q.x + dx), bx = std::max(q.x, q.x + dx);
        const int32_t ay = std::min(q.y, q.y + dy), by = std::max(q.y, q.y + dy);
        return ax >= x_lo && bx <= x_hi && ay >= y_lo && by <= y_hi;
    };
    UnitPos at = p.point;
    if (!pel_inside(at)) return;
    const int32_t row_start = dx > 0 ? x_lo : x_hi;
    const int32_t saved_dx = p.pel_dx, saved_dy = p.pel_dy;
    set_domain_pel(p, {dx, dy});
    const uint8_t saved_drawing = p.colours.drawing;
    uint64_t bits = 0;
    int held = 0;
    for (size_t i = 0; i < data.size(); ++i) {
        bits = (bits << 6) | (data[i] & 0x3F);
        held += 6;
        while (held >= packing) {
            const uint64_t colour_bits =
                (bits >> (held - packing)) & ((uint64_t{1} << packing) - 1);
            held -= packing;
            uint8_t address;
            if (p.colours.mode == 0) {
                // Colour values: three-tuples of green, red and blue bits.
                int levels[3] = {0, 0, 0}, got[3] = {0, 0, 0};
                for (int b = 0; b < packing; ++b) {
                    const int primary = b % 3;
                    levels[primary] =
                        levels[primary] * 2 + int((colour_bits >> (packing - 1 - b)) & 1);
                    ++got[primary];
                }
                auto primary = [&](int k) {
                    return got[k] ? uint8_t(levels[k] * 255 / ((1 << got[k]) - 1)) : uint8_t{0};
                };
                set_colour(p.colours, Rgb{primary(1), primary(0), primary(2)});
                address = p.colours.drawing;
            } else {
                address = uint8_t(packing >= 4 ? colour_bits >> (packing - 4)
                                               : colour_bits << (4 - packing));
            }
            p.colours.drawing = address;
            draw_point(p, at);
            at.x += dx;
            if (pel_inside(at)) continue;
            // Off the field's edge: the rest of this byte is dropped, and the
            // next row starts at the opposite edge.
            held = 0;
            at.x = row_start;
            if (pel_inside({at.x, at.y + dy})) at.y += dy;
            break;
        }
    }
    p.colours.drawing = saved_drawing;
    set_domain_pel(p, {saved_dx, saved_dy});
    move_point(p, field.origin);
}
