#include "platform/screen.hpp"

Screen::Screen() {
    text_codes.fill(blank_code);
    text_attributes.fill(blank_attribute);
}

void gfx_display(Screen& screen, bool on) {
    screen.graphics_on = on;
    ++screen.changes;
}

void text_display(Screen& screen, bool on) {
    screen.text_on = on;
    ++screen.changes;
}
