#include "core/keys.hpp"

namespace {

struct Offset {
    int key;
    int dx, dy; // in units of 256, or of the grid step when step is set
    bool in_steps;
};

// Cursor keys move by a coarse mesh square, keypad digits by one step.
constexpr Offset movement_keys[] = {
    {key_cursor_right, 256, 0, false},
    {key_cursor_left, -256, 0, false},
    {key_cursor_up, 0, 256, false},
    {key_cursor_down, 0, -256, false},
    {'1', -1, -1, true},
    {'2', 0, -1, true},
    {'3', 1, -1, true},
    {'4', -1, 0, true},
    {'6', 1, 0, true},
    {'7', -1, 1, true},
    {'8', 0, 1, true},
    {'9', 1, 1, true},
};

const Offset* movement(int key) {
    for (const Offset& m : movement_keys)
        if (m.key == key) return &m;
    return nullptr;
}

} // namespace

bool movement_offset(int key, int16_t step, int16_t& dx, int16_t& dy) {
    const Offset* m = movement(key);
    if (!m) return false;
    const int scale = m->in_steps ? step : 1;
    dx = static_cast<int16_t>(m->dx * scale);
    dy = static_cast<int16_t>(m->dy * scale);
    return true;
}
