/*
 * Draws the frames of the left panel and the right menu strip, and writes the panel's fields and
 * lit menu rows from the session's model, buffer and settings. Fields go to fixed screen
 * positions, padded so that new text covers old. The point counts take a detour: while a
 * PointCountsHeld lives, show_point_counts only stores them in the view, and the last holder to
 * end writes them.
 */
#include "graphic/view/panel.hpp"

#include "buffer/text_buffer.hpp"
#include "core/messages.hpp"
#include "core/settings.hpp"
#include "graphic/model/model.hpp"
#include "graphic/session.hpp"
#include "graphic/view/view_state.hpp"
#include "platform/platform.hpp"
#include "ui/menu.hpp"
#include "ui/text.hpp"
#include "ui/ui.hpp"

namespace {

struct PanelBox {
    int16_t y0, y1;
};
constexpr PanelBox framed_boxes[] = {
    {175, 191}, // view name
    {191, 223}, // texture
    {223, 271}, // pel size
    {287, 399}, // colour
    {335, 399}, // its lower part
};

} // namespace

void draw_panel_frames(GraphicSession& s) {
    Screen& screen = s.ui.platform.screen;
    constexpr int frame = 7;
    gfx_set_clip(screen, 0, 0, 639, 399);
    gfx_box_fill(screen, 0, 0, 63, 399, 0);
    gfx_box_fill(screen, 576, 0, 639, 399, 0);
    gfx_box(screen, 0, 0, 63, 399, frame);
    gfx_box(screen, 576, 0, 639, 399, frame);
    // The strip is ruled every 16 pixels, at y 15, 31 and so on; k = 24 gives 15 + 384 = 399, the
    // frame's own bottom edge.
    for (int16_t k = 0; k <= 24; ++k) {
        auto y = static_cast<int16_t>(15 + 16 * k);
        gfx_line(screen, 576, y, 639, y, frame);
    }
    for (const PanelBox& box : framed_boxes) gfx_box(screen, 0, box.y0, 63, box.y1, frame);
}

namespace {

PointCounts point_counts(const GraphicSession& s) {
    const GraphicModel& m = s.model;
    const TextBuffer& tb = s.buffer;
    return {.point_count = m.pending.point_count,
            .insert_index = m.pending.insert_index,
            .line = tb.current_line,
            .merge = m.options.merge ? ' ' : 'I',
            .relative = s.settings.relative_coords ? 'R' : ' ',
            .pen = m.options.relative_pen ? 'r' : ' ',
            .at_last = tb.current_line == tb.last_line ? '$' : ' '};
}

// The numbers are padded to three columns, so 7 written after 123 leaves no old digit behind.
void write_point_counts(GraphicSession& s, const PointCounts& c) {
    text_printf(s.ui, "\e[6;3H%3d %c\e[7;2H(%3d)%c%c\e[10;2HL=%3d%c", c.point_count, c.merge,
                c.insert_index, c.relative, c.pen, c.line, c.at_last);
}

} // namespace

void show_point_counts(GraphicSession& s) {
    const PointCounts counts = point_counts(s);
    // Newer counts replace those stored before, so a hold keeps just the final state.
    if (s.view.counts_held > 0)
        s.view.counts_due = counts;
    else
        write_point_counts(s, counts);
}

PointCountsHeld::PointCountsHeld(GraphicSession& s) : s_(s) {
    ++s.view.counts_held;
}

PointCountsHeld::~PointCountsHeld() {
    GraphicView& view = s_.view;
    // Holders nest: an inner one leaves counts_due for the outer one, and a hold during which no
    // counts were shown writes nothing.
    if (--view.counts_held > 0 || !view.counts_due) return;
    const PointCounts due = *view.counts_due;
    view.counts_due.reset();
    write_point_counts(s_, due);
}

void view_status(GraphicSession& s) {
    const GraphicModel& m = s.model;
    menu_row(s.ui, row_cont, m.options.continuous);
    menu_row(s.ui, row_aid, m.options.aid);
    // Stays the name for a zoom other than 1, 2, 4 or 8.
    const char* name = N_(" 1/2  ");
    switch (m.view.zoom) {
    case 1: name = N_("Normal"); break;
    case 2: name = N_(" Zoom2"); break;
    case 4: name = N_(" Zoom4"); break;
    case 8: name = N_(" Zoom8"); break;
    default: break;
    }
    text_printf(s.ui, "\e[12;2H%s", tr(name));
}

void highlight_tool_rows(GraphicSession& s) {
    const GraphicModel& m = s.model;
    const int lit = tool_row(m.tool).menu_row;
    for (int row = 0; row < 8; ++row) menu_row(s.ui, row, row == lit);
    menu_row(s.ui, row_block, m.options.touch);
    menu_row(s.ui, row_rect, m.options.rect);
}

// Code 1 lights row 2 and code 6 row 7; transform 0 matches no code, so all six rows go unlit.
void highlight_transform(GraphicSession& s, int16_t transform) {
    for (int16_t code = 1; code <= 6; ++code) menu_row(s.ui, code + 1, transform == code);
}

void show_picked_keyword(GraphicSession& s, const char* keyword) {
    text_printf(s.ui, "\e[11;2H%-6s", keyword ? keyword : "");
}

void menu_show(GraphicSession& s) {
    menu_rows_show(s.ui);
    view_status(s);
}
