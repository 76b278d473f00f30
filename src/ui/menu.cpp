/*
 * Draws the menu strip and runs its rows, by row number or by key. Each call looks up the current
 * menu anew in the mode stack, so what is shown and run follows the modes as they come and go.
 * With no menu in the stack, drawing and running do nothing.
 */
#include "ui/menu.hpp"

#include "core/messages.hpp"
#include "core/settings.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "ui/mode.hpp"
#include "ui/text.hpp"
#include "ui/ui.hpp"

#include <algorithm>

namespace {

constexpr int menu_column = 73; // from 1

} // namespace

const MenuRow& effective_row(const Menu& menu, int row) {
    const MenuRow& own = menu.rows[static_cast<size_t>(row)];
    // Only one level of base is followed: a base row without a label is returned as it is.
    return own.label || !menu.base ? own : menu.base->rows[static_cast<size_t>(row)];
}

const Menu* current_menu(const Ui& ui) {
    const auto with_menu =
        std::find_if(ui.modes.rbegin(), ui.modes.rend(), [](const Mode* m) { return m->menu; });
    return with_menu == ui.modes.rend() ? nullptr : (*with_menu)->menu;
}

void menu_row(Ui& ui, int row, bool highlighted) {
    const Menu* menu = current_menu(ui);
    if (!menu) return;
    const char* label = effective_row(*menu, row).label;
    text_printf(ui, highlighted ? "\e[%d;%dH\e[7m%s\e[m" : "\e[%d;%dH%s", row + 2, menu_column,
                tr(label));
}

void menu_rows_show(Ui& ui) {
    for (int row = 0; row < menu_rows; ++row) menu_row(ui, row, false);
}

bool menu_by_key(Ui& ui, int key) {
    const Menu* menu = current_menu(ui);
    const auto low = static_cast<char>(key & 0xFF);
    // Rows without a key hold 0, so a zero low byte would match one of them.
    if (!menu || low == 0) return false;
    for (int row = 0; row < menu_rows; ++row)
        if (effective_row(*menu, row).key == low) {
            menu_run(ui, row);
            return true;
        }
    return false;
}

void menu_run(Ui& ui, int row) {
    const Menu* menu = current_menu(ui);
    if (!menu) return;
    // The row is run from a copy: its action may change the menu shown.
    const std::function<void()> action = effective_row(*menu, row).action;
    if (!action) return;
    Screen& s = ui.platform.screen;
    auto y0 = static_cast<int16_t>(16 * row + 16), y1 = static_cast<int16_t>(16 * row + 30);
    int visible = pointer_show(ui.platform, 0);
    gfx_box_fill(s, 577, y0, 638, y1, ui.settings.draw_color);
    gfx_box_fill(s, 577, y0, 638, y1, 0);
    // Put back before the action, which may run a whole mode of its own.
    pointer_show(ui.platform, visible);
    action();
}
