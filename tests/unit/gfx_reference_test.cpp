// The fast primitives against their plain per-pixel forms: random figures of
// every kind and colour, clipped and unclipped, and random saved areas,
// pointers and pans, must give identical planes.
#include "platform/gfx_reference.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>

namespace {

struct ClipCase {
    const char* name;
    ClipRect clip;
};

const ClipCase clip_cases[] = {
    {"whole_screen", {0, 0, 639, 399}},
    {"drawing_area", {64, 0, 575, 399}},
    {"small", {200, 150, 260, 190}},
    {"one_pixel", {100, 100, 100, 100}},
    {"beyond_the_screen", {-50, -40, 700, 450}},
    {"empty", {300, 200, 299, 199}},
    {"inverted_beyond_the_screen", {12, 397, 550, -99}},
};

void PrintTo(const ClipCase& c, std::ostream* out) {
    *out << c.name;
}

class GfxReferenceTest : public ::testing::TestWithParam<ClipCase> {};

Primitive random_primitive(std::mt19937& rng, int n) {
    // Mostly near the screen, now and then anywhere in 16 bits.
    std::uniform_int_distribution<int> near_x(-300, 940), near_y(-300, 700), any(-32768, 32767),
        radius(0, 400), chance(0, 49);
    Primitive p;
    p.kind = static_cast<PrimitiveKind>(n % primitive_kinds);
    p.colour = n / primitive_kinds % 16;
    const bool far = chance(rng) == 0;
    for (size_t i = 0; i < p.at.size(); ++i)
        p.at[i] = static_cast<int16_t>(far ? any(rng) : i % 2 ? near_y(rng) : near_x(rng));
    if (p.kind == PrimitiveKind::arc && !far) p.at[2] = static_cast<int16_t>(radius(rng));
    // Vertical and horizontal lines have paths of their own.
    if (p.kind == PrimitiveKind::line && chance(rng) < 10) p.at[2] = p.at[0];
    if (p.kind == PrimitiveKind::line && chance(rng) < 5) p.at[3] = p.at[1];
    if (p.kind == PrimitiveKind::area) {
        // Text cells, now and then partly off the screen.
        std::uniform_int_distribution<int> column(-5, 85), row(-3, 27), width(0, 20), height(0, 8);
        p.at = {static_cast<int16_t>(column(rng)), static_cast<int16_t>(row(rng)),
                static_cast<int16_t>(width(rng)), static_cast<int16_t>(height(rng))};
    }
    return p;
}

TEST_P(GfxReferenceTest, RandomPrimitivesGiveTheSamePlanes) {
    Screen screen;
    ReferenceScreen reference;
    set_clip_both(screen, reference, GetParam().clip);
    std::mt19937 rng(7);
    for (int n = 0; n < 6000; ++n) {
        const Primitive p = random_primitive(rng, n);
        ASSERT_TRUE(draw_both(screen, reference, p)) << "saved area of primitive " << n;
        if (n % 250 != 0 && n != 5999) continue;
        ASSERT_EQ(screen_planes(screen), reference.planes)
            << "after primitive " << n << " of kind " << static_cast<int>(p.kind);
    }
}

// A direction point in the middle of octant k (or at fraction f of it), seen
// from (cx, cy); octants run counterclockwise on the screen, y downwards.
ArcPoint direction(int cx, int cy, int k, double f = 0.5) {
    const double angle = (k + f) * std::numbers::pi / 4;
    return {cx + static_cast<int>(std::lround(100 * std::cos(angle))),
            cy - static_cast<int>(std::lround(100 * std::sin(angle)))};
}

TEST_P(GfxReferenceTest, ArcsOfEveryOctantPairGiveTheSamePlanes) {
    struct Circle {
        int cx, cy, r;
    } const circles[] = {{320, 200, 30}, {320, 200, 190}, {40, 380, 250}, {630, 10, 90}};
    for (const Circle& c : circles)
        for (int s = 0; s < 8; ++s)
            for (int e = 0; e < 8; ++e)
                for (double f : {0.25, 0.75}) { // same octant: end after, then before the start
                    const ArcPoint from = direction(c.cx, c.cy, s, f);
                    const ArcPoint to = direction(c.cx, c.cy, e, 1 - f);
                    ASSERT_EQ(arc_octant(c.cx, c.cy, from.x, from.y), s);
                    ASSERT_EQ(arc_octant(c.cx, c.cy, to.x, to.y), e);
                    Screen screen;
                    ReferenceScreen reference;
                    set_clip_both(screen, reference, GetParam().clip);
                    Primitive p{PrimitiveKind::arc,
                                {static_cast<int16_t>(c.cx), static_cast<int16_t>(c.cy),
                                 static_cast<int16_t>(c.r), static_cast<int16_t>(from.x),
                                 static_cast<int16_t>(from.y), static_cast<int16_t>(to.x),
                                 static_cast<int16_t>(to.y)},
                                (s * 8 + e) % 15 + 1};
                    ASSERT_TRUE(draw_both(screen, reference, p));
                    ASSERT_EQ(screen_planes(screen), reference.planes)
                        << "octants " << s << " to " << e << ", radius " << c.r;
                }
}

INSTANTIATE_TEST_SUITE_P(Clips, GfxReferenceTest, ::testing::ValuesIn(clip_cases),
                         [](const ::testing::TestParamInfo<ClipCase>& clip_case) {
                             return std::string(clip_case.param.name);
                         });

} // namespace
