/*
 * Keeps the stack of open pop-ups and the screen contents under them. Opening charges the save
 * area to memory_free, paints the box and links the record to the former top; closing undoes this
 * for whichever record is on top. Pop-ups must therefore close in the reverse order of opening,
 * which the two scope classes ensure by their lifetimes.
 */
#include "ui/popup.hpp"

#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "ui/ui.hpp"

#include <algorithm>

namespace {

// The box of a pop-up starts one pixel line above its first text row, so a
// frame drawn there stays clear of the text.
void popup_box(Screen& screen, const PopupPlace& popup, int colour, bool filled) {
    // Column 10, row 5, width 20 and height 3 give x 80 to 239 and y 79 to 127.
    const auto x0 = static_cast<int16_t>(8 * popup.column);
    const auto y0 = static_cast<int16_t>(16 * popup.row - 1);
    const auto x1 = static_cast<int16_t>(8 * (popup.column + popup.width) - 1);
    const auto y1 = static_cast<int16_t>(16 * (popup.row + popup.height) - 1);
    if (filled)
        gfx_box_fill(screen, x0, y0, x1, y1, colour);
    else
        gfx_box(screen, x0, y0, x1, y1, colour);
}

} // namespace

size_t popup_save_size(int16_t width, int16_t height) {
    const size_t w = static_cast<size_t>(std::max<int16_t>(width, 0));
    const size_t h = static_cast<size_t>(std::max<int16_t>(height, 0));
    // For 20 x 3 cells: 336 units for the cells plus 20 for the rounded-up second term, 356 units
    // or 5696 bytes.
    return 16 * (4 * (w + 1) * (h + 1) + (4 * w * (h + 1) + 15) / 16);
}

int popup_open(PopupStack& stack, Screen& screen, Popup& popup) {
    const PopupPlace& place = popup.place;
    const size_t size = popup_save_size(place.width, place.height);
    popup.save.reset();
    // Without enough memory the area is neither saved nor filled, but the pop-up still gets its
    // outline and its place on the stack, so each open needs its close all the same.
    if (size <= stack.memory_free) {
        stack.memory_free -= size;
        ScreenArea& area = popup.save.emplace();
        area.column = place.column;
        area.row = place.row;
        area.width = place.width;
        area.height = place.height;
        area.buffer.resize(size);
        screen_area_save(screen, area);
        popup_box(screen, place, place.fill_colour, true);
    }
    if (place.frame_colour != place.fill_colour)
        popup_box(screen, place, place.frame_colour, false);
    popup.previous = stack.top;
    stack.top = &popup;
    return 1;
}

void popup_close(PopupStack& stack, Screen& screen) {
    Popup& popup = *stack.top;
    if (&popup == &stack.whole_screen) return; // the bottom of the stack stays
    if (popup.save) {
        screen_area_restore(screen, *popup.save);
        // The size comes from the buffer itself, so it must be given back before the reset.
        stack.memory_free += popup.save->buffer.size();
        popup.save.reset();
    }
    stack.top = popup.previous;
    popup.previous = nullptr;
}

PopupScope::PopupScope(Ui& ui, Popup& popup) : ui_(ui) {
    popup_open(ui.popups, ui.platform.screen, popup);
}

PopupScope::~PopupScope() {
    popup_close(ui_.popups, ui_.platform.screen);
}

int point_in_rect(const Rect& rect, int16_t x, int16_t y) {
    return contains(rect, {x, y});
}

DialogScope::DialogScope(Ui& ui, Popup& popup) : ui_(ui) {
    pointer_show(ui.platform, 0);
    kept_shape_ = pointer_set_shape(ui.platform, nullptr);
    popup_.emplace(ui, popup);
}

DialogScope::~DialogScope() {
    pointer_show(ui_.platform, 0);
    // Closed explicitly, because a member is destroyed only after this body, when the pointer
    // would already be showing over the area being restored.
    popup_.reset();
    pointer_set_shape(ui_.platform, kept_shape_);
    pointer_show(ui_.platform, 1);
}
