/*
 * Puts a text figure into the script. text_entry settles the pending points, asks for the text and
 * keeps it in text_store; text_output then writes a PSETA and a TYPE line, preceded by a TEXT line
 * when the box between two points differs from the field size in force. Room is counted before the
 * prompt and again before writing, so a text that cannot go in whole is turned away before any
 * line is written.
 */
#include "graphic/modes/text_tool.hpp"

#include "core/settings.hpp"
#include "dialogs/text_attributes.hpp"
#include "dialogs/text_entry.hpp"
#include "graphic/model/emission.hpp"
#include "graphic/model/model.hpp"
#include "graphic/model/script_writer.hpp"
#include "graphic/modes/editing.hpp"
#include "graphic/modes/point_edit.hpp"
#include "graphic/modes/status.hpp"
#include "graphic/session.hpp"
#include "graphic/view/drawing.hpp"
#include "graphic/view/list_window.hpp"
#include "picture/picture_state.hpp"
#include "picture/rasteriser.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "ui/ui.hpp"

#include <cstring>
#include <string>

namespace {

constexpr int text_compare = 5; // a TEXT line replaces the current one's

// Whether a text at the pending points goes in whole; the bell when not.
bool room_for_text(GraphicSession& s) {
    if (has_room(s.writer, text_figure_lines(s, s.model.pending.used()))) return true;
    bell(s.ui);
    return false;
}

void store_text(GraphicSession& s, const std::string& text) {
    auto& store = s.model.text_store;
    std::memcpy(store.data(), text.data(), text.size());
    store[text.size()] = '\0';
}

} // namespace

// Two lines are PSETA and TYPE; the third is the TEXT line a new field size needs, which adds
// nothing when it replaces the current line. The corners are copied, so counting leaves the
// caller's points alone.
int text_figure_lines(GraphicSession& s, std::span<const UnitPoint> points) {
    const PictureState& p = s.picture;
    if (points.size() < 2) return 2;
    UnitPoint start = points[0], end = points[1];
    const UnitPoint field = start_in_box(start, end, p.rotation);
    if (field.x == p.field_width && field.y == p.field_height) return 2;
    PictureState boxed = p;
    boxed.field_width = field.x;
    boxed.field_height = field.y;
    return replaces_current_line(s.writer, text_line(boxed), text_compare) ? 2 : 3;
}

int text_output(GraphicSession& s) {
    GraphicModel& g = s.model;
    const char* text = g.text_store.data();
    if (count_characters(text) == 0) return 0;
    if (!room_for_text(s)) return 0;
    if (g.pending.point_count >= 2) {
        PictureState& p = s.picture;
        const UnitPoint field = start_in_box(g.pending.points[0], g.pending.points[1], p.rotation);
        // The state takes the new size first because text_line builds its line from it; a
        // following text with the same box then needs no TEXT line.
        if (field.x != p.field_width || field.y != p.field_height) {
            p.field_width = field.x;
            p.field_height = field.y;
            if (put_command_line(s.writer, text_line(p), text_compare) == Put::refused) bell(s.ui);
        }
    }
    if (insert_lines(s.writer, {pseta_line(g.pending.points[0]), type_line(text)}) !=
        Status::done) {
        bell(s.ui);
        return 0;
    }
    return 1;
}

void text_entry(GraphicSession& s) {
    GraphicModel& g = s.model;
    const Settings& settings = s.settings;
    // As a tool key does: the points are about to be cleared under the drag.
    if (g.drag) cancel_drag(s);
    draw_points(s, settings.back_color, Tool::none);
    g.tool = Tool::text;
    tool_highlights(s); // the text tool takes its points as a box
    if (g.pending.point_count == 0) return;
    // No text is asked for that could not go in whole: the points stay.
    if (!room_for_text(s)) {
        draw_points(s, settings.edit_color, Tool::none);
        return;
    }
    // A box has two corners; insert_index moves back with the count so that it stays inside the
    // list.
    if (g.pending.point_count > 2) {
        g.pending.point_count = 2;
        g.pending.insert_index = 2;
    }
    draw_points(s, settings.edit_color, Tool::none);

    // Stays 0 after a cancelled prompt, an empty text or a refused insertion; the points are then
    // erased and dropped with no text drawn. The drawing comes before drop_points, which empties
    // the list.
    int written = 0;
    if (const std::optional<std::string> text = text_prompt(s.dialogs)) {
        store_text(s, *text);
        written = text_output(s);
    }
    draw_points(s, settings.back_color, Tool::none);
    if (written) draw_points(s, settings.draw_color, Tool::text);
    drop_points(g);
    pointer_show(s.ui.platform, 0);
    list_window_close(s);
    enter_graphic_screen(s);
}
