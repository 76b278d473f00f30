#include "app/app.hpp"

Interpreter interpreter_of(App& app) {
    const Settings& s = app.settings;
    return Interpreter{.buffer = app.buffer,
                       .picture = app.picture,
                       .reader = app.reader,
                       .view = app.graphic.view,
                       .platform = app.platform,
                       .settings = {.draw_color = s.draw_color,
                                    .after_color = s.after_color,
                                    .aid_color = s.aid_color,
                                    .back_color = s.back_color,
                                    .step = s.step,
                                    .arc_draw_mode = s.arc_draw_mode,
                                    .aid_line_display = s.aid_line_display != 0},
                       .text_store = app.graphic.text_store,
                       .text_mode_restore = app.command.text_mode_restore};
}
