// Graphic mode on the headless screen over a 1,000-line picture: the cost of
// one event (a click that adds a point, a tool key that finishes a figure, a
// pointer move to a new grid point) and of redrawing the picture.
#include "app/app.hpp"
#include "core/keys.hpp"
#include "graphic/modes/editing.hpp"
#include "graphic/modes/tracking.hpp"
#include "graphic/view/redraw.hpp"
#include "picture_generator.hpp"
#include "platform/headless_window.hpp"
#include "platform/pointer.hpp"
#include "platform/window_console.hpp"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

// A picture in graphic mode, new lines going after its last line; the
// window takes the given events.
struct GraphicBench {
    BenchApp bench;
    App& app = bench.app;
    GraphicSession& s = bench.graphic;
    std::unique_ptr<WindowConsoleScope> console;

    GraphicBench(int lines, const std::string& events) : bench(lines) {
        std::vector<std::string> errors;
        app.platform.window = make_headless_window(app.platform, parse_events(events, errors));
        console = std::make_unique<WindowConsoleScope>(app.platform);
        pointer_init(app.platform, 1);
        pointer_show(app.platform, 1);
        app.buffer.current_line = app.buffer.last_line;
    }
};

// Grid points in the drawing area along a path that never runs straight,
// so no point merges with the ones before it.
struct Path {
    int i = 0;
    void next(int16_t& x, int16_t& y) {
        ++i;
        x = static_cast<int16_t>(80 + (i * 37) % 480);
        y = static_cast<int16_t>(20 + (i * i * 13) % 360);
    }
};

// Two points pending on the grid, the next two of the path: a line for the
// tool key to finish.
void pend_two_points(GraphicModel& editor, Path& path) {
    for (int k = 0; k < 2; ++k) {
        int16_t x = 0, y = 0;
        path.next(x, y);
        editor.pending.points[k] = {static_cast<int16_t>((x - 64) * 16 & -32),
                                    static_cast<int16_t>((399 - y) * 16 & -32)};
    }
    editor.pending.point_count = editor.pending.insert_index = 2;
}

void BM_ClickAddsAPoint(benchmark::State& state) {
    GraphicBench g(1000, "");
    GraphicModel& editor = g.app.graphic;
    Path path;
    for (auto _ : state) {
        if (editor.pending.point_count >= 500) {
            state.PauseTiming();
            editor.pending.point_count = editor.pending.insert_index = 0;
            state.ResumeTiming();
        }
        int16_t x = 0, y = 0;
        path.next(x, y);
        pointer_move_to(g.app.platform, x, y);
        cursor_set(g.s, static_cast<int16_t>((x - 64) * 16), static_cast<int16_t>((399 - y) * 16));
        graphic_dispatch(g.s, {key_return, pointer_at(g.app.ui)});
    }
}

void BM_ToolKeyFinishesALine(benchmark::State& state) {
    GraphicBench g(1000, "");
    GraphicModel& editor = g.app.graphic;
    Path path;
    for (auto _ : state) {
        state.PauseTiming();
        pend_two_points(editor, path);
        state.ResumeTiming();
        graphic_dispatch(g.s, {'L', {}});
    }
    state.counters["lines"] = g.app.buffer.last_line;
}

// Each turn: one move to a new grid point, taken by the pointer tracking,
// then the key that ends the wait.
void BM_PointerMoveToANewGridPoint(benchmark::State& state) {
    constexpr int moves = 50000;
    std::string events;
    Path path;
    for (int i = 0; i < moves; ++i) {
        int16_t x = 0, y = 0;
        path.next(x, y);
        events += "move " + std::to_string(x) + " " + std::to_string(y) + "\nidle 1\nkey a\n";
    }
    GraphicBench g(1000, events);
    for (auto _ : state) benchmark::DoNotOptimize(graphic_key(g.s));
}

void redraw(benchmark::State& state, int lines) {
    GraphicBench g(lines, "");
    for (auto _ : state) redraw_picture(g.s);
    state.SetItemsProcessed(state.iterations() * lines);
}

// Tab from one view to the other (the first argument: 1 to the rendered
// view, 0 back to the skeleton), on a picture of the second's lines: the
// render, its colours, the drawing area and the marks over it, or the
// skeleton's redraw.
void BM_TabSwitchesViews(benchmark::State& state) {
    GraphicBench g(int(state.range(1)), "");
    const bool to_rendered = state.range(0) != 0;
    for (auto _ : state) {
        if (g.s.view.rendered.on == to_rendered) {
            state.PauseTiming();
            graphic_dispatch(g.s, {key_tab, {}});
            state.ResumeTiming();
        }
        graphic_dispatch(g.s, {key_tab, {}});
    }
}

// A figure finished over the rendered view: written, then rendered with the
// whole picture.
void BM_ToolKeyInTheRenderedView(benchmark::State& state) {
    GraphicBench g(int(state.range(0)), "");
    GraphicModel& editor = g.app.graphic;
    graphic_dispatch(g.s, {key_tab, {}});
    Path path;
    for (auto _ : state) {
        state.PauseTiming();
        pend_two_points(editor, path);
        state.ResumeTiming();
        g.app.modes.editing->handle({'L', {}});
    }
}

void BM_Redraw1000(benchmark::State& state) {
    redraw(state, 1000);
}
void BM_Redraw32767(benchmark::State& state) {
    redraw(state, 32767);
}

} // namespace

BENCHMARK(BM_ClickAddsAPoint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ToolKeyFinishesALine)->Unit(benchmark::kMicrosecond)->Iterations(5000);
BENCHMARK(BM_PointerMoveToANewGridPoint)->Unit(benchmark::kMicrosecond)->Iterations(40000);
BENCHMARK(BM_TabSwitchesViews)
    ->Args({1, 1000})
    ->Args({0, 1000})
    ->Args({1, 32767})
    ->Unit(benchmark::kMillisecond);
// 32,000 lines: room for the lines written.
BENCHMARK(BM_ToolKeyInTheRenderedView)
    ->Arg(1000)
    ->Arg(32000)
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redraw1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redraw32767)->Unit(benchmark::kMillisecond);
