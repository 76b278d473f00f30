#include "ui/text.hpp"

#include "platform/platform.hpp"
#include "ui/ui.hpp"

#include <cstdarg>
#include <cstdio>

void locate(Console& con, int16_t column, int16_t row) {
    char sequence[24];
    std::snprintf(sequence, sizeof sequence, "\x1b[%d;%dH", row + 1, column + 1);
    con_puts(con, sequence);
}

void popup_locate(Ui& ui, int16_t column, int16_t row) {
    const PopupPlace& top = ui.popups.top->place;
    locate(ui.platform.console, static_cast<int16_t>(column + top.column),
           static_cast<int16_t>(row + top.row));
}

void put_label(Ui& ui, std::string_view text, Video video) {
    Console& con = ui.platform.console;
    if (video == Video::reverse) con_puts(con, "\x1b[7m");
    con_puts(con, text);
    if (video == Video::reverse) con_puts(con, "\x1b[m");
}

void text_at(Ui& ui, Cell cell, std::string_view text, Video video) {
    popup_locate(ui, cell.column, cell.row);
    put_label(ui, text, video);
}

void text_printf(Ui& ui, const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    con_puts(ui.platform.console, text);
}

void bell(Ui& ui) {
    con_putc(ui.platform.console, 7);
}
