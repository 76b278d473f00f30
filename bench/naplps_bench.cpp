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
        Generator g;
        std::string text;
        std::vector<uint8_t> bytes;
        // Lines until their stream holds 100 KB.
        for (int n = 0; bytes.size() < stream_size; n += 64) {
            for (int i = 0; i < 64; ++i) text += picture_line(g, n + i);
            std::vector<std::string_view> lines;
            for (size_t at = 0; at < text.size();) {
                size_t end = text.find('\n', at);
                lines.push_back(std::string_view(text).substr(at, end - at));
                at = end + 1;
            }
            bytes = naplps::export_script(lines).bytes;
        }
        bytes.resize(stream_size);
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
