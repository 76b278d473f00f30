// The costs of graphic mode's polling and of the plane-layout operations:
// a key and pointer poll on the headless window, moving the software
// pointer, saving and restoring a pop-up's area, and panning.
#include "app/app.hpp"
#include "platform/headless_window.hpp"
#include "platform/pointer.hpp"

#include <benchmark/benchmark.h>

#include <fcntl.h>

namespace {

struct PollApp {
    App app;
    PollApp() {
        app.platform.console.backend =
            make_stream_console(open("/dev/null", O_RDONLY), open("/dev/null", O_WRONLY));
        app.platform.window = make_headless_window(app.platform, {});
    }
};

void BM_PointerPoll(benchmark::State& state) {
    PollApp p;
    pointer_init(p.app.platform, 1);
    pointer_show(p.app.platform, 1);
    int16_t x = 0, y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(key_peek_live(p.app.platform));
        benchmark::DoNotOptimize(pointer_read(p.app.platform, x, y));
    }
}
BENCHMARK(BM_PointerPoll);

// Without a mouse driver the pointer is erased and drawn in the planes.
void BM_SoftPointerMove(benchmark::State& state) {
    PollApp p;
    p.app.platform.window.reset();
    pointer_init(p.app.platform, 0);
    pointer_show(p.app.platform, 1);
    int16_t x = 100;
    for (auto _ : state) {
        x = static_cast<int16_t>(x == 100 ? 101 : 100);
        pointer_move_to(p.app.platform, x, 200);
    }
}
BENCHMARK(BM_SoftPointerMove);

void BM_ScreenAreaSaveRestore(benchmark::State& state) {
    Screen screen;
    ScreenArea area{20, 5, 40, 12, {}};
    for (auto _ : state) {
        screen_area_save(screen, area);
        screen_area_restore(screen, area);
    }
}
BENCHMARK(BM_ScreenAreaSaveRestore);

void BM_ShiftPicture(benchmark::State& state) {
    Screen screen;
    int direction = 1;
    for (auto _ : state) {
        gfx_shift_picture(screen, direction);
        direction = direction % 4 + 1;
    }
}
BENCHMARK(BM_ShiftPicture);

} // namespace
