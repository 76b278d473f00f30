#include "graphic/text_tool.hpp"

#include "app/app.hpp"
#include "dialogs/text_attributes.hpp"
#include "dialogs/text_entry.hpp"
#include "graphic/command_lines.hpp"
#include "graphic/figure_tools.hpp"
#include "graphic/graphic_mode.hpp"
#include "graphic/list_window.hpp"
#include "graphic/panel.hpp"
#include "graphic/pick.hpp"
#include "graphic/point_edit.hpp"
#include "graphic/points.hpp"
#include "picture/rasteriser.hpp"
#include "picture/unit.hpp"
#include "platform/pointer.hpp"
#include "ui/ui.hpp"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

enum class Pick { smaller, larger };

// Where the text starts in the box of two points, and whether the field's
// width runs along y, for each character rotation: the text drawn from the
// start point fills the box.
struct BoxCorner {
    Pick x, y;
    bool turned;
};
constexpr BoxCorner box_corners[] = {
    {Pick::smaller, Pick::smaller, false}, // upright
    {Pick::larger, Pick::smaller, true},   // facing left
    {Pick::larger, Pick::larger, false},   // upside down
    {Pick::smaller, Pick::larger, true},   // facing right (the rasteriser's default too)
};

int16_t pick(Pick which, int16_t a, int16_t b) {
    return which == Pick::smaller ? std::min(a, b) : std::max(a, b);
}

// Point 0 becomes the start point and point 1 the opposite corner; returns
// the field size the box asks for.
UnitPoint start_in_box(UnitPoint& start, UnitPoint& end, uint8_t rotation) {
    const BoxCorner& corner = box_corners[std::min<uint8_t>(rotation, 3)];
    const auto dx = static_cast<int16_t>(std::abs(end.x - start.x));
    const auto dy = static_cast<int16_t>(std::abs(end.y - start.y));
    const auto flip = [](Pick p) { return p == Pick::smaller ? Pick::larger : Pick::smaller; };
    const UnitPoint first{pick(corner.x, start.x, end.x), pick(corner.y, start.y, end.y)};
    const UnitPoint second{pick(flip(corner.x), start.x, end.x),
                           pick(flip(corner.y), start.y, end.y)};
    start = first;
    end = second;
    return corner.turned ? UnitPoint{dy, dx} : UnitPoint{dx, dy};
}

std::string pseta_line(UnitPoint point) {
    UnitText x, y;
    char line[40];
    std::snprintf(line, sizeof line, "PSETA (%s,%s)\n", unit_to_text(x, point.x),
                  unit_to_text(y, point.y));
    return line;
}

// Whether a text at the pending points goes in whole; the bell when not.
bool room_for_text(App& app) {
    if (app.buffer.last_line + text_figure_lines(app, app.graphic.pending.used()) <= max_lines)
        return true;
    bell(app.ui);
    return false;
}

} // namespace

int text_figure_lines(App& app, std::span<const UnitPoint> points) {
    const PictureState& p = app.picture;
    if (points.size() < 2) return 2;
    UnitPoint start = points[0], end = points[1];
    const UnitPoint field = start_in_box(start, end, p.rotation);
    if (field.x == p.field_width && field.y == p.field_height) return 2;
    PictureState boxed = p;
    boxed.field_width = field.x;
    boxed.field_height = field.y;
    return replaces_current_line(app, text_line(boxed), 5) ? 2 : 3;
}

int text_output(App& app) {
    EditorState& g = app.graphic;
    const char* text = g.text_store.data();
    if (count_characters(text) == 0) return 0;
    if (!room_for_text(app)) return 0;
    if (g.pending.point_count >= 2) {
        PictureState& p = app.picture;
        const UnitPoint field = start_in_box(g.pending.points[0], g.pending.points[1], p.rotation);
        if (field.x != p.field_width || field.y != p.field_height) {
            p.field_width = field.x;
            p.field_height = field.y;
            put_command_line(app, text_line(p), 5);
        }
    }
    const std::string type = std::string("TYPE \"") + text + "\n";
    if (insert_lines(app.buffer, pseta_line(g.pending.points[0])) != Status::done ||
        insert_lines(app.buffer, type) != Status::done) {
        bell(app.ui);
        return 0;
    }
    return 1;
}

void text_entry(App& app) {
    EditorState& g = app.graphic;
    const Settings& s = app.settings;
    // As a tool key does: the points are about to be cleared under the drag.
    if (g.dragging) cancel_drag(app);
    draw_points(app, s.back_color, 0);
    g.tool = tool_text;
    tool_highlights(app); // the text tool takes its points as a box
    if (g.pending.point_count == 0) return;
    // No text is asked for that could not go in whole: the points stay.
    if (!room_for_text(app)) {
        draw_points(app, s.edit_color, 0);
        return;
    }
    if (g.pending.point_count > 2) {
        g.pending.point_count = 2;
        g.pending.insert_index = 2;
    }
    draw_points(app, s.edit_color, 0);

    int written = 0;
    if (const std::optional<std::string> text = text_prompt(app.dialogs)) {
        auto& store = g.text_store;
        std::memcpy(store.data(), text->data(), text->size());
        store[text->size()] = '\0';
        written = text_output(app);
    }
    draw_points(app, s.back_color, 0);
    if (written) draw_points(app, s.draw_color, tool_text);
    drop_points(app);
    pointer_show(app.platform, 0);
    list_window_close(app);
    graphic_reenter(app);
}
