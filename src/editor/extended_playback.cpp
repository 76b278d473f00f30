#include "editor/extended_playback.hpp"

#include "editor/addresses.hpp"
#include "editor/editor_session.hpp"
#include "picture/mesh.hpp"
#include "picture/playback.hpp"
#include "platform/window_open.hpp"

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
    s.after_boundary = addr.second;
    if (*cursor != '\n') return Status::error;
    if (default_range(s.command.addr, 1, s.buffer.last_line) != Status::done) return Status::error;
    open_window(s.platform);
    options.after_boundary = s.after_boundary;
    return draw_lines(s.interpreter(), addr.first, addr.second, options);
}

Status extended_clear(EditorSession& s, const char*& cursor) {
    if (*cursor != '\n') return Status::error;
    open_window(s.platform);
    prepare_graphics(s.platform);
    gfx_display(s.platform.screen, false);
    prepare_drawing_area(s.platform.screen, s.view, s.settings);
    return Status::done;
}
