/*
 * Keeps a window of script lines over the top or bottom of the drawing area, centred near the
 * current line, with the display range and the picked figure highlighted. The session holds both
 * what is asked for (wanted, place) and what is on the screen (state, opened_place), and the two
 * may differ until the window is closed. While it is open, the view's redraw region and the
 * drawing clip keep the picture out of it. Closing redraws the uncovered part if needed and gives
 * the whole area back.
 */
#include "graphic/view/list_window.hpp"

#include "buffer/text_buffer.hpp"
#include "core/messages.hpp"
#include "core/settings.hpp"
#include "graphic/model/model.hpp"
#include "graphic/model/searches.hpp"
#include "graphic/session.hpp"
#include "graphic/view/redraw.hpp"
#include "graphic/view/view_state.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "platform/shift_jis.hpp"
#include "ui/text.hpp"
#include "ui/ui.hpp"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int16_t window_x = 64;
constexpr int label_width = 64;
constexpr int shown_columns = 62; // label columns 1-62; column 0 is the range marker
// Four lines stand above the current one and five below it.
constexpr int line_rows = 10, current_row = 4;

// Text rows are 16 pixels high, so the bottom window starts at y 224 and its 11 rows end at 399.
int16_t window_top(ListPlace place) {
    return place == ListPlace::bottom ? 16 * 14 : 0;
}

const Rect full_area{64, 0, 575, 399};

void redraw_only(View& view, const Rect& r) {
    set_redraw_region(view, r.x0, r.y0, r.x1, r.y1);
}
// What the picture may draw on while the window stands there.
Rect uncovered_area(ListPlace place) {
    const int16_t y = window_top(place);
    return place == ListPlace::bottom ? Rect{64, 0, 575, static_cast<int16_t>(y - 2)}
                                      : Rect{64, 176, 575, 399};
}

void open_list_window(GraphicSession& s) {
    ListWindowState& w = s.view.list_window;
    Screen& screen = s.ui.platform.screen;
    // The place is noted because w.place may change while the window stands; closing, clipping and
    // hit tests need the place where it was opened.
    w.opened_place = w.place;
    const int16_t row = w.place == ListPlace::bottom ? 14 : 0;
    w.popup = Popup{{8, row, 64, 11, 0, 0}, std::nullopt, nullptr};
    popup_open(s.ui.popups, screen, w.popup);
    const int16_t y = window_top(w.place);
    // The frame reaches one pixel above the popup, so at the top of the screen y0 is -1.
    w.window = {window_x, static_cast<int16_t>(y - 1), window_x + 511,
                static_cast<int16_t>(y + 175)};
    // From here on a picture redraw stays off the window; list_window_close lifts the limit.
    redraw_only(s.model.view, uncovered_area(w.place));
    w.state = ListState::open;

    const int back = s.settings.back_color;
    gfx_line(screen, window_x + 16, static_cast<int16_t>(y - 1), window_x + 16,
             static_cast<int16_t>(y + 15), back);
    popup_locate(s.ui, 5, 0);
    con_puts(s.ui.platform.console, tr("File : "));
    con_puts(s.ui.platform.console, s.editor.file_name());
    // At the top place the row above the window is off the screen, so the edge is drawn on the
    // window's first row instead.
    const auto edge = static_cast<int16_t>(w.place == ListPlace::bottom ? y - 1 : y);
    gfx_line(screen, window_x, edge, window_x + 511, edge, back);
}

struct Highlight {
    bool on = false;
    int first = 0, last = 0;
};

// The rows of the picked figure's lines.
Highlight picked_rows(const GraphicSession& s) {
    const GraphicModel& m = s.model;
    const int current = s.buffer.current_line;
    auto row = [&](int line) { return std::clamp(line - current + current_row, 0, line_rows - 1); };
    return {true, row(m.hit.start_line), row(m.hit.end_line)};
}

void show_row(GraphicSession& s, int i, int16_t first, int16_t last, const Highlight& h) {
    TextBuffer& tb = s.buffer;
    const int n = tb.current_line + i - current_row;
    const bool shown = n > 0 && n <= tb.last_line;
    std::string label = shown ? list_line(s, static_cast<int16_t>(n)) : std::string(64, ' ');
    // A double-byte character cut by the marker or by the last shown column
    // is shown as a space, so no half of it reaches the console.
    size_t column = 0;
    // A lead byte is passed together with its trail byte, since a trail byte may have a value that
    // would pass for a lead byte when tested alone.
    while (column < label.size()) {
        if (!sjis_lead_byte(static_cast<uint8_t>(label[column]))) {
            ++column;
            continue;
        }
        if (column == 0) label[1] = ' ';
        if (column == shown_columns) label[column] = ' ';
        column += 2;
    }
    Console& con = s.ui.platform.console;
    popup_locate(s.ui, 0, static_cast<int16_t>(i + 1));
    const bool in_range = shown && n >= first && n <= last;
    if (in_range)
        con_puts(con, i == current_row ? "\x1b[46;4m \x1b[37;4m" : "\x1b[46m \x1b[37m");
    else
        con_puts(con, i == current_row ? "\x1b[4m " : " ");
    if (h.on && i >= h.first && i <= h.last) con_puts(con, "\x1b[46m");
    con_puts(con, std::string_view(label).substr(1, shown_columns));
    // Resets the attributes, so colour and underline do not run on into the next row.
    con_puts(con, "\x1b[m");
}

void fill_window(GraphicSession& s, Picked picked) {
    const LineRange range = display_range(s.buffer);
    // A window already open is only filled again, so repeated calls do not stack popups.
    if (s.view.list_window.state != ListState::open) open_list_window(s);
    const Rect& r = s.view.list_window.window;
    gfx_box(s.ui.platform.screen, static_cast<int16_t>(r.x0 - 1), static_cast<int16_t>(r.y0 + 16),
            static_cast<int16_t>(r.x1 + 1), r.y1, 7);
    const Highlight h = picked == Picked::yes ? picked_rows(s) : Highlight{};
    for (int i = 0; i < line_rows; ++i) show_row(s, i, range.first, range.last, h);
}

} // namespace

std::string list_line(GraphicSession& s, int16_t n) {
    TextBuffer& tb = s.buffer;
    const LineRecord* record = line_record(tb, n);
    std::string label;
    if (s.editor.line_numbers()) {
        char number[16];
        std::snprintf(number, sizeof number, "%6d%c ", n,
                      record->flags & line_flag_hidden ? '+' : ' ');
        label = number;
    }
    // Marks are compared by record, not by line number.
    if (record == tb.marks['b' - 'a']) label += "<b>";
    if (record == tb.marks['k' - 'a']) label += "<k>";
    // The text gets what the labels leave of the 64 columns: after an 8-character number and one
    // mark, 53.
    label += expand_line(record->view(), label_width - static_cast<int>(label.size()));
    return label;
}

void show_list_window(GraphicSession& s, Picked picked) {
    const int visible = pointer_show(s.ui.platform, 0);
    fill_window(s, picked);
    pointer_show(s.ui.platform, visible);
}

void list_window_close(GraphicSession& s) {
    ListWindowState& w = s.view.list_window;
    if (w.state != ListState::open) return;
    const int visible = pointer_show(s.ui.platform, 0);
    popup_close(s.ui.popups, s.ui.platform.screen);
    pointer_show(s.ui.platform, visible);
    View& view = s.model.view;
    // A window still wanted at the same place is closed without redrawing the picture beneath it.
    if (!w.wanted || w.place != w.opened_place) {
        // In this state drawing_clip no longer cuts out the window, so the redraw can reach the
        // area it covered.
        w.state = ListState::redrawing;
        const Rect& r = w.window;
        // Limits the redraw to the window's rectangle, with the -1 of the top place raised to 0.
        redraw_only(view, {r.x0, std::max<int16_t>(r.y0, 0), r.x1, r.y1});
        redraw_picture(s);
    }
    // Comes after the redraw, which still needed the narrow region.
    redraw_only(view, full_area);
    w.state = ListState::closed;
}

Rect drawing_clip(const GraphicSession& s) {
    const ListWindowState& w = s.view.list_window;
    return w.state == ListState::open ? uncovered_area(w.opened_place) : full_area;
}

ListRegion list_window_region(const GraphicSession& s, int16_t x, int16_t y) {
    const ListWindowState& w = s.view.list_window;
    if (w.state != ListState::open || !point_in_rect(w.window, x, y)) return region_none;
    const int16_t top = window_top(w.opened_place);
    // The first 15 pixel rows below top are the title bar, with the close box in its left 16
    // pixels. For the bottom window, y up to 238 is title, 239 to 318 is the upper part, down to
    // about the current line, and the rest is the lower part.
    if (y < top + 15) return x < window_x + 16 ? region_close : region_title;
    return y < top + 95 ? region_upper : region_lower;
}

void list_window_variant(GraphicSession& s) {
    ListWindowState& w = s.view.list_window;
    // Changing the place first makes list_window_close see the difference and redraw the old area.
    // The window appears at its new place with the next show_list_window.
    w.place = w.place == ListPlace::top ? ListPlace::bottom : ListPlace::top;
    list_window_close(s);
}

void list_window_toggle(GraphicSession& s) {
    ListWindowState& w = s.view.list_window;
    // Switching on only records the wish; show_list_window does the opening.
    w.wanted = !w.wanted;
    if (!w.wanted) list_window_close(s);
}
