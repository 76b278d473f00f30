/*
 * Runs the editing side of graphic mode, from drawing its screen to clearing it again. The draw,
 * point-edit and pick modes share one path: editing_event reads and folds a key, editing_key
 * passes it to graphic_dispatch, and the leaving flag decides whether the loop ends. That flag and
 * the choice of running mode live in the session's GraphicModes, so an action anywhere can end the
 * mode by setting the flag. The last functions adapt the session for the dialogs, whose lines go
 * through the script writer.
 */
#include "graphic/modes/editing.hpp"

#include "buffer/text_buffer.hpp"
#include "core/keys.hpp"
#include "core/messages.hpp"
#include "core/settings.hpp"
#include "dialogs/dialog_session.hpp"
#include "graphic/model/model.hpp"
#include "graphic/model/script_writer.hpp"
#include "graphic/model/searches.hpp"
#include "graphic/modes/block_mode.hpp"
#include "graphic/modes/dialog_actions.hpp"
#include "graphic/modes/figure_tools.hpp"
#include "graphic/modes/history_keys.hpp"
#include "graphic/modes/menus.hpp"
#include "graphic/modes/points.hpp"
#include "graphic/modes/range_keys.hpp"
#include "graphic/modes/status.hpp"
#include "graphic/modes/stepping.hpp"
#include "graphic/modes/tracking.hpp"
#include "graphic/modes/view_keys.hpp"
#include "graphic/session.hpp"
#include "graphic/view/drawing.hpp"
#include "graphic/view/frames.hpp"
#include "graphic/view/list_window.hpp"
#include "graphic/view/panel.hpp"
#include "graphic/view/redraw.hpp"
#include "graphic/view/rendered_view.hpp"
#include "picture/picture_state.hpp"
#include "picture/playback.hpp"
#include "picture/unit.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "ui/ui.hpp"

#include <cstdio>

namespace {

// A closed window ends graphic mode as Ctrl-C does.
bool window_closed(GraphicSession& s) {
    // Without a window the pointer test fails first and the answer is false.
    return s.ui.platform.window && s.ui.platform.window->take_closed();
}

// Entries 8 and 9 show the picture's current and second colour.
void refresh_palette(GraphicSession& s) {
    const PictureState& p = s.picture;
    for (int entry : {8, 9}) {
        // Entry 8 takes the colour at current_index, entry 9 the one at second_index; palette_set
        // is given the levels as green, red, blue.
        const ColourLevels& c = p.colour_map[entry == 8 ? p.current_index : p.second_index];
        palette_set(s.ui.platform.screen, static_cast<int16_t>(entry), c.green, c.red, c.blue);
    }
    rendered_palette(s);
}

// The key of the main loop: palette entries 8 and 9 loaded first, except on
// the first turn after " T:Test ".
Event editing_event(GraphicSession& s) {
    // The skip lasts one turn: leave_for_test clears the flag, this read passes over the refresh
    // and sets the flag again, and the next read loads the entries.
    if (s.model.palette_refresh) refresh_palette(s);
    s.model.palette_refresh = true;
    Event e = graphic_event(s);
    // Folded once here, so the key tables below need to list capitals only.
    e.key = upper_key(e.key);
    return e;
}

Answer editing_key(GraphicSession& s, const Event& e) {
    graphic_dispatch(s, e);
    keep_rendered_view_current(s);
    // Asked on every event, even when the key has already set leaving, because the call stands
    // outside the short-circuit test.
    const bool closed = window_closed(s);
    return closed || s.modes.leaving ? Answer::leave : Answer::stay;
}

// What the editing modes draw over a redrawn picture: the pending points (a
// picked figure as its tool), the pick marker and a dragged vertex' edges.
void editing_overlay(GraphicSession& s, Tool tool) {
    draw_points(s, s.settings.edit_color, tool);
    show_pick_marker(s, MarkerBefore::cleared);
    if (s.model.drag) rubber_band(s, s.settings.edit_color);
}

// The callbacks hold a reference to the session and the mode holds the menu's address, so both
// must outlive the returned Mode.
Mode editing_mode(GraphicSession& s, const Menu& menu, bool pick) {
    return {.read = [&s] { return editing_event(s); },
            .handle = [&s](const Event& e) { return editing_key(s, e); },
            .menu = &menu,
            .start = [&s] { enter_graphic_screen(s); },
            .redraw =
                [&s, pick] {
                    // The picked kind is looked up at each redraw, not when the mode is built,
                    // since the picked figure changes while the mode runs.
                    editing_overlay(s, pick ? tool_of_kind(s.model.hit.picked_kind) : Tool::none);
                }};
}

// ESC and a letter: the user macro of that letter, run once graphic mode is
// left; any other key is dispatched as if typed alone.
void escape_prefix(GraphicSession& s) {
    // Asked before the second key, so a closed window ends the mode without another wait.
    if (window_closed(s)) {
        s.modes.leaving = true;
        return;
    }
    Mode prefix{
        .read =
            [&s] {
                // This key does not pass through editing_event, so it is folded here; the letter
                // test below knows capitals only.
                return Event{upper_key(wait_key(s.ui)), {}};
            },
        .handle =
            [&s](const Event& e) {
                if (e.key >= 'A' && e.key <= 'Z') {
                    const char name[] = {static_cast<char>(e.key), '\0'};
                    // Graphic mode ends only if the macro could be started; otherwise just the
                    // prefix ends and editing goes on.
                    if (s.editor.start_macro(name) == Status::done) s.modes.leaving = true;
                    return Answer::leave;
                }
                // wait_key gives no position, so Return asks for the pointer's place, which
                // panel_click needs. A second ESC reaches escape_prefix again through the
                // dispatcher and opens a nested prefix.
                graphic_dispatch(s, {e.key, e.key == key_return ? pointer_at(s.ui) : Pixel{}});
                return Answer::leave;
            }};
    run_modal(s.ui, prefix);
}

void toggle(int16_t& flag) {
    // Any nonzero value becomes 0 and 0 becomes 1.
    flag = !flag;
}

// The keys the editing modes act on besides those of their menu.
bool option_key(GraphicSession& s, int key) {
    // Returns true for a key it has taken. The two control keys refresh something of their own and
    // return at once; the three options below them leave the switch and share the point status
    // refresh.
    GraphicModel& g = s.model;
    switch (key) {
    case key_ctrl_g:
        toggle(s.settings.aid_line_display);
        redraw_picture(s);
        return true;
    case key_ctrl_j:
        g.options.touch = !g.options.touch;
        tool_highlights(s);
        return true;
    case '-': toggle(s.settings.relative_coords); break;
    case '/': g.options.relative_pen = !g.options.relative_pen; break;
    case 'I': g.options.merge = !g.options.merge; break;
    default: return false;
    }
    point_status(s);
    return true;
}

// A true result stops the chain in graphic_dispatch; false passes the key on to option_key.
bool view_and_range_key(GraphicSession& s, int key) {
    switch (key) {
    case key_ctrl_k: line_block_command(s); return true;
    case key_ctrl_q: range_unhide(s); return true;
    case key_ctrl_v: view_normal(s); return true;
    case key_ctrl_z: view_half(s); return true;
    case 'V': zoom_in(s); return true;
    case '[': range_start_after(s); return true;
    case ']': range_end_here(s); return true;
    case '_': range_clear(s); return true;
    case '=': range_redraw_to_current(s); return true;
    case '$': go_to_end(s); return true;
    case key_tab: switch_picture_view(s); return true;
    default: return false;
    }
}

// Asked before the other tables, so a key listed here never reaches them or the menu.
bool figure_key(GraphicSession& s, int key) {
    switch (key) {
    case key_ctrl_a: block_all(s); return true;
    case key_ctrl_b: ellipse(s, EllipseFill::outline); return true;
    case key_ctrl_r: ellipse(s, EllipseFill::filled); return true;
    case key_ctrl_d: next_point(s); return true;
    case key_ctrl_s: previous_point(s); return true;
    case key_ctrl_e: step_back(s); return true;
    case key_ctrl_x: step_forward(s); return true;
    case key_bs: undo_command(s); return true;
    case key_del: del_command(s); return true;
    case key_ctrl_u: history_key(s, HistoryKey::undo); return true;
    case key_ctrl_y: history_key(s, HistoryKey::redo); return true;
    case key_space: space_key(s); return true;
    case ',': tool_key(s, Tool::field); return true;
    case '~':
        // In pick mode the key does nothing but still counts as taken, so no later table sees it.
        if (!in_pick_mode(s)) tool_key(s, Tool::point_list);
        return true;
    default: return false;
    }
}

void insert_header_lines(GraphicSession& s) {
    TextBuffer& tb = s.buffer;
    // Only an empty script gets the header; on later entries the lines are there and this returns
    // at once.
    if (tb.last_line != 0) return;
    char domain[40];
    // The second number is 3 when unit_one divided by the step exceeds steps_per_unit, and 2
    // otherwise.
    std::snprintf(domain, sizeof domain, "DOMAIN 0,%d,0,(0,0)\n",
                  unit_one / s.settings.step > steps_per_unit ? 3 : 2);
    // Lines go in after the current one, so 0 puts the header at the top.
    tb.current_line = 0;
    // One action, though no event asked for it: one undo takes them back.
    begin_action(s.writer);
    // A refusal rings the bell, but the action is still committed, so that begin and commit stay
    // paired.
    if (insert_lines(s.writer, {"CAN\n", "NSR\n", "RESET 7,3,1,1,1,1,1,1,1\n", domain}) !=
        Status::done)
        bell(s.ui);
    commit_action(s.writer);
}

// Change color all: the line editor's substitutions over the display range;
// the current line stays.
void substitute_in_range(GraphicSession& s, const std::vector<std::string>& commands) {
    // The range is read once, before the first command, so each command works on the same line
    // numbers, in the order given.
    TextBuffer& tb = s.buffer;
    const LineRange range = display_range(tb);
    const int16_t current = tb.current_line;
    for (const std::string& command : commands)
        s.editor.substitute(range.first, range.last, command);
    ++s.writer.edits; // the line editor's change, past the writer
    s.model.after_boundary = 0;
    tb.current_line = current;
    pick_status(s);
}

// The left panel's fixed labels and the menu strip's first row.
void show_panel_labels(Console& con) {
    // Each place is a cursor escape with row and column counted from 1: "\e[5;2H" starts its text
    // at row 5, column 2. N_ only marks a text for translation; tr looks it up when it is printed.
    struct Label {
        const char* place;
        const char* text;
    };
    constexpr Label labels[] = {
        {"\e[2;2H", "Movra"},        {"\e[3;1H", "V1.46.9"},      {"\e[5;2H", N_("Points:")},
        {"\e[13;2H", N_("Texture")}, {"\e[15;2H", N_("PelSize")}, {"\e[18;2H", N_("D:Etc.")},
        {"\e[19;2H", N_("Color")},   {"\e[1;74H", N_("\\:View")},
    };
    for (const Label& l : labels) {
        con_puts(con, l.place);
        con_puts(con, tr(l.text));
    }
}

} // namespace

// The members are built in the order the struct declares them, which matters here: pick_menu
// refers to main_menu, and the modes keep the addresses of both. The leading :: is needed because
// the members hide the functions of the same name.
GraphicModes::GraphicModes(GraphicSession& s)
    : main_menu(::main_menu(s)), pick_menu(::pick_menu(s, main_menu)),
      draw(editing_mode(s, main_menu, false)), point_edit(editing_mode(s, main_menu, false)),
      pick(editing_mode(s, pick_menu, true)), tracking(graphic_tracking(s)) {}

// A mode is known by its address alone; draw and point_edit are built from the same arguments, so
// their contents would not tell them apart.
bool in_draw_mode(const GraphicSession& s) {
    return s.modes.editing == &s.modes.draw;
}

bool in_point_edit(const GraphicSession& s) {
    return s.modes.editing == &s.modes.point_edit;
}

bool in_pick_mode(const GraphicSession& s) {
    return s.modes.editing == &s.modes.pick;
}

void switch_editing_mode(GraphicSession& s, Mode& to) {
    // replace_mode needs the mode still running, so editing is changed only after the call.
    replace_mode(s.ui, *s.modes.editing, to);
    s.modes.editing = &to;
}

// The first table that takes the key wins, and the menu comes last: a menu row whose letter is
// listed earlier could not be reached by key. The position in the event is used for Return only.
void graphic_dispatch(GraphicSession& s, const Event& e) {
    if (figure_key(s, e.key) || view_and_range_key(s, e.key) || option_key(s, e.key)) return;
    switch (e.key) {
    case key_ctrl_c: s.modes.leaving = true; return;
    case key_return: panel_click(s, e.at); return;
    case key_esc: escape_prefix(s); return;
    case '?': open_help(s); return;
    case 'D': open_define_menu(s); return;
    default: menu_by_key(s.ui, e.key); return;
    }
}

// Also run as the start callback of each editing mode. The graphics are prepared and the header
// lines written before anything is drawn, and the status texts come after the cursor has its
// place.
void enter_graphic_screen(GraphicSession& s) {
    GraphicModel& g = s.model;
    Platform& p = s.ui.platform;
    gfx_enable_16_colours(p.screen);
    out_flush(p.console);
    prepare_graphics(p);
    insert_header_lines(s);
    // An operation begun before the last exit is not resumed, though the editing mode is. Were
    // leaving not cleared, editing_key would end graphic mode again after the first event.
    s.modes.pick_op = PickOp::none;
    s.modes.transform = 0;
    s.modes.leaving = false;
    con_puts(p.console, "\e0\e[>1h\e[2J\e[>5h");
    show_panel_labels(p.console);
    gfx_display(p.screen, true);
    text_display(p.screen, true);
    s.editor.editor_keys();
    draw_panel_frames(s);
    pointer_init(p, s.settings.mouse_setting);
    menu_for_mode(s);
    // In pick mode there are no points to draw, as pick_drop_on_exit dropped them when the screen
    // was left.
    if (!in_pick_mode(s)) {
        draw_points(s, s.settings.edit_color, Tool::none);
        tool_highlights(s);
    }
    pointer_show(p, 1);
    cursor_warp(s, g.cursor.x, g.cursor.y);
    g.after_boundary = 0;
    pick_status(s);
    // The script may have changed in command mode: the rendered view is
    // drawn anew, where the skeleton's area keeps what it showed.
    if (rendered_view_on(s)) {
        show_view_kind(s);
        redraw_picture(s);
    }
}

void leave_graphic_screen(GraphicSession& s) {
    Platform& p = s.ui.platform;
    // Comes first because it still draws on the picture and needs the figure's points.
    if (in_pick_mode(s)) pick_drop_on_exit(s);
    list_window_close(s);
    pointer_show(p, 0);
    // The clip is opened to the full 640 by 400 screen, or the fills could miss the side strips.
    // Each strip is 64 wide (0 to 63 and 576 to 639), which leaves the 512 columns between them
    // untouched.
    gfx_set_clip(p.screen, 0, 0, 639, 399);
    gfx_box_fill(p.screen, 0, 0, 63, 399, 0);
    gfx_box_fill(p.screen, 576, 0, 639, 399, 0);
    // Resets with l the two private modes that enter_graphic_screen sets with h, then clears the
    // text and homes the cursor.
    con_puts(p.console, "\e[>1l\e[2J\e[>5l\e[H\e1");
}

void leave_for_test(GraphicSession& s) {
    View& v = s.model.view;
    // Normal view: no magnification, with the origin at column 64, just right of the left strip,
    // and on the bottom row, 399.
    v.zoom = 1;
    v.origin_x = 64;
    v.origin_y = 399;
    s.editor.start_macro("T");
    s.model.palette_refresh = false;
    s.modes.leaving = true;
}

// Sets leaving whatever start_macro answers, where escape_prefix stays in graphic mode if the
// macro does not start.
void leave_for_end(GraphicSession& s) {
    s.editor.start_macro("E");
    s.modes.leaving = true;
}

// The callbacks refer to the session, which must outlive the sink.
LineSink writer_line_sink(GraphicSession& s) {
    return {
        .put =
            [&s](std::string_view text, int compare_length) {
                // Only a refused line rings; the other results of put_command_line pass silently.
                if (put_command_line(s.writer, text, compare_length) == Put::refused) bell(s.ui);
            },
        .replaces =
            [&s](std::string_view text, int compare_length) {
                return replaces_current_line(s.writer, text, compare_length);
            },
        .substitute_in_range =
            [&s](const std::vector<std::string>& commands) { substitute_in_range(s, commands); },
        .shown = [&s] { point_status(s); }};
}

// The interpreter is handed over as a function, so a dialog gets one made from the session at the
// moment it asks, not when the dialog session was built.
DialogSession dialog_session_of(GraphicSession& s, LineSink& lines) {
    return {.ui = s.ui,
            .buffer = s.buffer,
            .picture = s.picture,
            .settings = s.settings,
            .lines = lines,
            .interpreter = [&s] { return interpreter_of(s); },
            .wait_tracked = [&s] { return track_event(s); },
            .help_lines = s.editor.help_lines,
            .console_keys = s.editor.console_keys,
            .editor_keys = s.editor.editor_keys};
}
