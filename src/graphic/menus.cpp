#include "graphic/menus.hpp"

#include "dialogs/choice_list.hpp"
#include "dialogs/colour_editor.hpp"
#include "dialogs/pel_texture_editors.hpp"
#include "dialogs/text_entry.hpp"
#include "graphic/figure_tools.hpp"
#include "graphic/graphic_mode.hpp"
#include "graphic/panel.hpp"
#include "graphic/point_edit.hpp"
#include "graphic/points.hpp"
#include "graphic/redraw.hpp"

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
    {" J:Block", 'J', nullptr},
    {" N:Rect ", 'N', rect_toggle},
    {" H:Help ", 'H', nullptr},
    {" O:Cls  ", 'O', cls_dialog},
    {" W:Wait ", 'W', wait_dialog},
    {" X:Txtur", 'X', texture_editor},
    {" Z:Pel  ", 'Z', pel_size_editor},
    {" C:Color", 'C', colour_editor},
    {" E:Del  ", 'E', del_command},
    {" U:Lupe ", 'U', nullptr},
    {" S:Pick ", 'S', point_edit_toggle},
    {" Q:Draw ", 'Q', redraw_picture},
    {" T:Test ", 'T', leave_for_test},
    {" G:Aid  ", 'G', toggle_aid_mode},
    {" M:Cont ", 'M', toggle_cont_mode},
    {" .:END  ", '.', leave_for_end},
}};
// clang-format on

// The operations on a picked figure; rows 10-23 are the main table's.
const MenuTable pick_menu = {{
    {" L:Move ", 'L', nullptr},
    {" K:Copy ", 'K', nullptr},
    {" A:Hrev ", 'A', nullptr},
    {" B:Vrev ", 'B', nullptr},
    {" R:90\xDF  ", 'R', nullptr},
    {" P: x2  ", 'P', nullptr},
    {" F:1/2  ", 'F', nullptr},
    {"        ", 0, nullptr},
    {"        ", 0, nullptr},
    {" N:Hide ", 'N', nullptr},
}};
