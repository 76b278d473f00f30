/*
 * Shows, shapes, moves and reads the mouse pointer along one of two paths. When driver() holds,
 * calls go to the window; otherwise a software pointer in platform.screen is drawn and erased. The
 * keyboard structure holds the mode, visibility and current shape for both paths, and pointer_init
 * picks the mode that the other functions then follow.
 */
#include "platform/pointer.hpp"

#include "platform/platform.hpp"

namespace {

// The mouse driver is the window; without one the pointer is drawn into the
// planes.
bool driver(const Platform& platform) {
    return platform.keyboard.mouse_mode != 0 && platform.window;
}

// Runs change with the software pointer hidden, then shows it again if it was.
template <typename Change>
void with_pointer_hidden(Platform& platform, Change change) {
    // The old image has to be erased while its old shape and position are still stored. If the
    // pointer was already hidden, both pointer_show calls return early and nothing is drawn.
    int visible = pointer_show(platform, 0);
    change();
    pointer_show(platform, visible);
}

} // namespace

int pointer_init(Platform& platform, int wanted) {
    Keyboard& keyboard = platform.keyboard;
    // Must come before the mode is cleared: with mode 0 driver() is false and the window would not
    // be told.
    if (keyboard.pointer_visible && driver(platform)) platform.window->show_pointer(false);
    keyboard.mouse_mode = 0;
    keyboard.pointer_visible = false;
    if (wanted && platform.window) keyboard.mouse_mode = 2;
    // Comes after the mode is decided, because the mode selects whether the window or the software
    // pointer receives the arrow.
    pointer_set_shape(platform, nullptr);
    return -1;
}

int pointer_show(Platform& platform, int visible) {
    Keyboard& keyboard = platform.keyboard;
    int previous = keyboard.pointer_visible;
    // Compares as yes or no, so asking for 2 while the pointer is shown changes nothing and
    // returns 1.
    if ((visible != 0) == (previous != 0)) return previous;
    keyboard.pointer_visible = visible != 0;
    if (driver(platform))
        platform.window->show_pointer(visible != 0);
    else if (visible)
        soft_pointer_draw(platform.screen);
    else
        soft_pointer_erase(platform.screen);
    return previous;
}

const PointerShape* pointer_set_shape(Platform& platform, const PointerShape* shape) {
    const PointerShape* previous = platform.keyboard.pointer_shape;
    const PointerShape& installed = shape ? *shape : pointer_arrow;
    // Only the address is kept, so a shape must stay alive while it is installed. Before the first
    // installation the previous shape is null, and passing that back selects the arrow.
    platform.keyboard.pointer_shape = &installed;
    if (driver(platform)) {
        platform.window->set_pointer_shape(installed);
        return previous;
    }
    with_pointer_hidden(platform, [&] {
        SoftPointer& soft = platform.screen.pointer;
        soft.hotspot_x = installed.hotspot_x;
        soft.hotspot_y = installed.hotspot_y;
        soft.and_mask = installed.screen_mask;
        soft.xor_mask = installed.pointer_mask;
    });
    return previous;
}

void pointer_move_to(Platform& platform, int16_t x, int16_t y) {
    if (driver(platform)) {
        platform.window->warp_pointer(x, y);
        return;
    }
    with_pointer_hidden(platform, [&] {
        platform.screen.pointer.x = x;
        platform.screen.pointer.y = y;
    });
}

int pointer_wheel(Platform& platform) {
    return driver(platform) ? platform.window->wheel_steps() : 0;
}

int pointer_read(Platform& platform, int16_t& x, int16_t& y) {
    if (driver(platform)) return platform.window->read_pointer(x, y);
    x = platform.screen.pointer.x;
    y = platform.screen.pointer.y;
    return 0;
}
