/*
 * Turns the pending points into a figure of a tool: checks that its lines fit, writes them to the
 * script, draws them and clears the points. tool_key and space_key both go through finish_figure,
 * which relies on figure_fits before it changes anything and on emit_figure for the writing. The
 * pending points and the current tool are shared through the model.
 */
#include "graphic/modes/figure_tools.hpp"

#include "core/settings.hpp"
#include "graphic/model/emission.hpp"
#include "graphic/model/model.hpp"
#include "graphic/model/script_writer.hpp"
#include "graphic/modes/editing.hpp"
#include "graphic/modes/pick_mode.hpp"
#include "graphic/modes/point_edit.hpp"
#include "graphic/modes/status.hpp"
#include "graphic/modes/text_tool.hpp"
#include "graphic/session.hpp"
#include "graphic/view/drawing.hpp"
#include "picture/picture_state.hpp"
#include "picture/rasteriser.hpp"
#include "ui/ui.hpp"

namespace {

// How many lines emit_figure adds for these points as a figure of the tool.
int figure_line_count(GraphicSession& s, Tool tool, std::span<const UnitPoint> points) {
    // Text is counted apart because its lines come from the text store as well as the points.
    if (tool == Tool::text) { // an empty text writes nothing
        const bool text = count_characters(s.model.text_store.data()) > 0;
        return text ? text_figure_lines(s, points) : 0;
    }
    return figure_line_count(s.model, s.settings, tool, static_cast<int16_t>(points.size()));
}

} // namespace

void emit_figure(GraphicSession& s, Tool tool) {
    if (tool == Tool::text) { // text figures are the text tool's
        text_output(s);
        return;
    }
    const std::vector<std::string> lines =
        figure_lines(s.model, s.settings, s.picture, tool, s.model.pending.used());
    // No lines is a valid result and not an error, so it stays silent.
    if (!lines.empty() && insert_lines(s.writer, lines) != Status::done) bell(s.ui);
    point_status(s);
}

bool figure_fits(GraphicSession& s, Tool tool, std::span<const UnitPoint> points, int freed) {
    return has_room(s.writer, figure_line_count(s, tool, points), freed);
}

// The room is checked before the drag, the preview or the tool is touched, so a false result
// leaves them as they were.
bool finish_figure(GraphicSession& s, Tool tool) {
    GraphicModel& g = s.model;
    const Settings& settings = s.settings;
    if (g.pending.point_count > 0 && !figure_fits(s, tool, g.pending.used())) {
        bell(s.ui);
        return false;
    }
    if (g.drag) cancel_drag(s);
    // The preview goes as it was drawn: an arc tool's points show as an arc.
    if (g.pending.point_count > 0) draw_points(s, settings.back_color, Tool::none);
    g.tool = tool;
    // Written before it is drawn, and dropped last, since both steps read the points.
    if (g.pending.point_count > 0) {
        emit_figure(s, tool);
        g.figure_colour =
            g.options.aid && tool != Tool::text ? settings.aid_color : settings.draw_color;
        draw_points(s, g.figure_colour, tool);
        drop_points(g);
        point_status(s);
    }
    tool_highlights(s);
    return true;
}

// The count is taken first because finish_figure resets it. With no points, or on a failure, the
// drawing position stays.
void tool_key(GraphicSession& s, Tool tool) {
    GraphicModel& g = s.model;
    const int16_t count = g.pending.point_count;
    if (!finish_figure(s, tool) || count == 0) return;
    // Clearing leaves the figure's points in the array.
    const UnitPoint end = figure_end_position(
        tool, std::span<const UnitPoint>(g.pending.points.data(), static_cast<size_t>(count)));
    s.picture.current_x = end.x;
    s.picture.current_y = end.y;
}

void space_key(GraphicSession& s) {
    GraphicModel& g = s.model;
    if (in_pick_mode(s) || g.pending.point_count == 0) {
        pick_space(s);
        return;
    }
    // In draw mode with points but no tool, they simply stay pending.
    if (g.tool != Tool::none) finish_figure(s, g.tool);
}
