#include "editor/extended_playback.hpp"

#include "app/app.hpp"
#include "editor/addresses.hpp"
#include "picture/mesh.hpp"
#include "picture/playback.hpp"
#include "platform/keyboard.hpp"
#include "platform/window_open.hpp"
#include "render/screen_view.hpp"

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

// The whole picture is drawn at once, in a few milliseconds: there is
// nothing for a key to stop or to step through.
Status extended_view(App& app, const char*& cursor) {
    const bool wait = *cursor != 'n';
    if (!wait) ++cursor;
    if (*cursor != '\n') return Status::error;
    if (default_range(app, 1, app.buffer.last_line) != Status::done) return Status::error;
    open_window(app.platform);
    Platform& platform = app.platform;
    Screen& screen = platform.screen;
    const View& view = app.graphic.view;
    const AddressPair& addr = app.command.addr;
    prepare_graphics(platform);
    ScreenPicture picture;
    render_view(app.buffer, addr.first, addr.second, view, app.settings.back_color, picture);
    gfx_set_clip(screen, view.redraw_xmin, view.redraw_ymin, view.redraw_xmax, view.redraw_ymax);
    show_picture(screen, picture);
    gfx_set_clip(screen, 0, 0, 639, 399);
    app.command.text_mode_restore = false;
    text_display(screen, false);
    gfx_display(screen, true);
    if (wait) {
        con_putc(platform.console, 7);
        key_wait(platform);
    }
    app.buffer.current_line = addr.second;
    return Status::done;
}

Status extended_clear(App& app, const char*& cursor) {
    if (*cursor != '\n') return Status::error;
    open_window(app.platform);
    prepare_graphics(app.platform);
    gfx_display(app.platform.screen, false);
    prepare_drawing_area(app.platform.screen, app.graphic.view, app.settings);
    return Status::done;
}
