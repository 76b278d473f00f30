/*
 * Defines the tables that bind a label and a key to an action taking the App, for the main menu, a
 * picked figure and a selected block. The same key can mean different things in each: P writes a
 * filled polygon in the main table but doubles the size in the other two. Position matters as well
 * as the key, since a row left empty in the pick or block table stands for the main row at the
 * same index. Rows must therefore keep their places when one is added or removed.
 */
#include "graphic/menus.hpp"

#include "graphic/block.hpp"
#include "graphic/dialog_actions.hpp"
#include "graphic/figure_tools.hpp"
#include "graphic/graphic_mode.hpp"
#include "graphic/panel.hpp"
#include "graphic/pick.hpp"
#include "graphic/point_edit.hpp"
#include "graphic/points.hpp"
#include "graphic/redraw.hpp"
#include "graphic/text_tool.hpp"
#include "graphic/view.hpp"

// Rows without an action here are filled in as their tools and dialogs come.
// clang-format off
const MenuTable main_menu = {{
    {" L:Line ", 'L', tool_action<tool_line>},
    {" K:PlyL ", 'K', tool_action<tool_polygon_outline>},
    {" P:PlyF ", 'P', tool_action<tool_polygon_filled>},
    {" A:ArcL ", 'A', tool_action<tool_arc_outline>},
    {" F:ArcF ", 'F', tool_action<tool_arc_filled>},
    {" B:BoxL ", 'B', tool_action<tool_rect_outline>},
    {" R:BoxF ", 'R', tool_action<tool_rect_filled>},
    {" Y:Text ", 'Y', text_entry},
    {" J:Block", 'J', block_command},
    {" N:Rect ", 'N', rect_toggle},
    {" H:Help ", 'H', open_help},
    {" O:Cls  ", 'O', open_clear_screen_list},
    {" W:Wait ", 'W', open_wait_list},
    {" X:Txtur", 'X', open_texture_editor},
    {" Z:Pel  ", 'Z', open_pel_size_editor},
    {" C:Color", 'C', open_colour_editor},
    {" E:Del  ", 'E', del_command},
    {" U:Lupe ", 'U', lupe_mode},
    {" S:Pick ", 'S', pick_key},
    {" Q:Draw ", 'Q', redraw_picture},
    {" T:Test ", 'T', leave_for_test},
    {" G:Aid  ", 'G', toggle_aid_mode},
    {" M:Cont ", 'M', toggle_cont_mode},
    {" .:END  ", '.', leave_for_end},
}};
// clang-format on

// The operations on a picked figure; rows 10-23 are the main table's.
const MenuTable pick_menu = {{
    {" L:Move ", 'L', pick_op_action<1>},
    {" K:Copy ", 'K', pick_op_action<2>},
    {" A:Hrev ", 'A', transform_action<transform_hrev>},
    {" B:Vrev ", 'B', transform_action<transform_vrev>},
    {" R:90\xDF  ", 'R', transform_action<transform_quarter>},
    {" P: x2  ", 'P', transform_action<transform_double>},
    {" F:1/2  ", 'F', transform_action<transform_half>},
    {"        ", 0, nullptr},
    {"        ", 0, nullptr},
    {" N:Hide ", 'N', pick_hide_action},
}};

// The operations on a block; rows without a label are the main table's.
constexpr MenuRow blank_row = {"        ", 0, nullptr};
// The two kinds of empty row differ. {} has no label and lets the main row at that index through,
// here U, Q, G and M; blank_row has a label of spaces, so it covers the main row and offers
// nothing, as at the last index, where the main table has END. Swapping one for the other would
// bring back or remove a command during block work.
const MenuTable block_menu = {{
    {" L:Move ", 'L', block_select_move},
    {" K:Copy ", 'K', block_select_copy},
    {" A:Hrev ", 'A', block_transform_action<transform_hrev>},
    {" B:Vrev ", 'B', block_transform_action<transform_vrev>},
    {" R:90\xDF  ", 'R', block_transform_action<transform_quarter>},
    {" P: x2  ", 'P', block_transform_action<transform_double>},
    {" F:1/2  ", 'F', block_transform_action<transform_half>},
    {" S:Size ", 'S', block_size},
    blank_row,
    {" N:Hide ", 'N', block_hide_action},
    blank_row,
    blank_row,
    blank_row,
    blank_row,
    blank_row,
    {" D:Undo ", 'D', block_undo},
    {" E:Del  ", 'E', block_delete_action},
    {},
    blank_row,
    {},
    blank_row,
    {},
    {},
    blank_row,
}};
