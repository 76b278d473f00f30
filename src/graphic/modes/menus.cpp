/*
 * Builds the menu tables of the editing modes, tying each label and letter to an action on the
 * session. The rows hold closures that refer to the session, so it must outlive the menus. Pick
 * mode's table covers the first ten rows and leans on the main menu for the rest, so the order of
 * the rows matters in both.
 */
#include "graphic/modes/menus.hpp"

#include "core/messages.hpp"
#include "graphic/model/transforms.hpp"
#include "graphic/modes/block_mode.hpp"
#include "graphic/modes/dialog_actions.hpp"
#include "graphic/modes/editing.hpp"
#include "graphic/modes/figure_tools.hpp"
#include "graphic/modes/pick_mode.hpp"
#include "graphic/modes/points.hpp"
#include "graphic/modes/status.hpp"
#include "graphic/modes/text_tool.hpp"
#include "graphic/modes/view_keys.hpp"
#include "graphic/view/redraw.hpp"

Menu main_menu(GraphicSession& s) {
    // Both helpers return a closure that outlives this call, so the tool and the action are
    // captured by value and only the session by reference.
    auto tool = [&s](Tool t) { return [&s, t] { tool_key(s, t); }; };
    auto run = [&s](void (*action)(GraphicSession&)) { return [&s, action] { action(s); }; };
    return {{{
        {N_(" L:Line "), 'L', tool(Tool::line)},
        {N_(" K:PlyL "), 'K', tool(Tool::polygon_outline)},
        {N_(" P:PlyF "), 'P', tool(Tool::polygon_filled)},
        {N_(" A:ArcL "), 'A', tool(Tool::arc_outline)},
        {N_(" F:ArcF "), 'F', tool(Tool::arc_filled)},
        {N_(" B:BoxL "), 'B', tool(Tool::rect_outline)},
        {N_(" R:BoxF "), 'R', tool(Tool::rect_filled)},
        {N_(" Y:Text "), 'Y', run(text_entry)},
        {N_(" J:Block"), 'J', run(block_command)},
        {N_(" N:Rect "), 'N', run(rect_toggle)},
        {N_(" H:Help "), 'H', run(open_help)},
        {N_(" O:Cls  "), 'O', run(open_clear_screen_list)},
        {N_(" W:Wait "), 'W', run(open_wait_list)},
        {N_(" X:Txtur"), 'X', run(open_texture_editor)},
        {N_(" Z:Pel  "), 'Z', run(open_pel_size_editor)},
        {N_(" C:Color"), 'C', run(open_colour_editor)},
        {N_(" E:Del  "), 'E', run(del_command)},
        {N_(" U:Lupe "), 'U', run(lupe_mode)},
        {N_(" S:Pick "), 'S', run(pick_key)},
        {N_(" Q:Draw "), 'Q', run(redraw_picture)},
        {N_(" T:Test "), 'T', run(leave_for_test)},
        {N_(" G:Aid  "), 'G', run(toggle_aid_mode)},
        {N_(" M:Cont "), 'M', run(toggle_cont_mode)},
        {N_(" .:END  "), '.', run(leave_for_end)},
    }}};
}

// The same letter can mean another thing here: L draws a line in the main menu but selects a move
// in this one. The main menu is kept by address and must stay in place as long as this menu is
// used.
Menu pick_menu(GraphicSession& s, const Menu& main) {
    auto transform = [&s](int16_t code) { return [&s, code] { transform_select(s, code); }; };
    // Fills rows 7 and 8, which are Text and Block in the main menu, with no key and no action.
    const MenuRow blank{"        ", 0, nullptr};
    return {{{
                {N_(" L:Move "), 'L', [&s] { pick_op_select(s, PickOp::move); }},
                {N_(" K:Copy "), 'K', [&s] { pick_op_select(s, PickOp::copy); }},
                {N_(" A:Hrev "), 'A', transform(transform_hrev)},
                {N_(" B:Vrev "), 'B', transform(transform_vrev)},
                {N_(" R:90\xDF  "), 'R', transform(transform_quarter)},
                {N_(" P: x2  "), 'P', transform(transform_double)},
                {N_(" F:1/2  "), 'F', transform(transform_half)},
                blank,
                blank,
                {N_(" N:Hide "), 'N', [&s] { pick_hide(s, HideOrDelete::hide); }},
            }},
            &main};
}
