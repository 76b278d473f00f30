#include "editor/extended_playback.hpp"

#include "app/app.hpp"
#include "editor/addresses.hpp"
#include "picture/mesh.hpp"
#include "picture/playback.hpp"
#include "platform/window_open.hpp"

Status extended_play(App& app, const char*& cursor) {
    DrawOptions options{.display = Display::graphics};
    if (*cursor == 'n') {
        options.end_wait = EndWait::none;
        ++cursor;
    }
    if (*cursor == 's') { // xpns steps as xps does, final wait included
        options.stepping = Stepping::key_after_each;
        options.end_wait = EndWait::bell_and_key;
        ++cursor;
    }
    AddressPair& addr = app.command.addr;
    app.graphic.after_boundary = addr.second;
    if (*cursor != '\n') return Status::error;
    if (default_range(app, 1, app.buffer.last_line) != Status::done) return Status::error;
    open_window(app.platform);
    options.after_boundary = app.graphic.after_boundary;
    return draw_lines(interpreter_of(app), addr.first, addr.second, options);
}

Status extended_clear(App& app, const char*& cursor) {
    if (*cursor != '\n') return Status::error;
    open_window(app.platform);
    prepare_graphics(app.platform);
    gfx_display(app.platform.screen, false);
    prepare_drawing_area(app.platform.screen, app.graphic.view, app.settings);
    return Status::done;
}
