/*
 * Finishes pending points as a figure and selects the tool for the next one. finish_figure does
 * the shared work of checking, wiping the preview, writing, drawing and clearing; tool_key also
 * moves the drawing position, while space_key does not.
 */
#include "graphic/figure_tools.hpp"

#include "app.hpp"
#include "graphic/emission.hpp"
#include "graphic/panel.hpp"
#include "graphic/pick.hpp"
#include "graphic/point_edit.hpp"
#include "graphic/points.hpp"

bool finish_figure(App& app, int16_t tool) {
    EditorState& g = app.graphic;
    const Settings& s = app.settings;
    if (g.pending.point_count > 0 && !figure_fits(app, tool, g.pending.used())) {
        con_putc(app.console, 7);
        return false;
    }
    if (g.dragging) cancel_drag(app);
    // The preview goes as it was drawn: an arc tool's points show as an arc.
    if (g.pending.point_count > 0) draw_points(app, s.back_color, 0);
    g.tool = tool;
    if (g.pending.point_count > 0) {
        emit_figure(app, tool);
        g.figure_colour = g.aid_mode && tool != tool_text ? s.aid_color : s.draw_color;
        draw_points(app, g.figure_colour, tool);
        drop_points(app);
        point_status(app);
    }
    tool_highlights(app);
    return true;
}

void tool_key(App& app, int16_t tool) {
    EditorState& g = app.graphic;
    // Taken before finish_figure clears the pending points; the end position needs the old count.
    const int16_t count = g.pending.point_count;
    if (!finish_figure(app, tool) || count == 0) return;
    // Clearing leaves the figure's points in the array.
    UnitPoint end = figure_end_position(tool, g.pending.points.data(), count);
    app.picture.current_x = end.x;
    app.picture.current_y = end.y;
}

void space_key(App& app) {
    EditorState& g = app.graphic;
    // With no points pending the key goes to pick_space, even outside pick mode.
    if (g.pick_mode || g.pending.point_count == 0) {
        pick_space(app);
        return;
    }
    if (g.pending.point_count > 0 && g.tool != tool_none) finish_figure(app, g.tool);
}
