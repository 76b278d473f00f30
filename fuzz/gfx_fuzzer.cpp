// Random primitives (pixels, lines, boxes, fills, arcs) in random colours
// under a random clip rectangle, and saved areas, software pointers and pans,
// carried out by the fast forms and by the plain ones on four planes: the
// planes must come out identical.
#include "platform/gfx_reference.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

namespace {

// Coordinates mostly around the screen, sometimes anywhere in 16 bits.
int16_t coordinate(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) return in.ConsumeIntegral<int16_t>();
    return in.ConsumeIntegralInRange<int16_t>(-700, 1300);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    static Screen screen;
    static ReferenceScreen reference;
    screen.pixels.fill(0);
    screen.pointer.drawn = false;
    reference.planes = {};
    ClipRect clip{};
    for (int32_t* edge : {&clip.xmin, &clip.ymin, &clip.xmax, &clip.ymax})
        *edge = in.ConsumeIntegralInRange<int16_t>(-100, 740);
    set_clip_both(screen, reference, clip);
    for (int n = 0; n < 64 && in.remaining_bytes() > 0; ++n) {
        Primitive p;
        p.kind = static_cast<PrimitiveKind>(in.ConsumeIntegralInRange(0, primitive_kinds - 1));
        p.colour = in.ConsumeIntegralInRange(0, 15);
        for (int16_t& a : p.at) a = coordinate(in);
        // Radii of the whole 16-bit range cost time, not coverage.
        if (p.kind == PrimitiveKind::arc) p.at[2] = static_cast<int16_t>(p.at[2] % 1024);
        if (p.kind == PrimitiveKind::line && p.at[4] % 4 == 0) p.at[2] = p.at[0]; // vertical
        if (p.kind == PrimitiveKind::area)
            for (int16_t& a : p.at) a = static_cast<int16_t>(a % 100);
        if (!draw_both(screen, reference, p)) std::abort();
    }
    if (screen_planes(screen) != reference.planes) std::abort();
    return 0;
}
