#pragma once
#include "ui/menu.hpp"

struct GraphicSession;

// The menus of draw and point-edit mode (the main menu) and of pick mode,
// whose rows 10-23 are the main menu's. Block mode's is its own.
Menu main_menu(GraphicSession& s);
Menu pick_menu(GraphicSession& s, const Menu& main);
