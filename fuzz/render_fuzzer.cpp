// Arbitrary script lines, or arbitrary bytes taken as a NAPLPS stream and
// drawn through import, rendered at arbitrary small sizes, whole or from a
// line on: nothing may crash or write outside the picture, and every pixel
// holds a colour-map address or nominal black. Now and then the same lines
// go to the editor's drawing area through an arbitrary view: every pixel a
// palette index the screen has.
#include "buffer/text_buffer.hpp"
#include "picture/view.hpp"
#include "render/picture_source.hpp"
#include "render/screen_view.hpp"
#include "render/script_render.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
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

View any_view(FuzzedDataProvider& in) {
    constexpr int16_t zooms[] = {0, 1, 2, 4, 8};
    View view;
    view.zoom = zooms[in.ConsumeIntegralInRange<size_t>(0, 4)];
    view.origin_x = in.ConsumeIntegralInRange<int16_t>(-4096, 4096);
    view.origin_y = in.ConsumeIntegralInRange<int16_t>(-4096, 4096);
    return view;
}

void check_drawing_area(TextBuffer& tb, int16_t first, const View& view, int surround) {
    ScreenPicture shown;
    render_view(tb, first, tb.last_line, view, surround, shown);
    if (shown.pixels.size() != size_t(512) * 400) std::abort();
    for (uint8_t v : shown.pixels)
        if (v > 15 || v == 8 || v == 9) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const int32_t width = in.ConsumeIntegralInRange<int32_t>(1, 64);
    const int32_t height = in.ConsumeIntegralInRange<int32_t>(1, 48);
    const bool stream = in.ConsumeBool();
    const auto palette = in.ConsumeBool() ? DefaultMap::pc : DefaultMap::standard;
    const bool screen = in.ConsumeIntegralInRange<int>(0, 7) == 0;
    const auto from = in.ConsumeIntegralInRange<int16_t>(1, 400);
    const View view = any_view(in);
    const int surround = in.ConsumeIntegralInRange<int>(0, 8);
    PictureSource source;
    if (stream)
        load_picture(in.ConsumeRemainingBytesAsString(), source);
    else
        script_lines(in, source.tb);
    if (source.tb.last_line == 0) return 0;
    const int16_t first = std::min(from, source.tb.last_line);
    if (screen) {
        check_drawing_area(source.tb, first, view, surround);
        return 0;
    }
    Presentation p(width, height, palette);
    std::vector<RenderWarning> warnings;
    if (first > 1)
        render_range(p, source.tb, first, source.tb.last_line, warnings);
    else
        render_script(p, source.tb, 1, source.tb.last_line, warnings);
    if (p.display.pixels.size() != size_t(width) * size_t(height)) std::abort();
    for (uint8_t v : p.display.pixels)
        if (v > nominal_black) std::abort();
    if (displayed_rgb(p).size() != p.display.pixels.size() * 3) std::abort();
    if (p.target != &p.display) std::abort(); // a definition left open
    return 0;
}
