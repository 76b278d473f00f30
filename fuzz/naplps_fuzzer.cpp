// Arbitrary bytes as a NAPLPS stream and as a picture script. A stream must
// import, its script export to the very same bytes, and that script import
// as itself again; a script that exports must give a stream whose script
// exports to the same stream.
#include "naplps/naplps.hpp"

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<uint8_t> export_of(const std::vector<std::string>& lines) {
    std::vector<std::string_view> views(lines.begin(), lines.end());
    naplps::ExportResult result = naplps::export_script(views);
    if (!result.errors.empty()) std::abort(); // an imported script always codes
    return result.bytes;
}

void as_stream(std::span<const uint8_t> bytes) {
    naplps::ImportResult first = naplps::import_stream(bytes);
    for (const std::string& line : first.lines)
        if (line.size() > 254) std::abort();
    std::vector<uint8_t> back = export_of(first.lines);
    if (!std::equal(back.begin(), back.end(), bytes.begin(), bytes.end())) std::abort();
    if (naplps::import_stream(back).lines != first.lines) std::abort();
}

void as_script(std::span<const uint8_t> bytes) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<std::string_view> lines;
    for (size_t start = 0; start < text.size();) {
        size_t end = std::min(text.find('\n', start), text.size());
        lines.push_back(text.substr(start, std::min<size_t>(end - start, 255)));
        start = end + 1;
    }
    naplps::ExportResult result = naplps::export_script(lines);
    if (!result.errors.empty()) return;
    naplps::ImportResult script = naplps::import_stream(result.bytes);
    if (export_of(script.lines) != result.bytes) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::span<const uint8_t> bytes(data, size);
    naplps::is_naplps(bytes);
    as_stream(bytes);
    as_script(bytes);
    return 0;
}
