#pragma once
// An App for the dialog tests: script lines in the buffer (the last one
// current), the headless window taking the given events and acting as a
// two-button mouse. Console output is collected in t.output unless a test
// makes the window the console (a WindowConsoleScope).
#include "picture/playback.hpp"
#include "platform/headless_window.hpp"
#include "platform/pointer.hpp"
#include "platform/text_layer.hpp"
#include "platform/window_console.hpp"
#include "test_console.hpp"

#include <string>
#include <string_view>
#include <vector>

struct DialogApp {
    TestApp t;
    App& app = t.app;

    DialogApp(std::string_view script, std::string_view events) {
        std::vector<std::string> errors;
        app.platform.window = make_headless_window(app.platform, parse_events(events, errors));
        pointer_init(app.platform, 1);
        if (!script.empty()) insert_lines(app.buffer, script);
        app.buffer.current_line = app.buffer.last_line;
        app.buffer.modified = 0;
    }

    // The picture state at the current line, as graphic mode keeps it.
    void catch_up() { catch_up_state(interpreter_of(app), app.graphic.after_boundary); }

    std::string lines() {
        std::string out;
        for (LineRecord* r = app.buffer.head->next; r != app.buffer.head; r = r->next)
            out += r->view();
        return out;
    }
    std::string row(int r) { return text_row_bytes(app.platform.screen, r); }
    uint16_t attribute(int column, int row) {
        return app.platform.screen
            .text_attributes[static_cast<size_t>(row * text_columns + column)];
    }
};
