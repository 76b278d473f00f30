/*
 * Walks the script figure by figure, handing each hit to a visit, and judges whether a figure can
 * be written again in place. for_each_member asks for_each_in_range for marked figures only; that
 * function brings the picture state to the display range and leaves the loop to for_each_figure.
 * The buffer's current line is the loop's position and is shared with the visit, which may move it
 * and add or remove lines. figure_owns_its_lines works apart from the loop, on the text of one
 * hit.
 */
#include "graphic/model/searches.hpp"

#include "buffer/text_buffer.hpp"
#include "graphic/model/model.hpp"
#include "picture/interpreter.hpp"
#include "picture/keywords.hpp"
#include "picture/playback.hpp"

#include <cstring>

LineRange display_range(TextBuffer& tb) {
    LineRange r{1, tb.last_line};
    int16_t start = 0, end = 0;
    if (find_mark(tb, 'b' - 'a', start) == Status::done) r.first = start;
    if (find_mark(tb, 'k' - 'a', end) == Status::done) r.last = end;
    // An empty buffer comes through here too and keeps the range 1 to 0.
    if (r.last < r.first) r = {1, tb.last_line};
    return r;
}

void for_each_figure(const Interpreter& in, GraphicModel& model, const FigureQuery& query,
                     int16_t first, int16_t last, const FigureVisit& visit) {
    TextBuffer& tb = in.buffer;
    // One before the first line, because each turn starts by asking for the line after the current
    // one.
    tb.current_line = static_cast<int16_t>(first - 1);
    for (;;) {
        const int16_t from = next_line(tb, tb.current_line);
        if (from < first || from > last) return;
        const std::optional<FigureHit> hit = find_figure(in, from, last, query, model.pending);
        if (!hit) return;
        // Set before the visit, so the visit can read the hit from the model; its argument is a
        // separate copy that survives changes to model.hit.
        model.hit = *hit;
        const Visited visited = visit(*hit);
        if (visited.next == Next::stop) return;
        // A figure without lines of its own (a LINEA without points ends
        // nowhere) must not bring the search back: on after where it began,
        // unless the visit took lines away.
        if (visited.line_delta >= 0 && tb.current_line < from) tb.current_line = from;
        // Keeps the end on the same line of text: if a visit turns 3 lines into 5 in a range
        // ending at 20, the range now ends at 22.
        last = static_cast<int16_t>(last + visited.line_delta);
    }
}

void for_each_in_range(const Interpreter& in, GraphicModel& model, const FigureQuery& query,
                       const FigureVisit& visit) {
    const LineRange range = display_range(in.buffer);
    if (range.first > 1) replay_attributes(in, 1, range.first);
    for_each_figure(in, model, query, range.first, range.last, visit);
}

void for_each_member(const Interpreter& in, GraphicModel& model, const FigureVisit& visit) {
    for_each_in_range(in, model, FigureQuery{.search = FigureSearch::marked_figure}, visit);
}

void mark_lines(TextBuffer& tb, int16_t first, int16_t last) {
    // last must be a line of the buffer: the list is circular, and a larger number would run on
    // over its head.
    if (first < 1 || last < first) return;
    LineRecord* record = line_record(tb, first);
    // Counted in int: a figure may end on line 32767.
    for (int n = first; n <= last; ++n, record = record->next) record->mark = 1;
}

void clear_line_marks(TextBuffer& tb) {
    for (LineRecord* r = tb.head->next; r != tb.head; r = r->next) r->mark = 0;
}

namespace {

// What a figure's lines hold, as far as rewriting them is concerned.
struct LineContents {
    int other_commands = 0; // commands besides the figure's and its PSET
    int operands = 0;       // points after the figure's keyword
    // Carried from line to line, so operands on continuation lines still count for a keyword on
    // the first.
    bool figure_seen = false;
};

bool is_letter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

void scan_line(std::string_view text, const char* figure_keyword, LineContents& c) {
    for (size_t i = 0; i < text.size();) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch == '"') { // a string: up to its closing quote
            const size_t end = text.find('"', i + 1);
            // A string left open takes the rest of the line.
            i = end == std::string_view::npos ? text.size() : end + 1;
        } else if (is_letter(ch)) {
            // Uppercased; 16 letters are already more than any keyword has.
            char word[17];
            size_t n = 0;
            // Letters past the sixteenth are skipped but not stored, so the scan still gets past
            // the whole word.
            for (; i < text.size() && is_letter(static_cast<unsigned char>(text[i])); ++i)
                if (n < 16) word[n++] = static_cast<char>(text[i] & ~0x20);
            word[n] = '\0';
            const Keyword* k = find_keyword(word);
            if (!k) continue;
            // Only the first match is the figure itself. The same keyword again, or a PSETA or
            // PSETR after it, counts as another command.
            if (!c.figure_seen && std::strcmp(k->name, figure_keyword) == 0)
                c.figure_seen = true;
            else if (c.figure_seen ||
                     (std::strcmp(word, "PSETA") != 0 && std::strcmp(word, "PSETR") != 0))
                ++c.other_commands;
        } else {
            // Brackets before the keyword belong to the drawing position: PSETA with a point, then
            // the keyword with two, gives 2 operands.
            if (ch == '(' && c.figure_seen) ++c.operands;
            ++i;
        }
    }
}

} // namespace

bool figure_owns_its_lines(TextBuffer& tb, const FigureHit& hit) {
    if (!hit.picked_keyword || hit.start_line < 1 || hit.end_line < hit.start_line) return false;
    LineContents c;
    const LineRecord* record = line_record(tb, hit.start_line);
    for (int n = hit.start_line; n <= hit.end_line; ++n, record = record->next)
        scan_line(record->view(), hit.picked_keyword, c);
    // Fewer operands than points is fine, since a long form takes its first point from the drawing
    // position.
    return c.figure_seen && c.other_commands == 0 &&
           c.operands <= static_cast<int>(hit.points.size());
}
