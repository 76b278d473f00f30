/*
 * Implements the key handling that selection dialogs share. dialog_tracking makes the wait itself
 * use up pointer keys, so a dialog's handler receives the remaining ones. dialog_select runs a
 * mode whose events go through select_key, which arms, confirms or disarms items by way of the
 * Selection and sets the result before leaving.
 */
#include "ui/selection.hpp"

#include "core/keys.hpp"
#include "platform/platform.hpp"
#include "platform/pointer.hpp"
#include "ui/mode.hpp"
#include "ui/ui.hpp"

#include <algorithm>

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
    // With a limit of 640, a step right from 632 stops at 639 and a step left from 8 stops at 0.
    return static_cast<int16_t>(std::clamp(from + delta * step_px, 0, limit - 1));
}

} // namespace

Tracking dialog_tracking(Ui& ui, VerticalStep vertical_step) {
    Tracking t;
    // vertical_step is captured by copy because the hook outlives this call; ui is held by
    // reference and must outlive the tracking.
    t.moves = [&ui, vertical_step](const Event& e) {
        if (e.key >= 0x80) return true;
        const Direction* direction = pointer_direction(e.key);
        if (!direction) return false;
        // Asked for sideways moves too, where dy is 0 and the value has no effect.
        const int16_t dy_px = vertical_step ? vertical_step(e.at) : pointer_step_px;
        pointer_move_to(ui.platform, step(e.at.x, direction->dx, pointer_step_px, screen_width),
                        step(e.at.y, direction->dy, dy_px, screen_height));
        return true;
    };
    return t;
}

Event dialog_event(Ui& ui, const VerticalStep& vertical_step) {
    return wait_event(ui, dialog_tracking(ui, vertical_step));
}

bool leaves_dialog(int key) {
    return key == key_del || key == key_esc || key == 'E';
}

// With 3 armed, a list of just 5 shows 3 normally, 5 in reverse, and returns -1; the same list
// again returns 5. An empty list leaves the armed item as it was. Item numbers must be 0 or more,
// since negative means none.
int arm_or_confirm(Selection& s, const std::vector<int>& items) {
    for (int item : items) {
        if (item == s.armed) return item;
        if (s.armed >= 0) s.show(s.armed, Video::normal);
        s.show(item, Video::reverse);
        s.armed = item;
    }
    return -1;
}

bool disarm(Selection& s) {
    if (s.armed < 0) return false;
    s.show(s.armed, Video::normal);
    s.armed = -1;
    return true;
}

namespace {

Answer select_key(Selection& s, const DialogItems& items, const Event& e, int& chosen) {
    if (leaves_dialog(e.key)) return Answer::leave;
    switch (e.key) {
    case key_return:
        chosen = arm_or_confirm(s, items.items_at(e.at));
        if (chosen >= 0) return Answer::leave;
        // Reached also when no item lies under the pointer.
        if (items.after_return) items.after_return(e.at);
        return Answer::stay;
    // With nothing armed this is -1, the same result as leaving by ESC.
    case key_space: chosen = s.armed; return Answer::leave;
    case key_bs: return disarm(s) ? Answer::stay : Answer::leave;
    default:
        if (items.other_key) items.other_key(e.key);
        return Answer::stay;
    }
}

} // namespace

int dialog_select(Ui& ui, const DialogItems& items) {
    Selection selection{-1, items.show};
    // Stays -1 when a leaving key ends the dialog, even if an item is armed. The lambdas refer to
    // these locals, which is sound because run_modal returns only once the mode is off the stack.
    int chosen = -1;
    Mode mode{.read = [&] { return dialog_event(ui); },
              .handle = [&](const Event& e) { return select_key(selection, items, e, chosen); }};
    run_modal(ui, mode);
    return chosen;
}
