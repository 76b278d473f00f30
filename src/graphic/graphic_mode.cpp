#include "graphic/graphic_mode.hpp"

#include "app/app.hpp"
#include "core/interrupt.hpp"
#include "core/keys.hpp"
#include "editor/function_keys.hpp"
#include "editor/macros.hpp"
#include "graphic/block.hpp"
#include "graphic/cursor.hpp"
#include "graphic/dialog_actions.hpp"
#include "graphic/figure_tools.hpp"
#include "graphic/list_window.hpp"
#include "graphic/panel.hpp"
#include "graphic/pick.hpp"
#include "graphic/points.hpp"
#include "graphic/range_keys.hpp"
#include "graphic/redraw.hpp"
#include "graphic/stepping.hpp"
#include "graphic/view.hpp"
#include "picture/playback.hpp"
#include "picture/unit.hpp"
#include "platform/pointer.hpp"
#include "platform/window_console.hpp"

#include <cstdio>

namespace {

void insert_header_lines(App& app) {
    TextBuffer& tb = app.buffer;
    if (tb.last_line != 0) return;
    char text[96];
    std::snprintf(text, sizeof text, "CAN\nNSR\nRESET 7,3,1,1,1,1,1,1,1\nDOMAIN 0,%d,0,(0,0)\n",
                  unit_one / app.settings.step > steps_per_unit ? 3 : 2);
    tb.current_line = 0;
    if (insert_lines(tb, text) != Status::done) bell(app.ui);
}

void enter(App& app) {
    EditorState& g = app.graphic;
    Screen& s = app.platform.screen;
    gfx_enable_16_colours(s);
    out_flush(app.platform.console);
    prepare_graphics(app.platform);
    insert_header_lines(app);
    g.pick_op = 0;
    g.transform = 0;
    g.exit_requested = 0;
    con_puts(app.platform.console, "\e0\e[>1h\e[2J\e[>5h");
    con_puts(app.platform.console, "\e[2;2HMovra\e[3;1HV1.46.9\e[5;2HPoints:\e[13;2HTexture"
                                   "\e[15;2HPelSize\e[18;2HD:Etc.\e[19;2HColor\e[1;74H\\:View");
    gfx_display(s, true);
    text_display(s, true);
    install_editor_keys(app);
    draw_panel_frames(app);
    pointer_init(app.platform, app.settings.mouse_setting);
    menu_for_mode(app);
    if (!g.pick_mode) {
        draw_points(app, app.settings.edit_color, 0);
        tool_highlights(app);
    }
    pointer_show(app.platform, 1);
    cursor_warp(app, g.cursor_x, g.cursor_y);
    g.after_boundary = 0;
    pick_status(app);
}

void leave(App& app) {
    EditorState& g = app.graphic;
    if (g.pick_mode) pick_drop_on_exit(app);
    list_window_close(app);
    pointer_show(app.platform, 0);
    gfx_set_clip(app.platform.screen, 0, 0, 639, 399);
    gfx_box_fill(app.platform.screen, 0, 0, 63, 399, 0);
    gfx_box_fill(app.platform.screen, 576, 0, 639, 399, 0);
    con_puts(app.platform.console, "\e[>1l\e[2J\e[>5l\e[H\e1");
}

// Entries 8 and 9 show the picture's current and second colour.
void refresh_palette(App& app) {
    const PictureState& p = app.picture;
    for (int entry : {8, 9}) {
        const ColourLevels& c = p.colour_map[entry == 8 ? p.current_index : p.second_index];
        palette_set(app.platform.screen, static_cast<int16_t>(entry), c.green, c.red, c.blue);
    }
}

// A closed window ends graphic mode as Ctrl-C does.
bool window_closed(App& app) {
    return app.platform.window && app.platform.window->take_closed();
}

void toggle(int16_t& flag) {
    flag = !flag;
}

} // namespace

void graphic_dispatch(App& app, int key) {
    EditorState& g = app.graphic;
    switch (key) {
    case key_ctrl_a: block_all(app); return;
    case key_ctrl_b: ellipse(app, EllipseFill::outline); return;
    case key_ctrl_c: g.exit_requested = 1; return;
    case key_ctrl_d: next_point(app); return;
    case key_bs: undo_command(app); return;
    case key_ctrl_r: ellipse(app, EllipseFill::filled); return;
    case key_ctrl_s: previous_point(app); return;
    case key_ctrl_e: step_back(app); return;
    case key_ctrl_x: step_forward(app); return;
    case key_ctrl_k: line_block_command(app); return;
    case key_ctrl_q: range_unhide(app); return;
    case key_ctrl_v: view_normal(app); return;
    case key_ctrl_z: view_half(app); return;
    case 'V': zoom_in(app); return;
    case '[': range_start_after(app); return;
    case ']': range_end_here(app); return;
    case '_': range_clear(app); return;
    case '=': range_redraw_to_current(app); return;
    case '$': go_to_end(app); return;
    case key_del: del_command(app); return;
    case ' ': space_key(app); return;
    case ',': tool_key(app, tool_field); return;
    case '?': open_help(app); return;
    case 'D': open_define_menu(app); return;
    case '~':
        if (!g.pick_mode) tool_key(app, tool_point_list);
        return;
    case key_ctrl_g:
        toggle(app.settings.aid_line_display);
        redraw_picture(app);
        return;
    case key_ctrl_j:
        toggle(g.touch_mode);
        tool_highlights(app);
        return;
    case key_return: {
        int16_t x = 0, y = 0;
        pointer_read(app.platform, x, y);
        panel_click(app, x, y);
        return;
    }
    case key_esc: {
        if (window_closed(app)) {
            g.exit_requested = 1;
            return;
        }
        int next = upper_key(key_wait(app.platform));
        if (next >= 'A' && next <= 'Z') {
            const char name[] = {static_cast<char>(next), '\0'};
            if (start_macro(app, name, "") == Status::done) g.exit_requested = 1;
            return;
        }
        graphic_dispatch(app, next);
        return;
    }
    case '-':
        toggle(app.settings.relative_coords);
        point_status(app);
        return;
    case '/':
        toggle(g.relative_pen);
        point_status(app);
        return;
    case 'I':
        toggle(g.merge_points);
        point_status(app);
        return;
    default: menu_by_key(app, key); return;
    }
}

namespace {

void main_loop(App& app) {
    EditorState& g = app.graphic;
    while (!g.exit_requested) {
        if (g.palette_refresh) refresh_palette(app);
        g.palette_refresh = 1;
        graphic_dispatch(app, upper_key(graphic_key(app)));
        if (window_closed(app)) break;
    }
}

} // namespace

void graphic_mode(App& app) {
    WindowConsoleScope console(app.platform);
    if (app.platform.window) app.platform.window->take_closed();
    enter(app);
    try {
        main_loop(app);
    } catch (const Interrupted&) {
        leave(app);
        throw;
    }
    leave(app);
}

void leave_for_test(App& app) {
    EditorState& g = app.graphic;
    g.view.zoom = 1;
    g.view.origin_x = 64;
    g.view.origin_y = 399;
    start_macro(app, "T", "");
    g.palette_refresh = 0;
    g.exit_requested = 1;
}

void leave_for_end(App& app) {
    start_macro(app, "E", "");
    app.graphic.exit_requested = 1;
}

void graphic_reenter(App& app) {
    enter(app);
}
