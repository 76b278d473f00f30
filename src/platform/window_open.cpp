/*
 * Chooses the window behind the graphics screen and ties it to the rest of the platform.
 * open_window fills platform.window once, and the other functions take that pointer as it is, so
 * presenting before then does nothing.
 */
#include "platform/window_open.hpp"

#include "platform/headless_window.hpp"
#include "platform/platform.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// A window system to open a window on (the dummy video driver counts).
bool display_present() {
    return variable_set("DISPLAY") || variable_set("WAYLAND_DISPLAY") ||
           variable_set("SDL_VIDEODRIVER");
}

} // namespace

bool variable_set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

const std::string& document_name(const Platform& platform) {
    // The result is a reference, so the empty name has to outlive the call.
    static const std::string none;
    return platform.document_name ? *platform.document_name : none;
}

void open_window(Platform& platform) {
    if (platform.window) {
        platform.window->show();
        return;
    }
    const char* display = std::getenv("MOVRA_DISPLAY");
    bool headless = display && std::strcmp(display, "headless") == 0;
    // Without a window maker the headless screen is taken silently; the message appears only when
    // a maker exists but gave no window.
    if (!headless && platform.window_maker) {
        if (display_present()) platform.window = platform.window_maker(platform);
        if (!platform.window)
            std::fputs("movra: no display (set MOVRA_DISPLAY=headless to draw off-screen)\n",
                       stderr);
    }
    if (!platform.window) platform.window = make_headless_window(platform);
}

void window_key_table(Platform& platform, const KeyTable* table) {
    keyboard_set_table(platform.keyboard, table);
}

void window_present(Platform& platform) {
    if (platform.window) platform.window->present();
}

TypedLine con_gets_beside_window(Platform& platform, std::string& line) {
    window_present(platform);
    Window* window = platform.window.get();
    if (!window || !window->on_screen()) return con_gets(platform.console, line);
    ConsoleBackend& console = *platform.console.backend;
    // The callback holds a bare window pointer, so it must not stay set once the wait is over.
    console.set_idle_work([window] { return window->keep_alive(); });
    struct Stop {
        ConsoleBackend& console;
        // A destructor clears the callback on each way out of con_gets, an exception included.
        ~Stop() { console.set_idle_work(nullptr); }
    } stop{console};
    return con_gets(platform.console, line);
}

void snapshot_at_exit(Platform& platform) {
    const char* name = std::getenv("MOVRA_SNAPSHOT_AT_EXIT");
    if (!name || !*name) return;
    std::vector<uint8_t> rgb;
    compose_rgb(platform.screen, ComposeView::content, rgb);
    std::string path = std::string(name) + ".png";
    // A failed write is only reported, and the function returns normally.
    if (!write_png(path, rgb)) std::fprintf(stderr, "movra: cannot write %s\n", path.c_str());
}
