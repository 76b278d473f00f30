/*
 * Handles the display range, which two marks in the text buffer delimit, and the commands that
 * work on its lines. line_block_command reads a key and either sets or clears the marks or copies,
 * moves or deletes the marked lines. The mark commands redraw the picture at once, while the line
 * edits just reset after_boundary and refresh the status.
 */
#include "graphic/range_keys.hpp"

#include "app/app.hpp"
#include "core/keys.hpp"
#include "graphic/cursor.hpp"
#include "graphic/panel.hpp"
#include "graphic/pick.hpp"
#include "graphic/points.hpp"
#include "graphic/redraw.hpp"
#include "picture/playback.hpp"

#include <algorithm>

namespace {

// Marks are numbered by letter from a = 0, so these are 1 and 10.
constexpr int mark_start = 'b' - 'a', mark_end = 'k' - 'a';

void bell(App& app) {
    bell(app.ui);
}

// The display range when both marks are set and in order.
bool marked_range(App& app, int16_t& first, int16_t& last) {
    TextBuffer& tb = app.buffer;
    // A missing mark or a start behind the end fails here, before any line is touched;
    // line_block_command then rings the bell.
    return find_mark(tb, mark_start, first) == Status::done &&
           find_mark(tb, mark_end, last) == Status::done && first <= last;
}

Status copy_move_or_delete(App& app, int letter) {
    TextBuffer& tb = app.buffer;
    int16_t first = 0, last = 0;
    if (!marked_range(app, first, last)) return Status::error;
    switch (letter) {
    case 'C': return copy_lines(tb, first, last, tb.current_line);
    case 'V': return move_lines(tb, first, last, tb.current_line);
    default: return delete_lines(tb, first, last);
    }
}

} // namespace

void range_start_after(App& app) {
    TextBuffer& tb = app.buffer;
    // On the last line no line follows to carry the mark, so the old start stays.
    if (tb.current_line != tb.last_line)
        set_mark(tb, mark_start, line_record(tb, next_line(tb, tb.current_line)));
    redraw_picture(app);
}

void range_end_here(App& app) {
    TextBuffer& tb = app.buffer;
    // Line 0 is no line to end on.
    set_mark(tb, mark_end, tb.current_line > 0 ? line_record(tb, tb.current_line) : nullptr);
    redraw_picture(app);
}

void range_clear(App& app) {
    set_mark(app.buffer, mark_start, nullptr);
    set_mark(app.buffer, mark_end, nullptr);
    redraw_picture(app);
}

void range_unhide(App& app) {
    TextBuffer& tb = app.buffer;
    // 1 to 0 is an empty range, so the loop does nothing unless display_range fills in real
    // bounds.
    int16_t first = 1, last = 0;
    display_range(app, first, last);
    for (int n = first; n <= last; ++n) { // int: the range may end on line 32767
        LineRecord* record = line_record(tb, static_cast<int16_t>(n));
        record->flags = static_cast<uint8_t>(record->flags & ~line_flag_hidden);
    }
    redraw_picture(app);
}

void range_redraw_to_current(App& app) {
    int16_t first = 1, last = 0;
    display_range(app, first, last);
    if (app.buffer.current_line >= first) redraw_picture_up_to(app, app.buffer.current_line);
}

void go_to_end(App& app) {
    EditorState& g = app.graphic;
    TextBuffer& tb = app.buffer;
    const Settings& s = app.settings;
    if (g.pick_mode) pick_release(app);
    // Drawing the lines below changes the picture state; the copy lets the next figure start from
    // where it would have before.
    const PictureState saved = app.picture;
    tb.current_line = tb.last_line;
    // With equal colours the lines after the boundary already look right and need no redraw.
    if (s.after_color != s.draw_color) {
        int16_t first = 1, last = 0;
        display_range(app, first, last);
        const int16_t from = std::max<int16_t>(next_line(tb, g.after_boundary), first);
        const int16_t to = std::min(tb.current_line, last);
        if (from >= 1 && from <= to) {
            ProvisionalDrawing scope(app);
            draw_lines(interpreter_of(app), from, to, {.after_boundary = tb.current_line});
        }
    }
    app.picture = saved;
    pick_status(app);
}

void line_block_command(App& app) {
    const int key = upper_key(graphic_key(app));
    // The low five bits are the same for a letter and its Ctrl code: K (0x4B) and Ctrl-K (0x0B)
    // both give 0x0B, and adding 0x40 yields K.
    const int letter = '@' + (key & 0x1F);
    switch (letter) {
    case 'B': range_start_after(app); return;
    case 'K': range_end_here(app); return;
    case 'N': range_clear(app); return;
    case 'C':
    case 'V':
    case 'Y':
        if (copy_move_or_delete(app, letter) != Status::done) bell(app);
        // Line numbers may have shifted, so the remembered boundary is dropped, even after a
        // failure.
        app.graphic.after_boundary = 0;
        pick_status(app);
        return;
    default: bell(app); return;
    }
}
