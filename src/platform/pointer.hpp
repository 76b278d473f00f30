#pragma once
#include <array>
#include <cstdint>

struct Platform;

// A pointer image of 16 x 16 pixels in the layout of the mouse driver: each
// row word has its leftmost pixel in bit 15. Screen mask 1 and pointer mask
// 0 leave the screen as it is; 0 and 0 give black, 0 and 1 white, 1 and 1
// invert.
struct PointerShape {
    int16_t hotspot_x = 0, hotspot_y = 0; // pixels from the top-left corner
    std::array<uint16_t, 16> screen_mask{};
    std::array<uint16_t, 16> pointer_mask{};
};

// The shapes of graphic mode and its dialogs.
extern const PointerShape pointer_arrow; // the default, pointing up and left
extern const PointerShape pointer_pencil;
extern const PointerShape pointer_bent_pencil;
extern const PointerShape pointer_crosshair;
extern const PointerShape pointer_diagonal_cross;
extern const PointerShape pointer_magnifier;
extern const PointerShape pointer_hourglass;
extern const PointerShape pointer_arrow_up;
extern const PointerShape pointer_arrow_down;
extern const PointerShape pointer_arrow_left;
extern const PointerShape pointer_arrow_right;

// Decides the mouse mode (2 when wanted and the window can act as a mouse,
// else 0), hides the pointer and installs the default arrow. Returns -1.
int pointer_init(Platform& platform, int wanted);

// Shows (non-zero) or hides the pointer; returns the previous state. Never
// nests: showing twice shows once.
int pointer_show(Platform& platform, int visible);

// Installs a shape (none: the default arrow); returns the previous one.
const PointerShape* pointer_set_shape(Platform& platform, const PointerShape* shape);

void pointer_move_to(Platform& platform, int16_t x, int16_t y);

// The wheel's notches since the last call (up positive); none in mouse mode 0.
int pointer_wheel(Platform& platform);

// The position in screen pixels and the buttons held (bit 0 left, bit 1
// right); in mouse mode 0 the stored position and no buttons.
int pointer_read(Platform& platform, int16_t& x, int16_t& y);
