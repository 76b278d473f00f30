// Arbitrary script lines through play_lines in every mode and view. Checks
// that nothing is drawn outside the redraw region (or at all while
// searching) and that the point list never overflows.
#include "app.hpp"
#include "picture/playback.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>

namespace {

App& fuzz_app() {
    static App* app = [] {
        auto* a = new App;
        a->console.backend =
            make_stream_console(open("/dev/null", O_RDONLY), open("/dev/null", O_WRONLY));
        return a;
    }();
    return *app;
}

void configure(App& app, FuzzedDataProvider& in) {
    Settings& s = app.settings;
    s.aid_line_display = in.ConsumeBool();
    s.arc_draw_mode = in.ConsumeBool();
    s.back_color = in.ConsumeIntegralInRange<int16_t>(0, 8);
    s.draw_color = in.ConsumeIntegralInRange<int16_t>(1, 7);
    s.after_color = in.ConsumeIntegralInRange<int16_t>(1, 7);
    s.aid_color = in.ConsumeIntegralInRange<int16_t>(1, 7);
    s.step = in.ConsumeBool() ? 32 : 16;
    EditorState& g = app.graphic;
    static const int16_t zooms[] = {0, 1, 2, 4, 8};
    g.zoom = zooms[in.ConsumeIntegralInRange(0, 4)];
    g.origin_x = in.ConsumeIntegral<int16_t>();
    g.origin_y = in.ConsumeIntegral<int16_t>();
    g.after_boundary = in.ConsumeIntegral<int16_t>();
    g.pick_x = in.ConsumeIntegral<int16_t>();
    g.pick_y = in.ConsumeIntegral<int16_t>();
    g.pick_x0 = in.ConsumeIntegral<int16_t>();
    g.pick_y0 = in.ConsumeIntegral<int16_t>();
    g.pick_x1 = in.ConsumeIntegral<int16_t>();
    g.pick_y1 = in.ConsumeIntegral<int16_t>();
    g.touch_mode = in.ConsumeBool();
    g.redraw_xmin = in.ConsumeIntegralInRange<int16_t>(0, 639);
    g.redraw_xmax = in.ConsumeIntegralInRange<int16_t>(g.redraw_xmin, 639);
    g.redraw_ymin = in.ConsumeIntegralInRange<int16_t>(0, 399);
    g.redraw_ymax = in.ConsumeIntegralInRange<int16_t>(g.redraw_ymin, 399);
}

// The script: lines of at most 254 characters, some hidden or marked.
void load_script(App& app, FuzzedDataProvider& in) {
    clear_buffer(app.buffer);
    while (in.remaining_bytes() > 0 && app.buffer.last_line < 2000) {
        uint8_t flags = in.ConsumeIntegral<uint8_t>();
        std::string line = in.ConsumeRandomLengthString(254);
        for (char& c : line)
            if (c == '\n') c = ' ';
        insert_lines(app.buffer, line + "\n");
        LineRecord* record = line_record(app.buffer, app.buffer.last_line);
        if (flags & 1) record->flags |= line_flag_hidden;
        record->mark = (flags >> 1) & 1;
    }
}

// Whether any pixel outside the rectangle is set.
bool drawn_outside(const Screen& screen, int xmin, int ymin, int xmax, int ymax) {
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x) {
            bool inside = x >= xmin && x <= xmax && y >= ymin && y <= ymax;
            if (!inside && screen.pixels[static_cast<size_t>(y * screen_width + x)]) return true;
        }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    App& app = fuzz_app();
    FuzzedDataProvider in(data, size);
    auto mode = in.ConsumeIntegralInRange<int16_t>(0, 7);
    auto screen = static_cast<int16_t>(in.ConsumeBool());
    configure(app, in);
    load_script(app, in);
    prepare_graphics(app);
    app.screen.pixels.fill(0);
    app.keyboard.pending_key = 0;
    play_lines(app, 1, app.buffer.last_line, mode, screen);
    const EditorState& g = app.graphic;
    if (g.point_count < 0 || g.point_count > max_points) std::abort();
    bool drawing = mode == play_draw || mode == play_step || mode == play_draw_no_wait;
    if (!drawing && drawn_outside(app.screen, 0, 0, -1, -1)) std::abort();
    if (drawn_outside(app.screen, g.redraw_xmin, g.redraw_ymin, g.redraw_xmax, g.redraw_ymax))
        std::abort();
    const Screen& s = app.screen;
    if (s.clip_xmin != 0 || s.clip_ymin != 0 || s.clip_xmax != 639 || s.clip_ymax != 399)
        std::abort();
    return 0;
}
