/*
 * Brings pointer, menu, tool rows, counters and state boxes into line with the session, and sends
 * clicks to the code that handles them. pick_status is the widest refresh and includes
 * point_status, which can itself end point-edit mode, so a caller cannot count on the mode being
 * unchanged afterwards. panel_click tests the drawing area first, then the left panel, then the
 * menu strip.
 */
#include "graphic/modes/status.hpp"

#include "core/settings.hpp"
#include "dialogs/colour_box.hpp"
#include "graphic/model/model.hpp"
#include "graphic/modes/dialog_actions.hpp"
#include "graphic/modes/editing.hpp"
#include "graphic/modes/pick_mode.hpp"
#include "graphic/modes/point_edit.hpp"
#include "graphic/modes/points.hpp"
#include "graphic/session.hpp"
#include "graphic/view/drawing.hpp"
#include "graphic/view/list_window.hpp"
#include "graphic/view/panel.hpp"
#include "picture/interpreter.hpp"
#include "picture/pel_texture_status.hpp"
#include "picture/playback.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "ui/menu.hpp"
#include "ui/ui.hpp"

namespace {

struct StatusBox {
    int16_t y0, y1;
};

// The boxes of the left panel that open a dialog; the D:Etc. box is bounded
// by its neighbours.
struct BoxDialog {
    StatusBox box;
    void (*dialog)(GraphicSession& s);
};
// Both ends of a box count as inside, so neighbours share a row and the first match in this order
// wins: y 223 and 271 open the pel size editor, 287 the colour editor.
constexpr BoxDialog box_dialogs[] = {
    {{223, 271}, open_pel_size_editor},
    {{191, 223}, open_texture_editor},
    {{287, 399}, open_colour_editor},
    {{271, 287}, open_define_menu},
};

} // namespace

void menu_for_mode(GraphicSession& s) {
    if (in_pick_mode(s)) {
        pointer_set_shape(s.ui.platform, &pointer_crosshair);
        menu_show(s);
        return;
    }
    pointer_set_shape(s.ui.platform, in_point_edit(s) ? &pointer_bent_pencil : &pointer_pencil);
    menu_show(s);
}

void tool_highlights(GraphicSession& s) {
    GraphicModel& g = s.model;
    // Without a tool the option stays as it is, which lets rect_toggle switch rectangles on with
    // no tool selected.
    if (g.tool != Tool::none) g.options.rect = tool_row(g.tool).takes_box;
    highlight_tool_rows(s);
}

void point_status(GraphicSession& s) {
    show_point_counts(s);
    if (s.model.pending.point_count == 0 && in_point_edit(s)) {
        switch_editing_mode(s, s.modes.draw);
        pointer_set_shape(s.ui.platform, &pointer_pencil);
    }
}

void pick_status(GraphicSession& s) {
    GraphicModel& g = s.model;
    // Has to come first: the texture, pel size and colour box below are shown from s.picture.
    catch_up_state(interpreter_of(s), g.after_boundary);
    point_status(s);
    show_texture(s.ui.platform.console, s.picture);
    show_pel_size(s.ui.platform.console, s.picture);
    draw_colour_box(s.ui, s.picture);
    if (g.pending.point_count != 0) {
        draw_points(s, s.settings.edit_color, tool_of_kind(g.hit.picked_kind));
        show_picked_keyword(s, g.hit.picked_keyword);
    } else {
        // insert_index must lie within 0 to point_count, so an empty list needs 0.
        g.pending.insert_index = 0;
        show_picked_keyword(s, nullptr);
    }
}

void panel_click(GraphicSession& s, Pixel at) {
    if (within_columns(drawing_hit_area, at.x)) {
        if (in_pick_mode(s))
            pick_click(s);
        else
            in_point_edit(s) ? edit_click(s) : add_point(s);
        // Set after the click, because the click can change the mode. add_point reads capturing
        // for its merging, so the point just added still went by the earlier value.
        s.modes.capturing = s.model.options.continuous && in_draw_mode(s);
        return;
    }
    if (at.x < 64) {
        for (const BoxDialog& b : box_dialogs)
            if (at.y >= b.box.y0 && at.y <= b.box.y1) {
                b.dialog(s);
                return;
            }
    }
    if (at.x >= 576) {
        // The \:View item above the menu opens and closes the script list window.
        if (at.y < 16) {
            list_window_toggle(s);
            return;
        }
        // Rows are 16 pixels high below the item on top: y 16 to 31 is row 0, and y 50 gives 34 /
        // 16 = 2. Places below the last row do nothing.
        int row = (at.y - 16) / 16;
        if (row < menu_rows) menu_run(s.ui, row);
    }
}

void toggle_aid_mode(GraphicSession& s) {
    s.model.options.aid = !s.model.options.aid;
    view_status(s);
}

void toggle_cont_mode(GraphicSession& s) {
    s.model.options.continuous = !s.model.options.continuous;
    view_status(s);
}
