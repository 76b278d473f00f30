// The attribute dialogs: Change color all over a full script, and opening
// and closing each dialog (save, draw, restore) on the headless screen.
#include "app/app.hpp"
#include "dialogs/colour_commands.hpp"
#include "dialogs/colour_editor.hpp"
#include "dialogs/define_menu.hpp"
#include "dialogs/help.hpp"
#include "dialogs/pel_texture_editors.hpp"
#include "dialogs/reset_panel.hpp"
#include "graphic/modes/tracking.hpp"
#include "graphic/view/list_window.hpp"
#include "picture_generator.hpp"
#include "platform/headless_window.hpp"
#include "platform/pointer.hpp"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// 32,767 lines, 10,000 of them SETCOLOR lines of one colour; each run turns
// them into the other colour and back.
void BM_ChangeColorAll(benchmark::State& state) {
    BenchApp bench(0);
    App& app = bench.app;
    Generator g;
    std::string script;
    for (int i = 0; i < max_lines; ++i)
        script += i % 3 == 0 && i / 3 < 10000 ? "SETCOLOR 3,5,7\n" : picture_line(g, 1 + i % 15);
    insert_lines(app.buffer, script);
    app.buffer.current_line = app.buffer.last_line;
    ColourLevels a{6, 10, 14}, b{14, 0, 2};
    for (auto _ : state) {
        const std::array<std::string, 2> commands = change_commands(a, b);
        // One user event: one step of the history, as in the command loop.
        begin_step(app.buffer);
        app.dialogs.lines.substitute_in_range({commands.begin(), commands.end()});
        end_step(app.buffer);
        std::swap(a, b);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    // Every SETCOLOR line holds one of the two colours: all were rewritten.
    int rewritten = 0;
    for (LineRecord* r = app.buffer.head->next; r != app.buffer.head; r = r->next)
        rewritten +=
            r->view() == (state.iterations() % 2 ? "SETCOLOR 7,0,1\n" : "SETCOLOR 3,5,7\n");
    state.counters["rewritten"] = rewritten;
}
BENCHMARK(BM_ChangeColorAll)->Unit(benchmark::kMillisecond);

constexpr int open_close_runs = 2000;

// Each run opens the dialog, draws it and leaves it with the run's events
// (ESC unless given).
void open_close(benchmark::State& state, void (*dialog)(App&),
                const std::string& run_events = "key esc\n") {
    BenchApp bench(100);
    App& app = bench.app;
    std::string events;
    for (int i = 0; i < open_close_runs + 10; ++i) events += run_events;
    std::vector<std::string> errors;
    app.platform.window = make_headless_window(app.platform, parse_events(events, errors));
    pointer_init(app.platform, 1);
    pointer_show(app.platform, 1);
    app.buffer.current_line = app.buffer.last_line;
    for (auto _ : state) dialog(app);
}
void BM_OpenCloseColourEditor(benchmark::State& state) {
    open_close(state, [](App& app) { colour_editor(app.dialogs, app.colours); });
}
void BM_OpenClosePelSize(benchmark::State& state) {
    open_close(state, [](App& app) { pel_size_editor(app.dialogs); });
}
void BM_OpenCloseTexture(benchmark::State& state) {
    open_close(state, [](App& app) { texture_editor(app.dialogs); });
}
void BM_OpenCloseReset(benchmark::State& state) {
    open_close(state, [](App& app) { reset_panel(app.dialogs, app.define_menu.reset); });
}
void BM_OpenCloseDefineMenu(benchmark::State& state) {
    open_close(state, [](App& app) { define_menu(app.dialogs, app.define_menu); });
}
// The menu and the text attribute panel over it, both closed by ESC.
void BM_OpenCloseDefineThenText(benchmark::State& state) {
    open_close(
        state, [](App& app) { define_menu(app.dialogs, app.define_menu); },
        "click 100 279\nkey esc\n");
}
void BM_OpenCloseHelp(benchmark::State& state) {
    open_close(
        state, [](App& app) { help_screen(app.dialogs); }, "key space\n");
}
// The list window opened and filled, then closed, which redraws the picture
// of 100 lines where it stood.
void BM_OpenCloseListWindow(benchmark::State& state) {
    open_close(
        state,
        [](App& app) {
            app.graphic_view.list_window.wanted = true;
            graphic_key(app.graphic_session);
            list_window_toggle(app.graphic_session);
        },
        "idle 1\nkey x\n");
}
BENCHMARK(BM_OpenCloseDefineMenu)->Iterations(open_close_runs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenCloseDefineThenText)->Iterations(open_close_runs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenCloseHelp)->Iterations(open_close_runs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenCloseListWindow)->Iterations(open_close_runs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenCloseColourEditor)->Iterations(open_close_runs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenClosePelSize)->Iterations(open_close_runs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenCloseTexture)->Iterations(open_close_runs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenCloseReset)->Iterations(open_close_runs)->Unit(benchmark::kMicrosecond);

} // namespace
