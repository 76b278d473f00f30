#include "dialogs/text_entry.hpp"

#include "app.hpp"
#include "dialogs/list_window.hpp"
#include "dialogs/popup.hpp"
#include "editor/function_keys.hpp"
#include "graphic/command_lines.hpp"
#include "graphic/figure_tools.hpp"
#include "graphic/graphic_mode.hpp"
#include "graphic/panel.hpp"
#include "graphic/pick.hpp"
#include "graphic/point_edit.hpp"
#include "graphic/points.hpp"
#include "interrupt.hpp"
#include "picture/rasteriser.hpp"
#include "picture/unit.hpp"
#include "platform/pointer.hpp"
#include "platform/shift_jis.hpp"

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

// The TYPE line must stay a line the buffer holds and a file reads back as
// one: 255 characters with its "TYPE \"" and "\n". A double-byte character
// is kept whole or not at all.
size_t fitting_text_length(std::string_view text) {
    constexpr size_t longest = 255 - std::char_traits<char>::length("TYPE \"\n");
    size_t length = 0;
    while (length < text.size()) {
        const size_t next = length + (sjis_lead_byte(static_cast<uint8_t>(text[length])) ? 2 : 1);
        if (next > longest) break;
        length = next;
    }
    return std::min(length, text.size());
}

// Whether a text at the pending points goes in whole; the bell when not.
bool room_for_text(App& app) {
    if (app.buffer.last_line + text_figure_lines(app, app.graphic.pending.used()) <= max_lines)
        return true;
    con_putc(app.console, 7);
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

std::string text_line(const PictureState& p) {
    UnitText width, height;
    char line[96];
    std::snprintf(line, sizeof line, "TEXT %d,%d,%d,%d,%d,%d,(%s,%s)\n", p.spacing, p.path,
                  p.rotation, p.text_attributes[0], p.text_attributes[1], p.text_attributes[2],
                  unit_to_text(width, p.field_width), unit_to_text(height, p.field_height));
    return line;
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
        con_putc(app.console, 7);
        return 0;
    }
    return 1;
}

int text_prompt(App& app) {
    popup_locate(app.console, app.popups, 0, 0);
    con_puts(app.console, "Text:");
    std::string line;
    try {
        TypedLine typed = con_gets(app.console, line);
        if (typed == TypedLine::end_typed || typed == TypedLine::ended) line.clear();
    } catch (const Interrupted&) {
        return 0; // abandoned: the text store keeps the last text
    }
    auto& store = app.graphic.text_store;
    line.resize(std::min({line.find('\n'), line.size(), store.size() - 1}));
    line.resize(fitting_text_length(line));
    std::memcpy(store.data(), line.data(), line.size());
    store[line.size()] = '\0';
    return text_output(app);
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

    pointer_show(app, 0);
    int written = 0;
    {
        Popup popup{text_entry_place, std::nullopt, nullptr};
        PopupScope line(app.popups, app.screen, popup);
        gfx_line(app.screen, 0, 351, 639, 351, 7);
        restore_system_keys(app);
        con_puts(app.console, "\x1b[>5l\x1b[>1l");
        written = text_prompt(app);
        con_puts(app.console, "\x1b[>5h\x1b[>1h");
        install_editor_keys(app);
    }
    draw_points(app, s.back_color, 0);
    if (written) draw_points(app, s.draw_color, tool_text);
    drop_points(app);
    pointer_show(app, 0);
    list_window_close(app);
    graphic_reenter(app);
}
