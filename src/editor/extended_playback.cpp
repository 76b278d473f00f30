#include "editor/extended_playback.hpp"

#include "app.hpp"
#include "dialogs/mesh.hpp"
#include "editor/addresses.hpp"
#include "picture/playback.hpp"
#include "platform/window_open.hpp"

Status extended_play(App& app, const char*& cursor) {
    int16_t mode = play_draw;
    if (*cursor == 'n') {
        mode = play_draw_no_wait;
        ++cursor;
    }
    if (*cursor == 's') {
        mode = play_step;
        ++cursor;
    }
    AddressPair& addr = app.command.addr;
    app.graphic.after_boundary = addr.second;
    if (*cursor != '\n') return Status::error;
    if (default_range(app, 1, app.buffer.last_line) != Status::done) return Status::error;
    open_window(app);
    return play_lines(app, addr.first, addr.second, mode, 1);
}

Status extended_clear(App& app, const char*& cursor) {
    if (*cursor != '\n') return Status::error;
    open_window(app);
    prepare_graphics(app);
    gfx_display(app.screen, false);
    prepare_drawing_area(app);
    return Status::done;
}
