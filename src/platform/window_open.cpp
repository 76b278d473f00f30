#include "platform/window_open.hpp"

#include "app.hpp"
#include "platform/headless_window.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool variable_set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// A window system to open a window on (the dummy video driver counts).
bool display_present() {
    return variable_set("DISPLAY") || variable_set("WAYLAND_DISPLAY") ||
           variable_set("SDL_VIDEODRIVER");
}

} // namespace

void open_window(App& app) {
    if (app.window) {
        app.window->show();
        return;
    }
    const char* display = std::getenv("MOVRA_DISPLAY");
    bool headless = display && std::strcmp(display, "headless") == 0;
    if (!headless && app.window_maker) {
        if (display_present()) app.window = app.window_maker(app);
        if (!app.window)
            std::fputs("movra: no display (set MOVRA_DISPLAY=headless to draw off-screen)\n",
                       stderr);
    }
    if (!app.window) app.window = make_headless_window(app);
}

void window_key_table(App& app, const uint8_t* table) {
    keyboard_set_table(app.keyboard, table);
}

void window_present(App& app) {
    if (app.window) app.window->present();
}

void snapshot_at_exit(App& app) {
    const char* name = std::getenv("MOVRA_SNAPSHOT_AT_EXIT");
    if (!name || !*name) return;
    std::vector<uint8_t> rgb;
    compose_rgb(app.screen, ComposeView::content, rgb);
    std::string path = std::string(name) + ".png";
    if (!write_png(path, rgb)) std::fprintf(stderr, "movra: cannot write %s\n", path.c_str());
}
