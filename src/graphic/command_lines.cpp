#include "graphic/command_lines.hpp"

#include "app.hpp"

namespace {

char ascii_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

// Whether the first n characters agree, a shorter text comparing by its end.
bool same_start(std::string_view a, std::string_view b, int n) {
    for (int i = 0; i < n; ++i) {
        char ca = i < static_cast<int>(a.size()) ? ascii_upper(a[i]) : '\0';
        char cb = i < static_cast<int>(b.size()) ? ascii_upper(b[i]) : '\0';
        if (ca != cb) return false;
        if (ca == '\0') return true;
    }
    return true;
}

} // namespace

bool replaces_current_line(App& app, std::string_view text, int compare_length) {
    TextBuffer& tb = app.buffer;
    load_line_number(tb, tb.current_line);
    // A piece of a long line is never replaced: that would cut the line.
    return compare_length != 0 && tb.current_line > 0 && !in_long_line(tb, tb.current_line) &&
           same_start(text, current_text(tb), compare_length);
}

void put_command_line(App& app, std::string_view text, int compare_length) {
    TextBuffer& tb = app.buffer;
    FigureHit& hit = app.graphic.hit;
    if (replaces_current_line(app, text, compare_length) &&
        delete_lines(tb, tb.current_line, tb.current_line) == Status::done) {
        --hit.start_line;
        --hit.end_line;
    }
    if (insert_lines(tb, text) == Status::done) {
        ++hit.start_line;
        ++hit.end_line;
    } else {
        con_putc(app.console, 7);
    }
    if (app.graphic.panel_refresh) app.graphic.panel_refresh(app);
}
