// Playback of large generated pictures: drawing, state replay, a search that
// finds nothing, the tokenizer alone, and one redraw of a 1,000-line picture.
#include "app/app.hpp"
#include "picture/mesh.hpp"
#include "picture/playback.hpp"
#include "picture/script_reader.hpp"
#include "picture_generator.hpp"

#include <benchmark/benchmark.h>
#include <cstdint>

namespace {

// Times passes over whole generated pictures, reported as picture lines per second. Four of the
// benchmarks share one 32,767-line picture, built on first use and kept for the process, so its
// construction stays outside the timed loops. Three of them go through a common loop that takes
// the pass as a function pointer; the tokenizer and the redraw have loops of their own.
BenchApp& big_picture() {
    static BenchApp bench(32767);
    return bench;
}

// The pass must be a plain function or a lambda without captures, as only those convert to this
// pointer type.
void run(benchmark::State& state, Status (*play)(const Interpreter& in, int16_t last)) {
    App& app = big_picture().app;
    for (auto _ : state) {
        Status s = play(interpreter_of(app), app.buffer.last_line);
        benchmark::DoNotOptimize(s);
    }
    // Each iteration counts as last_line items: 10 iterations over 32,767 lines report 327,670.
    state.SetItemsProcessed(state.iterations() * app.buffer.last_line);
}

void BM_PlayDraw(benchmark::State& state) {
    run(state, [](const Interpreter& in, int16_t last) { return draw_lines(in, 1, last, {}); });
}
void BM_PlayAttributes(benchmark::State& state) {
    run(state, [](const Interpreter& in, int16_t last) { return replay_attributes(in, 1, last); });
}
void BM_SearchFindsNothing(benchmark::State& state) {
    run(state, [](const Interpreter& in, int16_t last) {
        // The pick point lies far outside the picture, so no vertex should match and the search
        // cannot stop early.
        FigureQuery query{.search = FigureSearch::pick_vertex, .pick = {-30000, -30000}};
        PointList points;
        return find_figure(in, 1, last, query, points) ? Status::error : Status::done;
    });
}

void BM_Tokenizer(benchmark::State& state) {
    App& app = big_picture().app;
    for (auto _ : state) {
        reader_start_lines(interpreter_of(app), 1, app.buffer.last_line, ReadDirection::forward,
                           ReadLines::all, 0);
        int tokens = 0;
        while (read_token(app.reader) != Token::end) ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.SetItemsProcessed(state.iterations() * app.buffer.last_line);
}

void BM_Redraw1000(benchmark::State& state) {
    static BenchApp bench(1000);
    App& app = bench.app;
    for (auto _ : state) {
        // Inside the loop on purpose: the time of a redraw includes preparing the area.
        prepare_drawing_area(app.platform.screen, app.graphic.view, app.settings);
        draw_lines(interpreter_of(app), 1, app.buffer.last_line, {});
    }
    state.SetItemsProcessed(state.iterations() * app.buffer.last_line);
}

} // namespace

BENCHMARK(BM_PlayDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayAttributes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchFindsNothing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tokenizer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redraw1000)->Unit(benchmark::kMillisecond);
