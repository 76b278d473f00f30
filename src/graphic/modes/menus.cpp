#include "graphic/modes/menus.hpp"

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
    auto tool = [&s](Tool t) { return [&s, t] { tool_key(s, t); }; };
    auto run = [&s](void (*action)(GraphicSession&)) { return [&s, action] { action(s); }; };
    return {{{
        {" L:Line ", 'L', tool(Tool::line)},
        {" K:PlyL ", 'K', tool(Tool::polygon_outline)},
        {" P:PlyF ", 'P', tool(Tool::polygon_filled)},
        {" A:ArcL ", 'A', tool(Tool::arc_outline)},
        {" F:ArcF ", 'F', tool(Tool::arc_filled)},
        {" B:BoxL ", 'B', tool(Tool::rect_outline)},
        {" R:BoxF ", 'R', tool(Tool::rect_filled)},
        {" Y:Text ", 'Y', run(text_entry)},
        {" J:Block", 'J', run(block_command)},
        {" N:Rect ", 'N', run(rect_toggle)},
        {" H:Help ", 'H', run(open_help)},
        {" O:Cls  ", 'O', run(open_clear_screen_list)},
        {" W:Wait ", 'W', run(open_wait_list)},
        {" X:Txtur", 'X', run(open_texture_editor)},
        {" Z:Pel  ", 'Z', run(open_pel_size_editor)},
        {" C:Color", 'C', run(open_colour_editor)},
        {" E:Del  ", 'E', run(del_command)},
        {" U:Lupe ", 'U', run(lupe_mode)},
        {" S:Pick ", 'S', run(pick_key)},
        {" Q:Draw ", 'Q', run(redraw_picture)},
        {" T:Test ", 'T', run(leave_for_test)},
        {" G:Aid  ", 'G', run(toggle_aid_mode)},
        {" M:Cont ", 'M', run(toggle_cont_mode)},
        {" .:END  ", '.', run(leave_for_end)},
    }}};
}

Menu pick_menu(GraphicSession& s, const Menu& main) {
    auto transform = [&s](int16_t code) { return [&s, code] { transform_select(s, code); }; };
    const MenuRow blank{"        ", 0, nullptr};
    return {{{
                {" L:Move ", 'L', [&s] { pick_op_select(s, PickOp::move); }},
                {" K:Copy ", 'K', [&s] { pick_op_select(s, PickOp::copy); }},
                {" A:Hrev ", 'A', transform(transform_hrev)},
                {" B:Vrev ", 'B', transform(transform_vrev)},
                {" R:90\xDF  ", 'R', transform(transform_quarter)},
                {" P: x2  ", 'P', transform(transform_double)},
                {" F:1/2  ", 'F', transform(transform_half)},
                blank,
                blank,
                {" N:Hide ", 'N', [&s] { pick_hide(s, HideOrDelete::hide); }},
            }},
            &main};
}
