/*
 * Draws pixels, lines, boxes, fills and arcs into four bit planes, and does area saves, pointer
 * drawing and panning on the bytes of those planes. The pixel primitives clip first and then end
 * in set_pixel, which drops what lies off the screen; the byte operations ignore the clip
 * rectangle and check the bounds themselves. Line clipping and arc stepping come from the shared
 * geometry header, so a change there moves both forms at once. draw_both sends one Primitive to a
 * Screen and to a ReferenceScreen; the two stay comparable only if both start alike and receive
 * the same operations in the same order.
 */
#include "platform/gfx_reference.hpp"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

// One pixel of the screen into the four planes; off the screen nothing.
void set_pixel(ReferenceScreen& r, int x, int y, int colour) {
    if (x < 0 || x >= screen_width || y < 0 || y >= screen_height) return;
    size_t at = static_cast<size_t>(y * plane_bytes_per_row + x / 8);
    // The leftmost pixel of a byte is its top bit: x = 10 lies in byte 1 of the row with bit 0x80
    // >> 2 = 0x20.
    auto bit = static_cast<uint8_t>(0x80 >> (x % 8));
    // Plane k takes bit k of the colour, and a 0 bit must clear what was there. Colour bits above
    // the fourth have no effect, as with the mask of 15 in the fast forms.
    for (int k = 0; k < 4; ++k) {
        uint8_t& byte = r.planes[k][at];
        byte = (colour >> k & 1) ? static_cast<uint8_t>(byte | bit)
                                 : static_cast<uint8_t>(byte & ~bit);
    }
}

// All four edges are inclusive, so an inverted rectangle contains no point.
bool in_clip(const ClipRect& c, int x, int y) {
    return x >= c.xmin && x <= c.xmax && y >= c.ymin && y <= c.ymax;
}

// Steps from a to b (a.x <= b.x) with a 16-bit accumulator starting at half.
void rasterise(ReferenceScreen& r, LineEnd a, LineEnd b, int colour) {
    const int32_t w = b.x - a.x, h = std::abs(b.y - a.y);
    const int32_t y_step = b.y < a.y ? -1 : 1;
    uint32_t accumulator = 0x8000;
    int32_t x = a.x, y = a.y;
    // Equal extents include the single point (w = h = 0), which must not reach the divisions
    // below; past this test the divisor is the larger extent and so at least 1.
    if (w == h) {
        for (int32_t i = 0; i <= w; ++i) set_pixel(r, x + i, y + i * y_step, colour);
    } else if (w > h) {
        // The shift is done in 64 bits because an extent can need 16 bits of its own. As h < w,
        // the slope stays below 0x10000 and one step carries at most once.
        const auto slope = static_cast<uint32_t>((int64_t{h} << 16) / w);
        set_pixel(r, x, y, colour);
        for (int32_t i = 0; i < w; ++i) {
            ++x;
            accumulator += slope;
            // A carry out of 16 bits moves one row. With w = 4 and h = 1 the slope is 0x4000: the
            // accumulator goes 0x8000, 0xC000, 0x10000, so the row changes at the third pixel.
            if (accumulator > 0xFFFF) accumulator &= 0xFFFF, y += y_step;
            set_pixel(r, x, y, colour);
        }
    } else {
        const auto slope = static_cast<uint32_t>((int64_t{w} << 16) / h);
        // Here the pixel is set before the step, so h + 1 passes cover both ends and the move
        // after the last pixel is not drawn.
        for (int32_t i = 0; i <= h; ++i) {
            set_pixel(r, x, y, colour);
            y += y_step;
            accumulator += slope;
            if (accumulator > 0xFFFF) accumulator &= 0xFFFF, ++x;
        }
    }
}

struct ReferenceArc {
    int cx, cy, radius;
    // These need not lie on the circle: they only choose an octant and a limit on the progress
    // within it.
    ArcPoint start, end;
};

// Both limits are inclusive. Each comparison means something only when that end lies in octant k,
// which is why keep decides which of them counts.
bool kept(const ReferenceArc& arc, int k, ArcPoint q, Keep keep) {
    const bool after_start = arc_progress(k, q) >= arc_progress(k, arc.start);
    const bool before_end = arc_progress(k, q) <= arc_progress(k, arc.end);
    switch (keep) {
    case Keep::all: return true;
    case Keep::from_start: return after_start;
    case Keep::to_end: return before_end;
    default: return after_start && before_end;
    }
}

void plot_octant(ReferenceScreen& r, const ReferenceArc& arc, int k, Keep keep, int colour) {
    // A radius of 0 or less still yields one step, (0, radius), so each octant visited offers one
    // point.
    for_each_midpoint_step(arc.radius, [&](int x, int y) {
        ArcPoint q = octant_point(k, arc.cx, arc.cy, x, y);
        if (kept(arc, k, q, keep) && in_clip(r.clip, q.x, q.y)) set_pixel(r, q.x, q.y, colour);
    });
}

} // namespace

void reference_pixel(ReferenceScreen& r, int16_t x, int16_t y, int colour) {
    if (in_clip(r.clip, x, y)) set_pixel(r, x, y, colour);
}

void reference_line(ReferenceScreen& r, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                    int colour) {
    if (y1 == y2) {
        int32_t left = x1, right = x2;
        if (!clip_horizontal(r.clip, left, right, y1)) return;
        for (int32_t x = left; x <= right; ++x) set_pixel(r, x, y1, colour);
        return;
    }
    // The ends are swapped only after clipping: clip_line moves b against the already moved a and
    // its divisions truncate, so another order could give other pixels. rasterise then needs a.x
    // <= b.x.
    LineEnd a{x1, y1}, b{x2, y2};
    if (!clip_line(r.clip, a, b)) return;
    if (a.x > b.x) std::swap(a, b);
    rasterise(r, a, b, colour);
}

void reference_box(ReferenceScreen& r, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour) {
    reference_line(r, x1, y1, x2, y1, colour);
    reference_line(r, x1, y2, x2, y2, colour);
    reference_line(r, x1, y1, x1, y2, colour);
    reference_line(r, x2, y1, x2, y2, colour);
}

void reference_box_fill(ReferenceScreen& r, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                        int colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Where nothing is left after clipping, left > right or top > bottom and the loops do not run.
    const int32_t left = std::max<int32_t>(x1, r.clip.xmin),
                  right = std::min<int32_t>(x2, r.clip.xmax);
    const int32_t top = std::max<int32_t>(y1, r.clip.ymin),
                  bottom = std::min<int32_t>(y2, r.clip.ymax);
    for (int32_t y = top; y <= bottom; ++y)
        for (int32_t x = left; x <= right; ++x) set_pixel(r, x, y, colour);
}

void reference_arc(ReferenceScreen& r, int16_t cx, int16_t cy, int16_t radius, int colour,
                   int16_t sx, int16_t sy, int16_t ex, int16_t ey) {
    const ReferenceArc arc{cx, cy, radius, {sx, sy}, {ex, ey}};
    // If both ends share an octant and the end is not past the start, that octant is plotted
    // twice, once from the start and once up to the end, with the other seven between; equal ends
    // therefore give the full circle.
    for_each_arc_octant(cx, cy, arc.start, arc.end,
                        [&](int k, Keep keep) { plot_octant(r, arc, k, keep, colour); });
}

std::vector<uint8_t> reference_area_save(const ReferenceScreen& r, const ScreenArea& area) {
    std::vector<uint8_t> out;
    const int first = area.row == 0 ? 0 : area.row * 16 - 1;
    for (int y = first; y < first + area.height * 16 + 1; ++y)
        for (const auto& plane : r.planes)
            for (int column = area.column; column < area.column + area.width; ++column) {
                const bool on =
                    y >= 0 && y < screen_height && column >= 0 && column < plane_bytes_per_row;
                // Bytes off the screen are stored as 0 rather than left out, so a byte's index
                // depends only on the area's shape.
                out.push_back(on ? plane[static_cast<size_t>(y * plane_bytes_per_row + column)]
                                 : 0);
            }
    return out;
}

// The area must have the shape it was saved with: at advances over off-screen bytes too, keeping
// step with the order of lines, planes and columns in reference_area_save.
void reference_area_restore(ReferenceScreen& r, const ScreenArea& area,
                            const std::vector<uint8_t>& graphics) {
    size_t at = 0;
    const int first = area.row == 0 ? 0 : area.row * 16 - 1;
    for (int y = first; y < first + area.height * 16 + 1; ++y)
        for (auto& plane : r.planes)
            for (int column = area.column; column < area.column + area.width; ++column, ++at)
                if (y >= 0 && y < screen_height && column >= 0 && column < plane_bytes_per_row)
                    plane[static_cast<size_t>(y * plane_bytes_per_row + column)] = graphics[at];
}

namespace {

// Every byte the pointer covers: fn(plane offset, and byte, xor byte, saved index).
template <typename Fn>
void each_pointer_byte(const SoftPointer& p, Fn fn) {
    // The position is that of the hotspot, so the image's top left corner may be off the screen,
    // with negative coordinates.
    const int left = p.x - p.hotspot_x, top = p.y - p.hotspot_y;
    for (int row = 0; row < 16; ++row) {
        const int y = top + row;
        // Sixteen pixels that start inside a byte reach into a third one. With left = 13 the bytes
        // start at pixels 8, 16 and 24.
        for (int b = 0; b < 3; ++b) {
            // The byte column holding pixel left + 8 b - (left mod 8).
            const int first_x = left - (left % 8 + 8) % 8 + 8 * b;
            const int column = first_x >= 0 ? first_x / 8 : -1;
            // first_x is a multiple of 8, so a byte is either wholly on the screen or wholly off
            // it. Skipped bytes leave their saved slots unused.
            if (y < 0 || y >= screen_height || first_x < 0 || column >= plane_bytes_per_row)
                continue;
            uint8_t keep = 0, flip = 0;
            for (int i = 0; i < 8; ++i) {
                const int image_x = first_x + i - left; // pixel of the 16-pixel row
                const bool in_image = image_x >= 0 && image_x < 16;
                // Pixels outside the image get an and bit of 1 and an xor bit of 0, which leaves
                // them as they are.
                const bool and_bit = !in_image || (p.and_mask[row] >> (15 - image_x) & 1);
                const bool xor_bit = in_image && (p.xor_mask[row] >> (15 - image_x) & 1);
                keep = static_cast<uint8_t>(keep | and_bit << (7 - i));
                flip = static_cast<uint8_t>(flip | xor_bit << (7 - i));
            }
            // Three slots per byte, one for each plane drawn: the last index is (15 * 3 + 2) * 3 +
            // 2 = 143, the end of pointer_saved.
            fn(static_cast<size_t>(y * plane_bytes_per_row + column), keep, flip,
               static_cast<size_t>((row * 3 + b) * 3));
        }
    }
}

} // namespace

void reference_pointer_draw(ReferenceScreen& r, const SoftPointer& pointer) {
    each_pointer_byte(pointer, [&](size_t at, uint8_t keep, uint8_t flip, size_t saved) {
        for (int k = 0; k < 3; ++k) {
            // Planes 2, 1 and 0 are saved and changed in that order; plane 3 is left alone. The
            // old byte must be stored before it is overwritten.
            uint8_t& byte = r.planes[static_cast<size_t>(2 - k)][at];
            r.pointer_saved[saved + static_cast<size_t>(k)] = byte;
            byte = static_cast<uint8_t>((byte & keep) ^ flip);
        }
    });
}

// The covered bytes are worked out again from the pointer, so its position and hotspot must still
// be those of the draw; the masks do not matter here.
void reference_pointer_erase(ReferenceScreen& r, const SoftPointer& pointer) {
    each_pointer_byte(pointer, [&](size_t at, uint8_t, uint8_t, size_t saved) {
        for (int k = 0; k < 3; ++k)
            r.planes[static_cast<size_t>(2 - k)][at] =
                r.pointer_saved[saved + static_cast<size_t>(k)];
    });
}

void reference_shift(ReferenceScreen& r, int direction) {
    // Bytes 8-71 of a row are the drawing area; rows or bytes move by 64
    // pixels, copied in the order that never overwrites what is yet to move.
    for (auto& plane : r.planes) {
        auto byte = [&](int y, int column) -> uint8_t& {
            return plane[static_cast<size_t>(y * plane_bytes_per_row + column)];
        };
        for (int y = 0; y < screen_height; ++y) {
            for (int c = 8; c < 72; ++c) {
                // Direction 1 moves rows down, from the bottom up; direction 2 moves them up, from
                // the top down. The 64 rows left behind keep their old bytes.
                if (direction == 1 && y < 336) byte(399 - y, c) = byte(335 - y, c);
                if (direction == 2 && y < 336) byte(y, c) = byte(y + 64, c);
            }
            for (int c = 8; c < 64; ++c) {
                if (direction == 3) byte(y, 79 - c) = byte(y, 71 - c);
                // Any direction other than 1, 2 or 3 moves left, including the 0 and 4 to 7 that
                // draw_both can pass.
                if (direction < 1 || direction > 3) byte(y, c) = byte(y, c + 8);
            }
        }
    }
}

void set_clip_both(Screen& screen, ReferenceScreen& r, const ClipRect& clip) {
    gfx_set_clip(screen, static_cast<int16_t>(clip.xmin), static_cast<int16_t>(clip.ymin),
                 static_cast<int16_t>(clip.xmax), static_cast<int16_t>(clip.ymax));
    // The reference keeps the 32-bit values while the screen is given them cast to 16 bits, so the
    // bounds must fit 16 bits for both to get the same numbers.
    r.clip = clip;
}

namespace {

// Saves the area on both, fills it, and restores it; false when the saved
// graphics differ.
bool area_both(Screen& screen, ReferenceScreen& r, const Primitive& p) {
    ScreenArea area{p.at[0], p.at[1], p.at[2], p.at[3], {}};
    if (area.width <= 0 || area.height <= 0) return true;
    screen_area_save(screen, area);
    const std::vector<uint8_t> graphics = reference_area_save(r, area);
    // The buffer starts with the text cells, four bytes for each; the graphics compared below
    // follow them. The comparison also fails when the lengths differ.
    const auto text_bytes = static_cast<long>(area.width * area.height * 4);
    // Bytes off the screen stay 0 in both.
    if (!std::equal(area.buffer.begin() + text_bytes, area.buffer.end(), graphics.begin(),
                    graphics.end()))
        return false;
    const auto x0 = static_cast<int16_t>(area.column * 8);
    const auto y0 = static_cast<int16_t>(area.row * 16 - 1);
    // The fill's bounds are inclusive, so it reaches one pixel column past the saved bytes: column
    // 2 with width 3 saves pixels 16 to 39 and fills 16 to 40. Where the clip rectangle lets that
    // column through, it stays filled after the restore.
    const auto x1 = static_cast<int16_t>(x0 + area.width * 8);
    const auto y1 = static_cast<int16_t>(y0 + area.height * 16);
    gfx_box_fill(screen, x0, y0, x1, y1, p.colour);
    reference_box_fill(r, x0, y0, x1, y1, p.colour);
    screen_area_restore(screen, area);
    reference_area_restore(r, area, graphics);
    return true;
}

void pointer_both(Screen& screen, ReferenceScreen& r, const Primitive& p) {
    SoftPointer& pointer = screen.pointer;
    // While the pointer is drawn, the arguments in p are ignored. Both forms read the one pointer
    // in screen, so soft_pointer_erase must leave its position in place for the reference erase
    // that follows.
    if (pointer.drawn) {
        soft_pointer_erase(screen);
        reference_pointer_erase(r, pointer);
        return;
    }
    pointer.x = p.at[0];
    pointer.y = p.at[1];
    // The mask keeps the hotspot within the 16-pixel image, for negative arguments too: -1 becomes
    // 15.
    pointer.hotspot_x = static_cast<int16_t>(p.at[2] & 15);
    pointer.hotspot_y = static_cast<int16_t>(p.at[3] & 15);
    for (size_t row = 0; row < 16; ++row) {
        pointer.and_mask[row] = std::rotl(static_cast<uint16_t>(p.at[4]), static_cast<int>(row));
        // std::rotl takes the count modulo 16, so row 6 turns the seed by 18, that is by 2.
        pointer.xor_mask[row] =
            std::rotl(static_cast<uint16_t>(p.at[5]), static_cast<int>(row) * 3);
    }
    soft_pointer_draw(screen);
    reference_pointer_draw(r, pointer);
}

} // namespace

bool draw_both(Screen& screen, ReferenceScreen& r, const Primitive& p) {
    const auto& a = p.at;
    switch (p.kind) {
    case PrimitiveKind::pixel:
        gfx_pixel(screen, a[0], a[1], p.colour);
        reference_pixel(r, a[0], a[1], p.colour);
        break;
    case PrimitiveKind::line:
        gfx_line(screen, a[0], a[1], a[2], a[3], p.colour);
        reference_line(r, a[0], a[1], a[2], a[3], p.colour);
        break;
    case PrimitiveKind::box:
        gfx_box(screen, a[0], a[1], a[2], a[3], p.colour);
        reference_box(r, a[0], a[1], a[2], a[3], p.colour);
        break;
    case PrimitiveKind::box_fill:
        gfx_box_fill(screen, a[0], a[1], a[2], a[3], p.colour);
        reference_box_fill(r, a[0], a[1], a[2], a[3], p.colour);
        break;
    case PrimitiveKind::arc:
        gfx_arc(screen, a[0], a[1], a[2], p.colour, a[3], a[4], a[5], a[6]);
        reference_arc(r, a[0], a[1], a[2], p.colour, a[3], a[4], a[5], a[6]);
        break;
    // Only this kind can report a difference by itself; the others return true whatever the planes
    // hold.
    case PrimitiveKind::area: return area_both(screen, r, p);
    case PrimitiveKind::pointer: pointer_both(screen, r, p); break;
    case PrimitiveKind::shift:
        gfx_shift_picture(screen, a[0] & 7);
        reference_shift(r, a[0] & 7);
        break;
    }
    return true;
}
