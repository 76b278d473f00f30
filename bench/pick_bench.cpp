// Pick mode, stepping and zooming on the headless screen. On a 32,767-line
// picture: a pick from the middle that wraps round to a figure near the
// start; one that finds nothing, which searches the whole range and then
// draws the lines it passed as lying before the current line; a Ctrl-X
// step. On a 1,000-line picture: zooming in (its redraw).
#include "app/app.hpp"
#include "graphic/modes/editing.hpp"
#include "graphic/modes/pick_mode.hpp"
#include "graphic/modes/stepping.hpp"
#include "graphic/modes/view_keys.hpp"
#include "picture_generator.hpp"
#include "platform/headless_window.hpp"
#include "platform/pointer.hpp"
#include "platform/window_console.hpp"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct PickBench {
    BenchApp bench;
    App& app = bench.app;
    std::unique_ptr<WindowConsoleScope> console;

    explicit PickBench(int lines) : bench(lines) {
        std::vector<std::string> errors;
        app.platform.window = make_headless_window(app.platform, parse_events("", errors));
        console = std::make_unique<WindowConsoleScope>(app.platform);
        pointer_init(app.platform, 1);
        app.buffer.current_line = static_cast<int16_t>(lines / 2);
    }
};

// The picked vertex lies far off the unit square, where no generated point
// is; line 0: nowhere.
void pick_from_the_middle(benchmark::State& state, int16_t vertex_line) {
    PickBench b(32767);
    GraphicModel& g = b.app.graphic;
    TextBuffer& tb = b.app.buffer;
    tb.current_line = vertex_line;
    if (vertex_line > 0) replace_current_line(tb, "SLINER (-1000,-1000) (2,0)\n");
    b.bench.editing(b.app.modes.pick);
    g.cursor = {-1000 * 32, -1000 * 32};
    for (auto _ : state) {
        g.pending.point_count = 0;
        tb.current_line = 16000;
        pick_at(b.bench.graphic, PickSearch::at_cursor);
    }
    state.counters["picked_line"] = figure_picked(b.bench.graphic) ? g.hit.start_line : 0;
}

void BM_PickWrapsRoundTheRange32767(benchmark::State& state) {
    pick_from_the_middle(state, 10);
}
void BM_PickFindsNothing32767(benchmark::State& state) {
    pick_from_the_middle(state, 0);
}

void BM_StepForward32767(benchmark::State& state) {
    PickBench b(32767);
    int16_t line = 16000;
    for (auto _ : state) {
        b.app.buffer.current_line = line;
        step_forward(b.bench.graphic);
        line = b.app.buffer.current_line < 32000 ? b.app.buffer.current_line : 16000;
    }
}

void BM_ZoomIn1000(benchmark::State& state) {
    PickBench b(1000);
    View& v = b.app.graphic.view;
    for (auto _ : state) {
        state.PauseTiming();
        v.zoom = 1;
        v.origin_x = 64;
        v.origin_y = 399;
        state.ResumeTiming();
        zoom_in(b.bench.graphic);
    }
}

} // namespace

BENCHMARK(BM_PickWrapsRoundTheRange32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PickFindsNothing32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepForward32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZoomIn1000)->Unit(benchmark::kMillisecond);
