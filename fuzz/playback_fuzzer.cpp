// Arbitrary script lines through every kind of playback and view. Checks
// that nothing is drawn outside the redraw region (or at all while
// searching) and that the point list never overflows.
#include "app/app.hpp"
#include "picture/playback.hpp"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>

namespace {

// One App serves every input in the process, so what a run leaves behind is still there for the
// next. configure, load_script and the resets before the playback overwrite the state they cover;
// a new field that a run depends on has to be set there too, or a failure may not repeat from its
// input alone.
App& fuzz_app() {
    static App* app = [] {
        auto* a = new App;
        // Reads from /dev/null meet the end of input at once and writes vanish, so the console
        // neither waits for a person nor fills the fuzzer's output.
        a->platform.console.backend =
            make_stream_console(open("/dev/null", O_RDONLY), open("/dev/null", O_WRONLY));
        return a;
    }();
    return *app;
}

// What one run plays: a draw, a replay or a search.
struct Play {
    // Selects which of the two members below is used; configure fills both whatever the kind, so
    // the bytes taken from the input don't depend on it.
    enum class Kind : uint8_t { draw, attributes, search } kind = Kind::draw;
    DrawOptions draw;
    FigureQuery query;
};

// The order of the Consume calls decides which input bytes feed which setting, so moving or adding
// one changes what saved inputs mean. Once the input runs out, each call gives the lowest value of
// its range.
Play configure(App& app, FuzzedDataProvider& in) {
    Settings& s = app.settings;
    s.aid_line_display = in.ConsumeBool();
    s.arc_draw_mode = in.ConsumeBool();
    s.back_color = in.ConsumeIntegralInRange<int16_t>(0, 8);
    s.draw_color = in.ConsumeIntegralInRange<int16_t>(1, 7);
    s.after_color = in.ConsumeIntegralInRange<int16_t>(1, 7);
    s.aid_color = in.ConsumeIntegralInRange<int16_t>(1, 7);
    s.step = in.ConsumeBool() ? 32 : 16;
    View& v = app.graphic.view;
    static const int16_t zooms[] = {0, 1, 2, 4, 8};
    v.zoom = zooms[in.ConsumeIntegralInRange(0, 4)];
    v.origin_x = in.ConsumeIntegral<int16_t>();
    v.origin_y = in.ConsumeIntegral<int16_t>();
    v.redraw_xmin = in.ConsumeIntegralInRange<int16_t>(0, 639);
    // The lower bound is the minimum just drawn, so the region holds at least one column: with
    // redraw_xmin 600, this falls in 600 to 639. The rows work the same way.
    v.redraw_xmax = in.ConsumeIntegralInRange<int16_t>(v.redraw_xmin, 639);
    v.redraw_ymin = in.ConsumeIntegralInRange<int16_t>(0, 399);
    v.redraw_ymax = in.ConsumeIntegralInRange<int16_t>(v.redraw_ymin, 399);
    Play play;
    // The range has to match the enumerators of Kind, since the cast checks nothing.
    play.kind = static_cast<Play::Kind>(in.ConsumeIntegralInRange(0, 2));
    play.draw.stepping = in.ConsumeBool() ? Stepping::key_after_each : Stepping::off;
    play.draw.display = in.ConsumeBool() ? Display::graphics : Display::unchanged;
    play.draw.end_wait = in.ConsumeBool() ? EndWait::none : EndWait::bell_and_key;
    play.draw.after_boundary = in.ConsumeIntegral<int16_t>();
    FigureQuery& q = play.query;
    q.search = static_cast<FigureSearch>(in.ConsumeIntegralInRange(0, 3));
    q.pick = {in.ConsumeIntegral<int16_t>(), in.ConsumeIntegral<int16_t>()};
    q.corner0 = {in.ConsumeIntegral<int16_t>(), in.ConsumeIntegral<int16_t>()};
    q.corner1 = {in.ConsumeIntegral<int16_t>(), in.ConsumeIntegral<int16_t>()};
    q.touch = in.ConsumeBool() ? Touch::any_inside : Touch::all_inside;
    q.after_boundary = play.draw.after_boundary;
    return play;
}

// The script: lines of at most 254 characters, some hidden or marked.
void load_script(App& app, FuzzedDataProvider& in) {
    clear_buffer(app.buffer);
    // Each round takes at least the flags byte, so the loop ends even when the strings come out
    // empty.
    while (in.remaining_bytes() > 0 && app.buffer.last_line < 2000) {
        uint8_t flags = in.ConsumeIntegral<uint8_t>();
        std::string line = in.ConsumeRandomLengthString(254);
        // A line end inside the text would split it into several lines, and the flags below would
        // reach just one of them.
        for (char& c : line)
            if (c == '\n') c = ' ';
        insert_lines(app.buffer, line + "\n");
        LineRecord* record = line_record(app.buffer, app.buffer.last_line);
        if (flags & 1) record->flags |= line_flag_hidden;
        // Bit 0 hides and bit 1 marks: flags 3 gives a hidden line with mark 1, flags 2 a visible
        // one with mark 1.
        record->mark = (flags >> 1) & 1;
    }
}

// Whether any pixel outside the rectangle is set.
bool drawn_outside(const Screen& screen, int xmin, int ymin, int xmax, int ymax) {
    for (int y = 0; y < screen_height; ++y)
        for (int x = 0; x < screen_width; ++x) {
            // The bounds are inclusive, so a maximum below its minimum leaves no pixel inside.
            bool inside = x >= xmin && x <= xmax && y >= ymin && y <= ymax;
            if (!inside && screen.pixels[static_cast<size_t>(y * screen_width + x)]) return true;
        }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    App& app = fuzz_app();
    FuzzedDataProvider in(data, size);
    Play play = configure(app, in);
    // Has to follow configure, because it uses up the input until nothing remains or the buffer is
    // full enough.
    load_script(app, in);
    prepare_graphics(app.platform);
    // The checks take any nonzero pixel as drawn, so the last run's picture must go first.
    app.platform.screen.pixels.fill(0);
    app.platform.keyboard.pending_key = 0;
    Interpreter interpreter = interpreter_of(app);
    int16_t last = app.buffer.last_line;
    PointList& points = app.graphic.pending;
    switch (play.kind) {
    case Play::Kind::draw: draw_lines(interpreter, 1, last, play.draw); break;
    case Play::Kind::attributes: replay_attributes(interpreter, 1, last); break;
    case Play::Kind::search: find_figure(interpreter, 1, last, play.query, points); break;
    }
    if (points.point_count < 0 || points.point_count > max_points) std::abort();
    bool drawing = play.kind == Play::Kind::draw;
    // The rectangle from 0 to -1 is empty, so a single set pixel anywhere aborts a replay or a
    // search.
    if (!drawing && drawn_outside(app.platform.screen, 0, 0, -1, -1)) std::abort();
    const View& v = app.graphic.view;
    if (drawn_outside(app.platform.screen, v.redraw_xmin, v.redraw_ymin, v.redraw_xmax,
                      v.redraw_ymax))
        std::abort();
    const Screen& s = app.platform.screen;
    // A playback that narrows the clip rectangle must put back the full screen before it returns.
    if (s.clip_xmin != 0 || s.clip_ymin != 0 || s.clip_xmax != 639 || s.clip_ymax != 399)
        std::abort();
    return 0;
}
