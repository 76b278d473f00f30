// Full renders of the generated pictures at 512 x 384: the 1,000-line
// picture and the 32,767-line one, script reading and drawing together.
#include "picture_generator.hpp"
#include "render/script_render.hpp"

#include <benchmark/benchmark.h>

namespace {

BenchApp& picture(int lines) {
    static BenchApp small(1000);
    static BenchApp big(32767);
    return lines == 1000 ? small : big;
}

void BM_Render(benchmark::State& state) {
    App& app = picture(int(state.range(0))).app;
    for (auto _ : state) {
        Presentation p(512, 384);
        std::vector<RenderWarning> warnings;
        render_script(p, app.buffer, 1, app.buffer.last_line, warnings);
        benchmark::DoNotOptimize(p.display.pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * app.buffer.last_line);
}

// The picture as it is shown: through the colour map into RGB.
void BM_RenderToRgb(benchmark::State& state) {
    App& app = picture(1000).app;
    Presentation p(512, 384);
    std::vector<RenderWarning> warnings;
    render_script(p, app.buffer, 1, app.buffer.last_line, warnings);
    for (auto _ : state) benchmark::DoNotOptimize(displayed_rgb(p));
}

} // namespace

BENCHMARK(BM_Render)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderToRgb)->Unit(benchmark::kMillisecond);
