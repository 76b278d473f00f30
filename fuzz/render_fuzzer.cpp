// Arbitrary script lines, or arbitrary bytes taken as a NAPLPS stream and
// drawn through import, rendered at arbitrary small sizes: nothing may
// crash or write outside the picture, and every pixel holds a colour-map
// address or nominal black.
#include "buffer/text_buffer.hpp"
#include "render/picture_source.hpp"
#include "render/script_render.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>

namespace {

void script_lines(FuzzedDataProvider& in, TextBuffer& tb) {
    while (in.remaining_bytes() > 0 && tb.last_line < 400) {
        std::string line = in.ConsumeRandomLengthString(254);
        for (char& c : line)
            if (c == '\n') c = ' ';
        insert_lines(tb, line + "\n");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const int32_t width = in.ConsumeIntegralInRange<int32_t>(1, 64);
    const int32_t height = in.ConsumeIntegralInRange<int32_t>(1, 48);
    const bool stream = in.ConsumeBool();
    const auto palette = in.ConsumeBool() ? DefaultMap::pc : DefaultMap::standard;
    PictureSource source;
    if (stream)
        load_picture(in.ConsumeRemainingBytesAsString(), source);
    else
        script_lines(in, source.tb);
    if (source.tb.last_line == 0) return 0;
    Presentation p(width, height, palette);
    std::vector<RenderWarning> warnings;
    render_script(p, source.tb, 1, source.tb.last_line, warnings);
    if (p.display.pixels.size() != size_t(width) * size_t(height)) std::abort();
    for (uint8_t v : p.display.pixels)
        if (v > nominal_black) std::abort();
    if (displayed_rgb(p).size() != p.display.pixels.size() * 3) std::abort();
    if (p.target != &p.display) std::abort(); // a definition left open
    return 0;
}
