#pragma once
#include <cstdint>

// The byte codes of the PC's keyboard that graphic mode and its dialogs act
// on. A left click reads as Return and a right click as BS.
constexpr int key_ctrl_a = 0x01, key_ctrl_b = 0x02, key_ctrl_c = 0x03, key_ctrl_d = 0x04,
              key_ctrl_e = 0x05, key_ctrl_g = 0x07, key_bs = 0x08, key_tab = 0x09,
              key_ctrl_j = 0x0A, key_ctrl_k = 0x0B, key_return = 0x0D, key_ctrl_q = 0x11,
              key_ctrl_r = 0x12, key_ctrl_s = 0x13, key_ctrl_u = 0x15, key_ctrl_v = 0x16,
              key_ctrl_x = 0x18, key_ctrl_y = 0x19, key_ctrl_z = 0x1A, key_esc = 0x1B,
              key_space = 0x20, key_del = 0x7F;

// A turn of the mouse wheel up or down: beyond the keyboard's bytes, made
// only by the waits of graphic mode that zoom with it.
constexpr int key_wheel_up = 0x100, key_wheel_down = 0x101;

// The cursor keys under the editor's key table.
constexpr int key_cursor_right = 0x1C, key_cursor_left = 0x1D, key_cursor_up = 0x1E,
              key_cursor_down = 0x1F;

// Letters a-z as A-Z, every other key as it is.
constexpr int upper_key(int key) {
    return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
}

// The distance in units a movement key moves the cursor (the cursor keys a
// coarse mesh square, the keypad digits one grid step); false for any other key.
bool movement_offset(int key, int16_t step, int16_t& dx, int16_t& dy);
