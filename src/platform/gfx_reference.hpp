#pragma once
// The drawing primitives in their plain form: the algorithms as described,
// every pixel set one at a time into four bit planes. The fast primitives of
// Screen must produce exactly these planes; tests and the fuzzer compare them.
#include "platform/gfx_geometry.hpp"
#include "platform/screen.hpp"

struct ReferenceScreen {
    Planes planes{};
    ClipRect clip{0, 0, screen_width - 1, screen_height - 1};
};

void reference_pixel(ReferenceScreen& r, int16_t x, int16_t y, int colour);
void reference_line(ReferenceScreen& r, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour);
void reference_box(ReferenceScreen& r, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int colour);
void reference_box_fill(ReferenceScreen& r, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                        int colour);
void reference_arc(ReferenceScreen& r, int16_t cx, int16_t cy, int16_t radius, int colour,
                   int16_t sx, int16_t sy, int16_t ex, int16_t ey);

// One primitive and its arguments (pixel x, y; line, box and fill x1, y1, x2,
// y2; arc cx, cy, r, sx, sy, ex, ey), for drawing it through both forms.
enum class PrimitiveKind : uint8_t { pixel, line, box, box_fill, arc };
constexpr int primitive_kinds = 5;
struct Primitive {
    PrimitiveKind kind = PrimitiveKind::pixel;
    std::array<int16_t, 7> at{};
    int colour = 0;
};

// Sets the same clip rectangle on both and draws p on both.
void set_clip_both(Screen& screen, ReferenceScreen& r, const ClipRect& clip);
void draw_both(Screen& screen, ReferenceScreen& r, const Primitive& p);
