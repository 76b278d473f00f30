#include "graphic/block_members.hpp"

#include "app/app.hpp"
#include "graphic/redraw.hpp"
#include "picture/keywords.hpp"
#include "picture/playback.hpp"

#include <cctype>
#include <cstring>
#include <string>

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
        // A figure without lines of its own (a LINEA without points ends
        // nowhere) must not bring the search back: on after where it began,
        // unless the visit took lines away.
        if (visited.line_delta >= 0 && tb.current_line < from) tb.current_line = from;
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

namespace {

// What a figure's lines hold, as far as rewriting them is concerned.
struct LineContents {
    int other_commands = 0; // commands besides the figure's and its PSET
    int operands = 0;       // points after the figure's keyword
    bool figure_seen = false;
};

void scan_line(std::string_view text, const char* figure_keyword, LineContents& c) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch == '"') { // a string: up to its closing quote
            const size_t end = text.find('"', i + 1);
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (std::isalpha(ch)) {
            std::string word;
            for (; i < text.size() && std::isalpha(static_cast<unsigned char>(text[i])); ++i)
                word += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i])));
            const Keyword* k = find_keyword(word.c_str());
            if (!k) continue;
            if (!c.figure_seen && std::strcmp(k->name, figure_keyword) == 0)
                c.figure_seen = true;
            else if (c.figure_seen || (word != "PSETA" && word != "PSETR"))
                ++c.other_commands;
        } else {
            if (ch == '(' && c.figure_seen) ++c.operands;
            ++i;
        }
    }
}

} // namespace

bool figure_owns_its_lines(App& app, const FigureHit& hit) {
    if (!hit.picked_keyword || hit.start_line < 1 || hit.end_line < hit.start_line) return false;
    LineContents c;
    const LineRecord* record = line_record(app.buffer, hit.start_line);
    for (int n = hit.start_line; n <= hit.end_line; ++n, record = record->next)
        scan_line(record->view(), hit.picked_keyword, c);
    return c.figure_seen && c.other_commands == 0 &&
           c.operands <= static_cast<int>(hit.points.size());
}
