#include "platform/pointer.hpp"

#include "app.hpp"

namespace {

// The mouse driver is the window; without one the pointer is drawn into the
// planes.
bool driver(const App& app) {
    return app.keyboard.mouse_mode != 0 && app.window;
}

// Runs change with the software pointer hidden, then shows it again if it was.
template <typename Change>
void with_pointer_hidden(App& app, Change change) {
    int visible = pointer_show(app, 0);
    change();
    pointer_show(app, visible);
}

} // namespace

int pointer_init(App& app, int wanted) {
    Keyboard& keyboard = app.keyboard;
    if (keyboard.pointer_visible && driver(app)) app.window->show_pointer(false);
    keyboard.mouse_mode = 0;
    keyboard.pointer_visible = 0;
    if (wanted && app.window) keyboard.mouse_mode = 2;
    pointer_set_shape(app, nullptr);
    return -1;
}

int pointer_show(App& app, int visible) {
    Keyboard& keyboard = app.keyboard;
    int previous = keyboard.pointer_visible;
    if ((visible != 0) == (previous != 0)) return previous;
    keyboard.pointer_visible = visible != 0;
    if (driver(app))
        app.window->show_pointer(visible != 0);
    else if (visible)
        soft_pointer_draw(app.screen);
    else
        soft_pointer_erase(app.screen);
    return previous;
}

const PointerShape* pointer_set_shape(App& app, const PointerShape* shape) {
    const PointerShape* previous = app.keyboard.pointer_shape;
    const PointerShape& installed = shape ? *shape : pointer_arrow;
    app.keyboard.pointer_shape = &installed;
    if (driver(app)) {
        app.window->set_pointer_shape(installed);
        return previous;
    }
    with_pointer_hidden(app, [&] {
        SoftPointer& soft = app.screen.pointer;
        soft.hotspot_x = installed.hotspot_x;
        soft.hotspot_y = installed.hotspot_y;
        soft.and_mask = installed.screen_mask;
        soft.xor_mask = installed.pointer_mask;
    });
    return previous;
}

void pointer_move_to(App& app, int16_t x, int16_t y) {
    if (driver(app)) {
        app.window->warp_pointer(x, y);
        return;
    }
    with_pointer_hidden(app, [&] {
        app.screen.pointer.x = x;
        app.screen.pointer.y = y;
    });
}

int pointer_read(App& app, int16_t& x, int16_t& y) {
    if (driver(app)) return app.window->read_pointer(x, y);
    x = app.screen.pointer.x;
    y = app.screen.pointer.y;
    return 0;
}
