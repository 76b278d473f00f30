/*
 * Plays a range of script lines by sending each keyword to its handler, for drawing, for
 * rebuilding the attributes or for finding a figure. The public functions check the range, build a
 * PlayContext and describe the job in a Run, and one dispatch loop does the work for all three.
 * The handlers read their operands from the shared reader and leave the next token there, so
 * anything needed about the current command must be saved before its handler runs.
 */
#include "picture/playback.hpp"

#include "buffer/text_buffer.hpp"
#include "core/interrupt.hpp"
#include "picture/interpreter.hpp"
#include "picture/keywords.hpp"
#include "picture/script_reader.hpp"
#include "platform/platform.hpp"

#include <algorithm>
#include <cstdlib>

namespace {

enum class Pass : uint8_t { draw, attributes, search };

// What one run of the dispatch loop does.
struct Run {
    Pass pass = Pass::draw;
    int16_t after_boundary = 0;
    // dispatch follows draw in a draw pass and query in a search pass without testing them, so the
    // pointer must be set together with its pass.
    const DrawOptions* draw = nullptr;  // Pass::draw
    const FigureQuery* query = nullptr; // Pass::search
};

// A range beyond the buffer would never end: the reader wraps past it.
bool valid_range(const TextBuffer& tb, int16_t first, int16_t last) {
    // last may lie past the end of the buffer: with 7 lines, 5 to 9 is accepted, and the callers
    // cut it to 5 to 7.
    return first >= 1 && last >= first && first <= tb.last_line;
}

int16_t colour_for_class(const PlaySettings& s, int16_t colour_class) {
    if (colour_class == class_after) return s.after_color;
    if (colour_class == class_aid) return s.aid_color;
    return s.draw_color;
}

void whole_screen_clip(Screen& screen) {
    gfx_set_clip(screen, 0, 0, 639, 399);
}

bool near_pick(const FigureQuery& query, int16_t step, UnitPoint q) {
    // The reach is a square of one step each way, edges included. Widening to 32 bits keeps the
    // difference of two far-apart coordinates from wrapping.
    return std::abs(int32_t{q.x} - query.pick.x) <= step &&
           std::abs(int32_t{q.y} - query.pick.y) <= step;
}

bool in_pick_rectangle(const FigureQuery& query, UnitPoint q) {
    // The corners may come in either order, and points on the border count as inside.
    UnitPoint a = query.corner0, b = query.corner1;
    return q.x >= std::min(a.x, b.x) && q.x <= std::max(a.x, b.x) && q.y >= std::min(a.y, b.y) &&
           q.y <= std::max(a.y, b.y);
}

bool passes_rectangle_test(const FigureQuery& query, const PointList& list) {
    // Needed for the all-inside case, as all_of is true for an empty list.
    if (list.point_count == 0) return false;
    auto points = list.used();
    auto inside = [&](UnitPoint q) { return in_pick_rectangle(query, q); };
    return query.touch == Touch::any_inside ? std::any_of(points.begin(), points.end(), inside)
                                            : std::all_of(points.begin(), points.end(), inside);
}

// Whether the command just handled is the figure the query looks for; sets
// insert_index when it is.
bool figure_found(const FigureQuery& query, int16_t step, PointList& list) {
    switch (query.search) {
    case FigureSearch::pick_vertex:
        for (int16_t i = 0; i < list.point_count; ++i)
            if (near_pick(query, step, list.points[i])) {
                // The index is one past the vertex hit: a hit on points[0] gives 1. The first
                // vertex within reach wins, even if a later one is nearer.
                list.insert_index = static_cast<int16_t>(i + 1);
                return true;
            }
        return false;
    case FigureSearch::in_rectangle:
        if (!passes_rectangle_test(query, list)) return false;
        list.insert_index = list.point_count;
        return true;
    case FigureSearch::first_figure:
    case FigureSearch::marked_figure:
        if (list.point_count == 0) return false;
        list.insert_index = list.point_count;
        return true;
    }
    return false;
}

void clear_points(PointList& list) {
    list.point_count = list.insert_index = 0;
}

bool quits_step(int key) {
    return key == 'Q' || key == 'q' || key == 3 || key == '.';
}

// The one dispatch loop: every keyword of the range goes to its handler.
// Returns the figure when a search found one.
std::optional<FigureHit> dispatch(PlayContext& play, int16_t first, int16_t last, const Run& run) {
    const Interpreter& in = play.in;
    TextBuffer& tb = in.buffer;
    ScriptReader& r = in.reader;
    Screen& screen = in.platform.screen;
    const View& view = in.view;
    // Tested for every keyword: kept at hand.
    const bool drawing = run.pass == Pass::draw;
    const bool replaying = run.pass == Pass::attributes;
    // Set by find_figure together with play.points, so the list is touched only when there is one.
    const bool collecting = play.collecting;
    const bool stepping = drawing && run.draw->stepping == Stepping::key_after_each;
    const bool shown = drawing && run.draw->display == Display::graphics;
    const bool marked_only =
        run.pass == Pass::search && run.query->search == FigureSearch::marked_figure;
    prepare_graphics(in.platform);
    if (drawing)
        gfx_set_clip(screen, view.redraw_xmin, view.redraw_ymin, view.redraw_xmax,
                     view.redraw_ymax);
    reader_start_lines(in, first, last, ReadDirection::forward,
                       replaying ? ReadLines::attribute_lines : ReadLines::all, run.after_boundary);
    in.text_mode_restore = false;
    if (shown) {
        text_display(screen, false);
        gfx_display(screen, true);
    }
    int16_t keyword_class = class_normal;
    Token t = read_token(r);
    while (t != Token::end) {
        // Numbers, strings and unknown words are passed over one token at a time, which also drops
        // the operands of commands skipped further down.
        const Keyword* k = t == Token::word ? token_keyword(r) : nullptr;
        if (!k) {
            t = read_token(r);
            continue;
        }
        if (!replaying) {
            // Colour and class are taken before the handler runs, because it reads ahead to the
            // next command, which may belong to another class.
            play.drawing_colour = colour_for_class(in.settings, r.colour_class);
            keyword_class = r.colour_class;
        }
        // The list must hold the points of one command only, or the search would test those of
        // earlier figures too.
        if (collecting) clear_points(*play.points);
        // A replay runs the attribute keywords only, a marked search the
        // others on marked lines only.
        if (!(k->flags & keyword_attribute) && (replaying || (marked_only && !r.record->mark))) {
            t = read_token(r);
            continue;
        }
        play.kind = k->kind;
        int16_t keyword_line = r.line;
        t = k->handler(play, (k->flags & keyword_relative) != 0);
        check_interrupt();
        // The reader has already moved on to the next command's line; quitting
        // stays on the line of the command just shown.
        if (stepping && quits_step(key_wait(in.platform))) {
            tb.current_line = keyword_line;
            whole_screen_clip(screen);
            return std::nullopt;
        }
        if (collecting && figure_found(*run.query, in.settings.step, *play.points)) {
            FigureSearch search = run.query->search;
            tb.current_line =
                search == FigureSearch::pick_vertex || search == FigureSearch::first_figure
                    ? prev_line(tb, play.start_line)
                    : play.end_line;
            // The points stay filled for the caller on this way out. The clip needs no resetting,
            // since only a draw pass narrows it.
            return FigureHit{.picked_keyword = k->name,
                             .picked_kind = k->kind,
                             .picked_class = keyword_class,
                             .start_line = play.start_line,
                             .end_line = play.end_line,
                             .points = play.points->used()};
        }
        // Waiting input ends the drawing but still goes through the closing steps below, so the
        // current line becomes last even though later lines were not drawn.
        if (drawing && key_peek_live(in.platform)) break;
        // A word that ended the operands is the next keyword and must not be read over; a leftover
        // number or string is.
        if (t == Token::number || t == Token::string) t = read_token(r);
    }
    // Reached when no figure was found, so the caller does not see the points of the last command
    // tried.
    if (collecting) clear_points(*play.points);
    if (shown && run.draw->end_wait == EndWait::bell_and_key) {
        con_putc(in.platform.console, 7);
        key_wait(in.platform);
    }
    whole_screen_clip(screen);
    tb.current_line = last;
    return std::nullopt;
}

PlayContext context_for(const Interpreter& in) {
    return PlayContext{.in = in, .reader = in.reader, .picture = in.picture};
}

} // namespace

void prepare_graphics(Platform& platform) {
    if (platform.graphics_ready) return;
    platform.graphics_ready = true;
    Screen& screen = platform.screen;
    gfx_init(screen);
    text_display(screen, true);
    gfx_display(screen, false);
    gfx_enable_16_colours(screen);
    load_default_palette(screen);
}

void load_default_palette(Screen& screen) {
    // Black, blue, red, magenta, green, cyan, yellow, white, twice; 8 and 9
    // belong to the graphic editor.
    for (int16_t i = 0; i < 16; ++i) {
        if (i == 8 || i == 9) continue;
        // Bit 4 switches green, bit 2 red and bit 1 blue. Entry 6 has bits 4 and 2 and gives 15,
        // 15, 0, yellow; entry 14 gives the same.
        palette_set(screen, i, i & 4 ? 15 : 0, i & 2 ? 15 : 0, i & 1 ? 15 : 0);
    }
}

Status draw_lines(const Interpreter& in, int16_t first, int16_t last, const DrawOptions& options) {
    if (!valid_range(in.buffer, first, last)) return Status::error;
    PlayContext play = context_for(in);
    dispatch(play, first, std::min(last, in.buffer.last_line),
             Run{.pass = Pass::draw, .after_boundary = options.after_boundary, .draw = &options});
    return Status::done;
}

std::optional<FigureHit> find_figure(const Interpreter& in, int16_t first, int16_t last,
                                     const FigureQuery& query, PointList& points) {
    if (!valid_range(in.buffer, first, last)) return std::nullopt;
    PlayContext play = context_for(in);
    // Both fields are needed: collecting makes dispatch test each command, and points is the list
    // it tests.
    play.collecting = true;
    play.points = &points;
    return dispatch(
        play, first, std::min(last, in.buffer.last_line),
        Run{.pass = Pass::search, .after_boundary = query.after_boundary, .query = &query});
}

Status replay_attributes(const Interpreter& in, int16_t first, int16_t last) {
    if (!valid_range(in.buffer, first, last)) return Status::error;
    PlayContext play = context_for(in);
    dispatch(play, first, std::min(last, in.buffer.last_line), Run{.pass = Pass::attributes});
    return Status::done;
}

void catch_up_state(const Interpreter& in, int16_t& after_boundary) {
    TextBuffer& tb = in.buffer;
    int16_t current = tb.current_line;
    // With the boundary at 10 and the current line at 14, only the lines after 10 are replayed.
    // When the current line is at or before the boundary nothing is replayed, and the boundary
    // just moves back.
    if (current > after_boundary) replay_attributes(in, next_line(tb, after_boundary), current);
    after_boundary = current;
}
