#pragma once
#include <array>
#include <functional>

struct Ui;

// The menu strip at the right of graphic mode: 24 rows of a label, a key and
// what the row does. A row without a label shows and acts as the same row of
// the menu it is based on.
constexpr int menu_rows = 24;

struct MenuRow {
    const char* label = nullptr; // 8 characters
    char key = 0;
    std::function<void()> action; // none: the row is inert
};

struct Menu {
    std::array<MenuRow, menu_rows> rows;
    const Menu* base = nullptr;
};

// A row's label, key and action, taken from the base menu when it has no label.
const MenuRow& effective_row(const Menu& menu, int row);

// The menu shown: that of the top running mode that has one.
const Menu* current_menu(const Ui& ui);

// One row's label at text row row + 2, column 73, in reverse video when lit.
void menu_row(Ui& ui, int row, bool highlighted);
// Every row, none lit.
void menu_rows_show(Ui& ui);
// Runs the row whose key is the low byte of key; false when none has it.
bool menu_by_key(Ui& ui, int key);
// Flashes the row behind its label in the draw colour and runs it; an inert
// row does nothing.
void menu_run(Ui& ui, int row);
