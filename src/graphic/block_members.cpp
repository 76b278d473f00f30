#include "graphic/block_members.hpp"

#include "app.hpp"
#include "graphic/redraw.hpp"
#include "picture/playback.hpp"

void for_each_figure(App& app, const FigureQuery& query, int16_t first, int16_t last,
                     const FigureVisit& visit) {
    EditorState& g = app.graphic;
    TextBuffer& tb = app.buffer;
    const Interpreter in = interpreter_of(app);
    tb.current_line = static_cast<int16_t>(first - 1);
    for (;;) {
        const int16_t from = next_line(tb, tb.current_line);
        if (from < first || from > last) return;
        const std::optional<FigureHit> hit = find_figure(in, from, last, query, g.pending);
        if (!hit) return;
        g.hit = *hit;
        const Visited visited = visit(*hit);
        if (visited.next == Next::stop) return;
        last = static_cast<int16_t>(last + visited.line_delta);
    }
}

void for_each_in_range(App& app, const FigureQuery& query, const FigureVisit& visit) {
    int16_t first = 1, last = 0;
    display_range(app, first, last);
    if (first > 1) replay_attributes(interpreter_of(app), 1, first);
    for_each_figure(app, query, first, last, visit);
}

void for_each_member(App& app, const FigureVisit& visit) {
    for_each_in_range(app, FigureQuery{.search = FigureSearch::marked_figure}, visit);
}

void mark_lines(App& app, int16_t first, int16_t last) {
    TextBuffer& tb = app.buffer;
    if (first < 1 || last < first) return;
    LineRecord* record = line_record(tb, first);
    // Counted in int: a figure may end on line 32767.
    for (int n = first; n <= last; ++n, record = record->next) record->mark = 1;
}
