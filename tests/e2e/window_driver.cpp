// A small program that drives the window the way graphic mode does: it draws
// a picture, then waits for keys and clicks with the pointer tracked, and
// reports each key on standard output. The e2e test runs it once in the real
// window and once headless, and compares the two pictures.
#include "app/app.hpp"
#include "platform/pointer.hpp"
#include "platform/sdl_window.hpp"
#include "platform/terminal_console.hpp"
#include "platform/window_open.hpp"

#include <cstdio>
#include <unistd.h>

namespace {

// Colour bars, boxes and a text line: every palette entry shows somewhere.
void draw_picture(Screen& screen) {
    gfx_init(screen);
    gfx_enable_16_colours(screen);
    for (int16_t i = 0; i < 16; ++i)
        palette_set(screen, i, static_cast<int16_t>((i * 5) % 16),
                    static_cast<int16_t>((i * 3) % 16), static_cast<int16_t>((i * 7) % 16));
    for (int16_t i = 0; i < 16; ++i)
        gfx_box_fill(screen, static_cast<int16_t>(i * 40), 0, static_cast<int16_t>(i * 40 + 39), 99,
                     i);
    gfx_box_fill(screen, 64, 150, 575, 399, 1);
    gfx_box_fill(screen, 200, 200, 300, 260, 14);
    gfx_box_fill(screen, 301, 261, 301, 261, 15); // one pixel
    const char* text = "Movra window";
    for (int i = 0; text[i]; ++i) screen.text_codes[5 * text_columns + 10 + i] = uint8_t(text[i]);
    ++screen.changes;
    gfx_display(screen, true);
}

void report(const char* format, int a, int b, int c) {
    std::printf(format, a, b, c);
    std::fflush(stdout);
}

// Waits for a key or a click as graphic mode does: poll, follow the pointer.
int next_key(App& app, int16_t& x, int16_t& y) {
    while (!key_peek(app.platform)) pointer_read(app.platform, x, y);
    int key = key_wait(app.platform);
    pointer_read(app.platform, x, y);
    return key;
}

} // namespace

int main() {
    App app;
    app.platform.console.backend = isatty(STDIN_FILENO)
                                       ? make_terminal_console()
                                       : make_stream_console(STDIN_FILENO, STDOUT_FILENO);
    app.platform.window_maker = make_sdl_window;
    app.files.remembered_name = "e2e.npc";
    open_window(app.platform);
    draw_picture(app.platform.screen);
    pointer_init(app.platform, 1);
    pointer_set_shape(app.platform, &pointer_crosshair);
    report("ready\n", 0, 0, 0);
    int16_t x = 0, y = 0;
    for (;;) {
        int key = next_key(app, x, y);
        report("key %d %d %d\n", key, x, y);
        if (key == 'q' || key == 27) break;
        if (key == 'p') pointer_show(app.platform, 1);
        if (key == 'h') pointer_show(app.platform, 0);
    }
    report("waiting\n", 0, 0, 0);
    report("final %d\n", key_wait(app.platform), 0, 0);
    if (app.platform.window->scripted()) return 0;
    // Back in command mode the window is only shown before each typed line;
    // the next graphics command opens it again (here: when a file "reopen"
    // appears, or after 20 s).
    report("command mode\n", 0, 0, 0);
    for (int turn = 0; turn < 1000 && access("reopen", F_OK) != 0; ++turn) {
        window_present(app.platform);
        usleep(20000);
    }
    open_window(app.platform);
    report("reopened\n", 0, 0, 0);
    report("end %d\n", key_wait(app.platform), 0, 0);
    snapshot_at_exit(app.platform);
    return 0;
}
