#pragma once
// The drawing primitives in their plain form: the algorithms as described,
// every pixel set one at a time into four bit planes, and the operations on
// plane bytes (saved areas, the software pointer, panning) byte by byte on
// those planes. The fast forms on Screen must produce exactly these planes;
// tests and the fuzzer compare them.
#include "platform/gfx_geometry.hpp"
#include "platform/screen.hpp"

struct ReferenceScreen {
    Planes planes{};
    ClipRect clip{0, 0, screen_width - 1, screen_height - 1};
    std::array<uint8_t, 16 * 3 * 3> pointer_saved{}; // planes 2, 1, 0 of each covered byte
};

void reference_pixel(ReferenceScreen& r, int16_t x, int16_t y, int colour);
void reference_line(ReferenceScreen& r, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour);
void reference_box(ReferenceScreen& r, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour);
void reference_box_fill(ReferenceScreen& r, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                        int colour);
void reference_arc(ReferenceScreen& r, int16_t cx, int16_t cy, int16_t radius, int colour,
                   int16_t sx, int16_t sy, int16_t ex, int16_t ey);
// The graphics part of a saved area's buffer (after its text cells), taken
// from the planes or put back into them.
std::vector<uint8_t> reference_area_save(const ReferenceScreen& r, const ScreenArea& area);
void reference_area_restore(ReferenceScreen& r, const ScreenArea& area,
                            const std::vector<uint8_t>& graphics);
void reference_pointer_draw(ReferenceScreen& r, const SoftPointer& pointer);
void reference_pointer_erase(ReferenceScreen& r, const SoftPointer& pointer);
void reference_shift(ReferenceScreen& r, int direction);

// One operation and its arguments: pixel x, y; line, box and fill x1, y1,
// x2, y2; arc cx, cy, r, sx, sy, ex, ey; area column, row, width, height;
// pointer x, y, hotspot x, y and mask seeds; shift direction.
enum class PrimitiveKind : uint8_t { pixel, line, box, box_fill, arc, area, pointer, shift };
constexpr int primitive_kinds = 8;
struct Primitive {
    PrimitiveKind kind = PrimitiveKind::pixel;
    std::array<int16_t, 7> at{};
    int colour = 0;
};

// Sets the same clip rectangle on both.
void set_clip_both(Screen& screen, ReferenceScreen& r, const ClipRect& clip);

// Carries out p on both: an area is saved, filled and restored, the pointer
// drawn (or erased when it is drawn). False when a saved area's graphics
// differ; the planes are for the caller to compare.
bool draw_both(Screen& screen, ReferenceScreen& r, const Primitive& p);
