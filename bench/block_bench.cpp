// Block mode on the headless screen, on generated pictures of 8,191, 16,383
// and 32,767 lines of figures (to see that the time grows with the lines,
// not faster):
// the selection of the whole picture with Ctrl-A (left again with BS, which
// draws the members once more), a move of everything it selected, and the
// three through graphic mode's event loop as a user gives them.
#include "app/app.hpp"
#include "graphic/graphic_mode.hpp"
#include "graphic/modes/block_mode.hpp"
#include "graphic/modes/editing.hpp"
#include "picture/unit.hpp"
#include "picture_generator.hpp"
#include "platform/headless_window.hpp"
#include "platform/pointer.hpp"
#include "platform/window_console.hpp"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A picture of figures written as graphic mode writes them (lines, polygons,
// rectangles, arcs in their short relative forms, and colours), all well
// inside the unit square: a block move writes each again in as many lines.
std::string block_picture_line(Generator& g, int n) {
    auto at = [&] {
        return "(" + std::to_string(40 + g.next(176)) + "," + std::to_string(40 + g.next(176)) +
               ")";
    };
    auto by = [&] {
        return " (" + std::to_string(g.next(9) - 4) + "," + std::to_string(g.next(9) - 4) + ")";
    };
    switch (n % 8) {
    case 0: return "SETCOLOR " + std::to_string(g.next(8)) + ",3.5,7\n";
    case 1:
    case 5: return "SLINER " + at() + by() + "\n";
    case 2: return "SPOLYL " + at() + by() + by() + by() + by() + by() + by() + by() + "\n";
    case 3:
        return "SRECTL " + at() + " (" + std::to_string(1 + g.next(20)) + "," +
               std::to_string(1 + g.next(20)) + ")\n";
    case 4: return "SARCL " + at() + " (10,10) (10,-10)\n";
    default: return "SPOLYF " + at() + by() + by() + "\n";
    }
}

struct BlockBench {
    BenchApp bench;
    App& app = bench.app;
    std::unique_ptr<WindowConsoleScope> console;

    // Every block menu started leaves at the next BS.
    explicit BlockBench(int lines) : bench(0) {
        Generator gen;
        std::string script;
        for (int i = 0; i < lines; ++i) script += block_picture_line(gen, i);
        insert_lines(app.buffer, script);
        std::string events;
        for (int i = 0; i < 500; ++i) events += "key bs\n";
        std::vector<std::string> errors;
        app.platform.window = make_headless_window(app.platform, parse_events(events, errors));
        console = std::make_unique<WindowConsoleScope>(app.platform);
        pointer_init(app.platform, 1);
    }
    int marked_lines() {
        int n = 0;
        for (LineRecord* r = app.buffer.head->next; r != app.buffer.head; r = r->next) n += r->mark;
        return n;
    }
};

void BM_SelectAll(benchmark::State& state) {
    BlockBench b(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        b.app.buffer.current_line = 1;
        block_all(b.bench.graphic);
    }
    state.counters["marked_lines"] = b.marked_lines();
}

void BM_MoveAll(benchmark::State& state) {
    BlockBench b(static_cast<int>(state.range(0)));
    GraphicSession& s = b.bench.graphic;
    block_all(s); // marks every figure
    BlockState block{.lower_left = {0, 0}, .upper_right = {unit_one, unit_one}};
    const UnitPoint centre = block_centre(s, block);
    // One step right and back.
    int16_t offset = 32;
    for (auto _ : state) {
        s.model.cursor = {static_cast<int16_t>(centre.x + offset), centre.y};
        // One user event: one step of the history, as in the command loop.
        begin_step(s.buffer);
        block_move(s, block);
        end_step(s.buffer);
        offset = static_cast<int16_t>(-offset);
    }
    state.counters["marked_lines"] = b.marked_lines();
    state.counters["lines"] = b.app.buffer.last_line;
    state.counters["moved_by"] = block_centre(s, block).x - centre.x;
}

// Ctrl-A, a click one step off the centre (right, then left again the next
// time) and BS, in graphic mode entered and left with Ctrl-C.
void BM_SelectMoveLeave(benchmark::State& state) {
    BlockBench b(static_cast<int>(state.range(0)));
    App& app = b.app;
    app.ui.modes.clear(); // graphic mode puts its own
    int turn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int x = turn++ % 2 == 0 ? 322 : 318;
        std::vector<std::string> errors;
        app.platform.window = make_headless_window(
            app.platform,
            parse_events("key ctrl-a\nclick " + std::to_string(x) + " 143\nkey bs\nkey ctrl-c\n",
                         errors));
        app.buffer.current_line = app.buffer.last_line;
        state.ResumeTiming();
        // Graphic mode as xa runs it: inside the command line's history step.
        begin_step(app.buffer);
        graphic_mode(b.bench.graphic);
        end_step(app.buffer);
    }
    state.counters["marked_lines"] = b.marked_lines();
    state.counters["lines"] = app.buffer.last_line;
    state.counters["moves"] = app.writer.actions_committed;
}

} // namespace

BENCHMARK(BM_SelectAll)->Arg(8191)->Arg(16383)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveAll)->Arg(8191)->Arg(16383)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectMoveLeave)->Arg(32767)->Unit(benchmark::kMillisecond);
