// NAPLPS import and export of a 100 KB stream: the stream of a generated
// picture (every geometric keyword, the absolute forms, text and colours),
// and the script imported from it.
#include "naplps/naplps.hpp"
#include "picture_generator.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr size_t stream_size = 100 * 1024;

struct Material {
    std::vector<uint8_t> stream;
    std::vector<std::string> script;
};

const Material& material() {
    static const Material m = [] {
        std::vector<uint8_t> bytes = picture_stream(stream_size);
        return Material{bytes, naplps::import_stream(bytes).lines};
    }();
    return m;
}

void BM_Import100KB(benchmark::State& state) {
    const Material& m = material();
    for (auto _ : state) {
        naplps::ImportResult result = naplps::import_stream(m.stream);
        benchmark::DoNotOptimize(result.lines.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * m.stream.size()));
}

void BM_Export100KB(benchmark::State& state) {
    const Material& m = material();
    std::vector<std::string_view> lines(m.script.begin(), m.script.end());
    for (auto _ : state) {
        naplps::ExportResult result = naplps::export_script(lines);
        benchmark::DoNotOptimize(result.bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * m.stream.size()));
}

BENCHMARK(BM_Import100KB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Export100KB)->Unit(benchmark::kMillisecond);

} // namespace
