/*
 * Plays, renders or clears the picture that the script's lines describe. Playing and viewing first
 * check the rest of the line, then let the range default to the whole buffer, and open the window
 * only when both succeed. extended_play draws through an interpreter with the options it
 * collected, while extended_view renders into a picture in memory and shows that in one go.
 */
#include "editor/extended_playback.hpp"

#include "editor/addresses.hpp"
#include "editor/editor_session.hpp"
#include "picture/mesh.hpp"
#include "picture/playback.hpp"
#include "platform/keyboard.hpp"
#include "platform/window_open.hpp"
#include "render/screen_view.hpp"

Status extended_play(EditorSession& s, const char*& cursor) {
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
    AddressPair& addr = s.command.addr;
    // Taken before default_range can fill in the whole buffer, so a defaulted range does not move
    // the boundary to the last line.
    s.after_boundary = addr.second;
    if (*cursor != '\n') return Status::error;
    if (default_range(s.command.addr, 1, s.buffer.last_line) != Status::done) return Status::error;
    open_window(s.platform);
    options.after_boundary = s.after_boundary;
    return draw_lines(s.interpreter(), addr.first, addr.second, options);
}

// The whole picture is drawn at once, in a few milliseconds: there is
// nothing for a key to stop or to step through.
Status extended_view(EditorSession& s, const char*& cursor) {
    const bool wait = *cursor != 'n';
    if (!wait) ++cursor;
    if (*cursor != '\n') return Status::error;
    if (default_range(s.command.addr, 1, s.buffer.last_line) != Status::done) return Status::error;
    open_window(s.platform);
    Platform& platform = s.platform;
    Screen& screen = platform.screen;
    const View& view = s.view;
    const AddressPair& addr = s.command.addr;
    prepare_graphics(platform);
    ScreenPicture picture;
    render_view(s.buffer, addr.first, addr.second, view, s.settings.back_color, picture);
    // Limits the copy to the view's redraw area; the full clip is put back afterwards so that
    // later drawing is not cut off.
    gfx_set_clip(screen, view.redraw_xmin, view.redraw_ymin, view.redraw_xmax, view.redraw_ymax);
    show_picture(screen, picture);
    gfx_set_clip(screen, 0, 0, 639, 399);
    // Keeps the picture on screen after the command, where a return to text mode would hide it.
    s.command.text_mode_restore = false;
    text_display(screen, false);
    gfx_display(screen, true);
    if (wait) {
        con_putc(platform.console, 7);
        key_wait(platform);
    }
    s.buffer.current_line = addr.second;
    return Status::done;
}

Status extended_clear(EditorSession& s, const char*& cursor) {
    if (*cursor != '\n') return Status::error;
    open_window(s.platform);
    prepare_graphics(s.platform);
    // The display goes off before the drawing area is prepared, so the clearing is not seen.
    gfx_display(s.platform.screen, false);
    prepare_drawing_area(s.platform.screen, s.view, s.settings);
    return Status::done;
}
