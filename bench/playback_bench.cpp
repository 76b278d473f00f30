// Playback of large generated pictures: drawing, state replay, a search that
// finds nothing, the tokenizer alone, and one redraw of a 1,000-line picture.
#include "app.hpp"
#include "dialogs/mesh.hpp"
#include "picture/playback.hpp"
#include "picture/script_reader.hpp"
#include "picture_generator.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

BenchApp& big_picture() {
    static BenchApp bench(32767);
    return bench;
}

void run_mode(benchmark::State& state, int16_t mode) {
    App& app = big_picture().app;
    app.graphic.pick_x = app.graphic.pick_y = -30000;
    for (auto _ : state) {
        Status s = play_lines(app, 1, app.buffer.last_line, mode, 0);
        benchmark::DoNotOptimize(s);
    }
    state.SetItemsProcessed(state.iterations() * app.buffer.last_line);
}

void BM_PlayDraw(benchmark::State& state) {
    run_mode(state, play_draw);
}
void BM_PlayAttributes(benchmark::State& state) {
    run_mode(state, play_attributes);
}
void BM_SearchFindsNothing(benchmark::State& state) {
    run_mode(state, play_pick_vertex);
}

void BM_Tokenizer(benchmark::State& state) {
    App& app = big_picture().app;
    for (auto _ : state) {
        reader_start_lines(app, 1, app.buffer.last_line, 0, 0);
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
        prepare_drawing_area(app);
        play_lines(app, 1, app.buffer.last_line, play_draw, 0);
    }
    state.SetItemsProcessed(state.iterations() * app.buffer.last_line);
}

} // namespace

BENCHMARK(BM_PlayDraw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayAttributes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchFindsNothing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tokenizer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Redraw1000)->Unit(benchmark::kMillisecond);
