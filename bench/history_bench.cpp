// Undo and redo of one command line that changes every line of a full
// buffer: g/./s/x/y/ over 32,767 picture lines of about 40 bytes, each with
// an x to replace. The counters give the history's memory for the step.
#include "app/app.hpp"
#include "buffer/history.hpp"
#include "editor/command_loop.hpp"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// The substitution done once as the command loop does it: one step.
void substituted_buffer(App& app) {
    TextBuffer& tb = app.buffer;
    std::string text;
    for (int i = 0; i < max_lines; ++i)
        text += "LINER (" + std::to_string(i % 256) + ",x) (" + std::to_string(i % 97) + ",-3)\n";
    insert_lines(tb, text);
    forget_history(tb);
    begin_step(tb);
    if (run_command_line(app.editor, "g/./s/x/y/\n") != Status::done) std::abort();
    end_step(tb);
}

void replay(benchmark::State& state, Replay (*timed)(TextBuffer&), Replay (*untimed)(TextBuffer&)) {
    App app;
    substituted_buffer(app);
    TextBuffer& tb = app.buffer;
    if (timed == redo_step) undo_step(tb);
    for (auto _ : state) {
        if (timed(tb) != Replay::done) std::abort();
        state.PauseTiming();
        untimed(tb);
        state.ResumeTiming();
    }
    state.counters["lines"] = tb.last_line;
    state.counters["history_bytes"] = static_cast<double>(tb.history.bytes);
}

void BM_UndoGlobalSubstitution(benchmark::State& state) {
    replay(state, undo_step, redo_step);
}
BENCHMARK(BM_UndoGlobalSubstitution)->Unit(benchmark::kMillisecond);

void BM_RedoGlobalSubstitution(benchmark::State& state) {
    replay(state, redo_step, undo_step);
}
BENCHMARK(BM_RedoGlobalSubstitution)->Unit(benchmark::kMillisecond);

// The substitution itself, recording its step, for comparison.
void BM_GlobalSubstitution(benchmark::State& state) {
    App app;
    substituted_buffer(app);
    TextBuffer& tb = app.buffer;
    for (auto _ : state) {
        begin_step(tb);
        run_command_line(app.editor, "g/./s/[xy]/x/\n");
        end_step(tb);
    }
    state.counters["history_bytes"] = static_cast<double>(tb.history.bytes);
}
BENCHMARK(BM_GlobalSubstitution)->Unit(benchmark::kMillisecond);

} // namespace
