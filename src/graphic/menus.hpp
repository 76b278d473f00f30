#pragma once
#include <array>

struct App;

using MenuAction = void (*)(App& app);

// One row of the right strip. A row without a label shows and acts as the
// same row of the main table.
struct MenuRow {
    const char* label = nullptr; // 8 characters
    char key = 0;
    MenuAction action = nullptr; // none: the row is inert
};

constexpr int menu_rows = 24;
using MenuTable = std::array<MenuRow, menu_rows>;

extern const MenuTable main_menu;
extern const MenuTable pick_menu;

// Rows of the main table that other code refers to.
enum MainMenuRow {
    row_line = 0,
    row_block = 8,
    row_rect = 9,
    row_aid = 21,
    row_cont = 22,
};
