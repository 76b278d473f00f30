// What a present of the real window costs: after the pointer alone moved,
// after a band of rows changed, and after a palette change (every row). It
// needs a display (run_benchmarks.sh gives it a private Xvfb); SDL's dummy
// driver stands in without one.
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "platform/sdl_window.hpp"
#include "platform/text_layer.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

namespace {

// A window showing a busy picture with the panel's text over it.
struct Shown {
    Platform platform;
    Shown() {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
            setenv("SDL_VIDEODRIVER", "dummy", 0);
        platform.window = make_sdl_window(platform);
        Screen& s = platform.screen;
        gfx_init(s);
        gfx_display(s, true);
        std::mt19937 rng(1);
        std::uniform_int_distribution<int> x(0, 639), y(0, 399);
        for (int i = 0; i < 2000; ++i)
            gfx_line(s, static_cast<int16_t>(x(rng)), static_cast<int16_t>(y(rng)),
                     static_cast<int16_t>(x(rng)), static_cast<int16_t>(y(rng)), i % 15 + 1);
        text_write(s, "\x1b[>5h\x1b[1;1H\x1b[7m LINE  x 320 y 200 \x1b[m");
        if (!platform.window) return;
        pointer_init(platform, 1);
        pointer_show(platform, 1);
        platform.window->present();
    }
};

Shown& shown() {
    static Shown window;
    return window;
}

bool open(benchmark::State& state) {
    if (shown().platform.window) return true;
    state.SkipWithError("no window could be opened");
    return false;
}

void BM_PresentPointerOnly(benchmark::State& state) {
    if (!open(state)) return;
    Platform& p = shown().platform;
    int16_t x = 300;
    for (auto _ : state) {
        x = static_cast<int16_t>(x == 300 ? 301 : 300);
        pointer_move_to(p, x, 250);
        p.window->present();
    }
}
BENCHMARK(BM_PresentPointerOnly)->Unit(benchmark::kMicrosecond);

// A band of 16 rows, as a rubber-band line or a panel line changes.
void BM_PresentChangedRows(benchmark::State& state) {
    if (!open(state)) return;
    Platform& p = shown().platform;
    int colour = 1;
    for (auto _ : state) {
        colour = colour % 15 + 1;
        gfx_box_fill(p.screen, 64, 200, 575, 215, colour);
        p.window->present();
    }
}
BENCHMARK(BM_PresentChangedRows)->Unit(benchmark::kMicrosecond);

void BM_PresentAll(benchmark::State& state) {
    if (!open(state)) return;
    Platform& p = shown().platform;
    int16_t level = 0;
    for (auto _ : state) {
        level = static_cast<int16_t>(level == 15 ? 0 : 15);
        palette_set(p.screen, 1, level, 0, 15);
        p.window->present();
    }
}
BENCHMARK(BM_PresentAll)->Unit(benchmark::kMicrosecond);

} // namespace
