/*
 * Undoes or redoes one step of the script and brings the picture and panel in line with it.
 */
#include "graphic/modes/history_keys.hpp"

#include "buffer/text_buffer.hpp"
#include "graphic/model/model.hpp"
#include "graphic/model/searches.hpp"
#include "graphic/modes/editing.hpp"
#include "graphic/modes/pick_mode.hpp"
#include "graphic/modes/status.hpp"
#include "graphic/session.hpp"
#include "graphic/view/redraw.hpp"
#include "ui/ui.hpp"

#include <algorithm>

void history_key(GraphicSession& s, HistoryKey key) {
    TextBuffer& tb = s.buffer;
    const bool undo = key == HistoryKey::undo;
    if (!(undo ? can_undo(tb) : can_redo(tb))) {
        bell(s.ui);
        return;
    }
    if (figure_picked(s)) pick_release(s);
    const LineRange before = display_range(tb);
    if ((undo ? undo_step(tb) : redo_step(tb)) != Replay::done) {
        bell(s.ui);
        return;
    }
    GraphicModel& g = s.model;
    g.hit = {}; // the lines of the last figure found may hold another now
    const LineRange after = display_range(tb);
    const bool range_moved = after.first != before.first || after.last != before.last;
    if (range_moved || tb.history.replayed_from <= std::max(before.last, after.last))
        redraw_picture(s);
    g.after_boundary = tb.current_line;
    pick_status(s);
}
