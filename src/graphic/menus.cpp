#include "graphic/menus.hpp"

#include "dialogs/choice_list.hpp"
#include "graphic/graphic_mode.hpp"
#include "graphic/panel.hpp"
#include "graphic/redraw.hpp"

// Rows without an action here are filled in as their tools and dialogs come.
const MenuTable main_menu = {{
    {" L:Line ", 'L', nullptr},          {" K:PlyL ", 'K', nullptr},
    {" P:PlyF ", 'P', nullptr},          {" A:ArcL ", 'A', nullptr},
    {" F:ArcF ", 'F', nullptr},          {" B:BoxL ", 'B', nullptr},
    {" R:BoxF ", 'R', nullptr},          {" Y:Text ", 'Y', nullptr},
    {" J:Block", 'J', nullptr},          {" N:Rect ", 'N', nullptr},
    {" H:Help ", 'H', nullptr},          {" O:Cls  ", 'O', cls_dialog},
    {" W:Wait ", 'W', wait_dialog},      {" X:Txtur", 'X', nullptr},
    {" Z:Pel  ", 'Z', nullptr},          {" C:Color", 'C', nullptr},
    {" E:Del  ", 'E', nullptr},          {" U:Lupe ", 'U', nullptr},
    {" S:Pick ", 'S', nullptr},          {" Q:Draw ", 'Q', redraw_picture},
    {" T:Test ", 'T', leave_for_test},   {" G:Aid  ", 'G', toggle_aid_mode},
    {" M:Cont ", 'M', toggle_cont_mode}, {" .:END  ", '.', leave_for_end},
}};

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
