#include "picture/pel_texture_status.hpp"

#include "app.hpp"
#include "picture/unit.hpp"

#include <cstdio>

void show_texture(App& app) {
    const PictureState& p = app.picture;
    char text[32];
    std::snprintf(text, sizeof text, "\e[14;2H%d,%d,%d", p.texture_pattern, p.texture_highlight,
                  p.line_style);
    con_puts(app.console, text);
}

void show_pel_size(App& app) {
    const PictureState& p = app.picture;
    char dx[12], dy[12], text[48];
    std::snprintf(text, sizeof text, "\e[16;2HX=%-5s\e[17;2HY=%-5s", unit_to_text(dx, p.pel_dx),
                  unit_to_text(dy, p.pel_dy));
    con_puts(app.console, text);
}
