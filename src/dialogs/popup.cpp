/*
 * Keeps open pop-ups as a linked stack over the screen and runs the key and pointer loop for
 * dialogs drawn on them. Opening saves the pixels below, paints the box and makes it the top;
 * closing undoes this for the top alone, so pop-ups must close in reverse order, which the scope
 * classes ensure. Text positions count from the top pop-up, so the stack must be right before
 * anything is written. A selection dialog draws its items first, then hands over to dialog_select,
 * which gets its keys from dialog_key.
 */
#include "dialogs/popup.hpp"

#include "app/app.hpp"
#include "core/keys.hpp"
#include "platform/pointer.hpp"

#include <algorithm>
#include <cstdio>

namespace {

// The box of a pop-up starts one pixel line above its first text row, so a
// frame drawn there stays clear of the text.
void popup_box(Screen& screen, const PopupPlace& popup, int colour, bool filled) {
    // Cells are 8 by 16 pixels and the far edges are inclusive: column 60 with width 16 spans x
    // 480 to 607.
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

// Negative sizes count as 0. For 16 x 1 cells the sum is 4 * 17 * 2 = 136 units plus (128 + 15) /
// 16 = 8, so 144 units or 2304 bytes.
size_t popup_save_size(int16_t width, int16_t height) {
    const size_t w = static_cast<size_t>(std::max<int16_t>(width, 0));
    const size_t h = static_cast<size_t>(std::max<int16_t>(height, 0));
    return 16 * (4 * (w + 1) * (h + 1) + (4 * w * (h + 1) + 15) / 16);
}

int popup_open(PopupStack& stack, Screen& screen, Popup& popup) {
    const PopupPlace& place = popup.place;
    const size_t size = popup_save_size(place.width, place.height);
    popup.save.reset();
    // When the save area does not fit in the memory left, the fill is skipped too, since what it
    // covered could not be brought back. The pop-up still goes on the stack, so its close stays
    // paired with this open.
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
    // The stack links the caller's own record, which must stay at the same address until it is
    // closed.
    popup.previous = stack.top;
    stack.top = &popup;
    return 1;
}

void popup_close(PopupStack& stack, Screen& screen) {
    Popup& popup = *stack.top;
    if (&popup == &stack.whole_screen) return; // the bottom of the stack stays
    // A pop-up opened without a save area has nothing to restore and took no memory, so it is just
    // unlinked.
    if (popup.save) {
        screen_area_restore(screen, *popup.save);
        stack.memory_free += popup.save->buffer.size();
        popup.save.reset();
    }
    stack.top = popup.previous;
    popup.previous = nullptr;
}

PopupScope::PopupScope(PopupStack& stack, Screen& screen, Popup& popup)
    : stack_(stack), screen_(screen) {
    popup_open(stack, screen, popup);
}

// Closes whatever is on top, not a remembered pop-up, so scopes on one stack must nest.
PopupScope::~PopupScope() {
    popup_close(stack_, screen_);
}

void locate(Console& con, int16_t column, int16_t row) {
    char sequence[24];
    // The escape sequence counts row and column from 1 and takes the row first: column 0, row 22
    // becomes 23;1.
    std::snprintf(sequence, sizeof sequence, "\x1b[%d;%dH", row + 1, column + 1);
    con_puts(con, sequence);
}

void popup_locate(Console& con, const PopupStack& stack, int16_t column, int16_t row) {
    locate(con, static_cast<int16_t>(column + stack.top->place.column),
           static_cast<int16_t>(row + stack.top->place.row));
}

void put_label(Console& con, std::string_view text, Video video) {
    if (video == Video::reverse) con_puts(con, "\x1b[7m");
    con_puts(con, text);
    if (video == Video::reverse) con_puts(con, "\x1b[m");
}

int point_in_rect(const Rect& rect, int16_t x, int16_t y) {
    return rect.x0 <= x && x <= rect.x1 && rect.y0 <= y && y <= rect.y1;
}

DialogScope::DialogScope(App& app, Popup& popup) : app_(app) {
    // The pointer is hidden before the pop-up saves the screen, so that its image does not end up
    // in the saved area.
    pointer_show(app.platform, 0);
    kept_shape_ = pointer_set_shape(app.platform, nullptr);
    popup_.emplace(app.popups, app.platform.screen, popup);
}

DialogScope::~DialogScope() {
    pointer_show(app_.platform, 0);
    // The pop-up sits in an optional so that it can be closed here, after the pointer is hidden
    // and before it is shown again.
    popup_.reset();
    pointer_set_shape(app_.platform, kept_shape_);
    pointer_show(app_.platform, 1);
}

namespace {

constexpr int pointer_step_px = 16;

struct Direction {
    int key, dx, dy;
};

// The cursor keys and the numeric keypad's directions ("5" is none).
constexpr Direction pointer_keys[] = {
    {key_cursor_right, 1, 0},
    {key_cursor_left, -1, 0},
    {key_cursor_up, 0, -1},
    {key_cursor_down, 0, 1},
    {'1', -1, 1},
    {'2', 0, 1},
    {'3', 1, 1},
    {'4', -1, 0},
    {'6', 1, 0},
    {'7', -1, -1},
    {'8', 0, -1},
    {'9', 1, -1},
};

const Direction* pointer_direction(int key) {
    for (const Direction& direction : pointer_keys)
        if (direction.key == key) return &direction;
    return nullptr;
}

// Steps stay on the screen, as the mouse driver keeps the pointer there.
int16_t step(int16_t from, int delta, int16_t step_px, int limit) {
    // The sum is an int and is clamped before narrowing: from 630 with a step of 16 and a limit of
    // 640, the result is 639.
    return static_cast<int16_t>(std::clamp(from + delta * step_px, 0, limit - 1));
}

} // namespace

int dialog_key(App& app, int16_t& x, int16_t& y, const VerticalStep& vertical_step) {
    for (;;) {
        while (!key_peek(app.platform)) pointer_read(app.platform, x, y);
        const int key = key_wait(app.platform);
        // Read once more after the key, so that x and y belong to the key press and not to the
        // last poll.
        pointer_read(app.platform, x, y);
        if (key >= 0x80) continue;
        const Direction* direction = pointer_direction(key);
        // Digits 1-4 and 6-9 are used up as moves and never reach the caller; 0 and 5 do.
        if (!direction) return key;
        const int16_t dy_px = vertical_step ? vertical_step(x, y) : pointer_step_px;
        pointer_move_to(app.platform, step(x, direction->dx, pointer_step_px, screen_width),
                        step(y, direction->dy, dy_px, screen_height));
    }
}

bool leaves_dialog(int key) {
    return key == key_del || key == key_esc || key == 'E';
}

int dialog_select(App& app, int16_t start_x, int16_t start_y, const DialogItems& items) {
    pointer_move_to(app.platform, start_x, start_y);
    // The item shown in reverse, or -1. Return on item 2 arms it, Return on item 3 sets 2 back to
    // normal and arms 3, and Return on 3 again gives 3.
    int armed = -1;
    for (;;) {
        int16_t x = 0, y = 0;
        const int key = dialog_key(app, x, y);
        switch (key) {
        case key_del:
        case key_esc:
        case 'E': return -1;
        case key_return: {
            const int item = items.item_at(x, y);
            // Return beside the items leaves the armed one as it is.
            if (item < 0) break;
            if (item == armed) return item;
            if (armed >= 0) items.show(armed, Video::normal);
            items.show(item, Video::reverse);
            armed = item;
            break;
        }
        // With nothing armed this gives -1, the same result as leaving.
        case ' ': return armed;
        case key_bs:
            if (armed < 0) return -1;
            items.show(armed, Video::normal);
            armed = -1;
            break;
        default: break;
        }
    }
}
