/*
 * Carries out the keys that set the marks b and k, show hidden lines again, edit the marked lines
 * or move the current line to the end. The mark functions serve both their direct keys and the
 * letters after Ctrl-K, which line_block_command reads as one modal event and hands to
 * range_letter. Changes to marks and hiding redraw the picture, while block edits and go_to_end
 * finish with pick_status.
 */
#include "graphic/modes/range_keys.hpp"

#include "buffer/text_buffer.hpp"
#include "core/keys.hpp"
#include "core/settings.hpp"
#include "graphic/model/model.hpp"
#include "graphic/model/script_writer.hpp"
#include "graphic/model/searches.hpp"
#include "graphic/modes/editing.hpp"
#include "graphic/modes/pick_mode.hpp"
#include "graphic/modes/status.hpp"
#include "graphic/modes/tracking.hpp"
#include "graphic/session.hpp"
#include "graphic/view/drawing.hpp"
#include "graphic/view/redraw.hpp"
#include "graphic/view/rendered_view.hpp"
#include "picture/interpreter.hpp"
#include "picture/picture_state.hpp"
#include "picture/playback.hpp"
#include "ui/mode.hpp"
#include "ui/ui.hpp"

#include <algorithm>

namespace {

// The letter after Ctrl-K, its case and Ctrl form alike.
void range_letter(GraphicSession& s, int key) {
    // The low five bits are the same for a letter and its Ctrl form: 'C' is 0x43 and Ctrl-C is 3,
    // and both give '@' + 3 = 'C'.
    const int letter = '@' + (upper_key(key) & 0x1F);
    RangeEdit edit = RangeEdit::copy;
    switch (letter) {
    case 'B': range_start_after(s); return;
    case 'K': range_end_here(s); return;
    case 'N': range_clear(s); return;
    case 'C': edit = RangeEdit::copy; break;
    case 'V': edit = RangeEdit::move; break;
    case 'Y': edit = RangeEdit::remove; break;
    default: bell(s.ui); return;
    }
    if (edit_marked_range(s.writer, edit) != Status::done) bell(s.ui);
    // An edit can shift line numbers, so the old boundary is dropped before pick_status hands it
    // to catch_up_state.
    s.model.after_boundary = 0;
    pick_status(s);
}

} // namespace

void range_start_after(GraphicSession& s) {
    TextBuffer& tb = s.buffer;
    // After the last line next_line gives 0, the value range_clear writes to clear a mark, so
    // there the mark stays as it is.
    if (tb.current_line != tb.last_line)
        set_range_mark(s.writer, 'b', next_line(tb, tb.current_line));
    redraw_picture(s);
}

void range_end_here(GraphicSession& s) {
    // Line 0 is no line to end on.
    set_range_mark(s.writer, 'k', s.buffer.current_line);
    redraw_picture(s);
}

void range_clear(GraphicSession& s) {
    set_range_mark(s.writer, 'b', 0);
    set_range_mark(s.writer, 'k', 0);
    redraw_picture(s);
}

void range_unhide(GraphicSession& s) {
    const LineRange range = display_range(s.buffer);
    set_hidden(s.writer, range.first, range.last, Hidden::off);
    redraw_picture(s);
}

void range_redraw_to_current(GraphicSession& s) {
    if (s.buffer.current_line >= display_range(s.buffer).first)
        redraw_picture_up_to(s, s.buffer.current_line);
}

void go_to_end(GraphicSession& s) {
    GraphicModel& g = s.model;
    TextBuffer& tb = s.buffer;
    const Settings& settings = s.settings;
    if (in_pick_mode(s)) pick_release(s);
    // Drawing the lines below changes the picture state; it is put back so that pick_status
    // catches up from where the state stood.
    const PictureState saved = s.picture;
    tb.current_line = tb.last_line;
    // With equal colours the lines look the same on either side of the current line, so nothing
    // has to be drawn again.
    if (settings.after_color != settings.draw_color && !rendered_view_on(s)) {
        const LineRange range = display_range(tb);
        // A boundary on the last line has line 0 after it: the range plays
        // again from its first line.
        const int16_t from = std::max<int16_t>(next_line(tb, g.after_boundary), range.first);
        const int16_t to = std::min(tb.current_line, range.last);
        if (from >= 1 && from <= to) {
            ProvisionalDrawing scope(s);
            draw_lines(interpreter_of(s), from, to, {.after_boundary = tb.current_line});
        }
    }
    s.picture = saved;
    pick_status(s);
}

void line_block_command(GraphicSession& s) {
    Mode prefix{.read = [&] { return graphic_event(s); },
                .handle =
                    [&](const Event& e) {
                        range_letter(s, e.key);
                        return Answer::leave;
                    }};
    // The handler answers leave to its first event, so exactly one key is taken, and the lambdas'
    // references stay valid for the whole call.
    run_modal(s.ui, prefix);
}
