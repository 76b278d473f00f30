// Speed of the drawing primitives and of composing the picture.
#include "platform/screen.hpp"
#include "platform/text_layer.hpp"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

struct Segment {
    int16_t x1, y1, x2, y2;
};

// Lines with both ends somewhat beyond the screen, so clipping is exercised.
std::vector<Segment> random_segments(size_t n) {
    // A fixed seed repeats the same segments on each run. The ranges reach about 200 pixels past
    // each edge of the 640 by 400 screen: 840 is 201 beyond column 639, and 600 is 201 beyond row
    // 399.
    std::mt19937 rng(1);
    std::uniform_int_distribution<int> x(-200, 840), y(-200, 600);
    std::vector<Segment> out(n);
    for (auto& s : out)
        s = {static_cast<int16_t>(x(rng)), static_cast<int16_t>(y(rng)),
             static_cast<int16_t>(x(rng)), static_cast<int16_t>(y(rng))};
    return out;
}

void BM_gfx_line(benchmark::State& state) {
    Screen screen;
    // Built before the loop so that random number generation is not timed; the index then cycles
    // through the 4,096 segments.
    const auto segments = random_segments(4096);
    size_t i = 0;
    for (auto _ : state) {
        const Segment& s = segments[i++ % segments.size()];
        // i has already been incremented here, so the first segment is drawn in colour 1 and the
        // sixteenth in colour 0.
        gfx_line(screen, s.x1, s.y1, s.x2, s.y2, static_cast<int>(i & 15));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_gfx_line);

void BM_gfx_arc(benchmark::State& state) {
    Screen screen;
    const auto r = static_cast<int16_t>(state.range(0));
    for (auto _ : state) gfx_arc(screen, 320, 200, r, 7, 500, 100, 500, 150); // almost whole
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_gfx_arc)->Arg(20)->Arg(190);

void BM_gfx_box_fill(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) gfx_box_fill(screen, 64, 0, 575, 399, 3); // the drawing area
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_gfx_box_fill);

void BM_compose_rgb(benchmark::State& state) {
    Screen screen;
    gfx_display(screen, true);
    // The lines cross the full width, starting on rows 0 to 398 and ending on rows 399 down to
    // 200, so the picture under the text is not blank.
    for (int i = 0; i < 200; ++i)
        gfx_line(screen, 0, static_cast<int16_t>(i * 2), 639, static_cast<int16_t>(399 - i),
                 i & 15);
    // The cursor sequence puts each string at the start of its own row, filling all 25.
    for (int row = 1; row <= 25; ++row)
        text_write(screen,
                   "\x1b[" + std::to_string(row) + ";1H\x1b[36mPoints: 12 \x82\xa0\x82\xa2 L:Line");
    // Kept outside the loop so that its storage can be reused from one iteration to the next
    // instead of being allocated each time.
    std::vector<uint8_t> rgb;
    for (auto _ : state) {
        compose_rgb(screen, ComposeView::as_shown, rgb);
        benchmark::DoNotOptimize(rgb.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_compose_rgb);

} // namespace
