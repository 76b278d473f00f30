// Full renders of the generated pictures at 512 x 384: the 1,000-line
// picture and the 32,767-line one, script reading and drawing together; and
// a 100 KB NAPLPS stream, imported and drawn; and the picture for the
// editor's drawing area, in its 16 colours.
#include "picture_generator.hpp"
#include "render/picture_source.hpp"
#include "render/screen_view.hpp"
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

// The picture for the editor's drawing area: rendered at 512 x 400 and
// mapped to the 16-colour screen's palette.
void BM_RenderView(benchmark::State& state) {
    App& app = picture(int(state.range(0))).app;
    ScreenPicture shown;
    for (auto _ : state) {
        render_view(app.buffer, 1, app.buffer.last_line, View{}, 7, shown);
        benchmark::DoNotOptimize(shown.pixels.data());
    }
}

// A stream as --render takes it: imported into lines, then drawn.
void BM_RenderStream100KB(benchmark::State& state) {
    static const std::vector<uint8_t> stream = picture_stream(100 * 1024);
    const std::string_view bytes(reinterpret_cast<const char*>(stream.data()), stream.size());
    for (auto _ : state) {
        PictureSource s;
        load_picture(bytes, s);
        Presentation p(512, 384);
        std::vector<RenderWarning> warnings;
        render_script(p, s.tb, 1, s.tb.last_line, warnings);
        benchmark::DoNotOptimize(p.display.pixels.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * stream.size()));
}

} // namespace

BENCHMARK(BM_Render)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderView)->Arg(1000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderToRgb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderStream100KB)->Unit(benchmark::kMillisecond);
