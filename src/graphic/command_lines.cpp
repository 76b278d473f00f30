#include "graphic/command_lines.hpp"

#include "app.hpp"
#include "picture/attribute_lines.hpp"
#include "picture/script_reader.hpp"

#include <optional>
#include <string>

namespace {

char ascii_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

// Whether the first n characters agree, a shorter text comparing by its end.
bool same_start(std::string_view a, std::string_view b, int n) {
    for (int i = 0; i < n; ++i) {
        char ca = i < static_cast<int>(a.size()) ? ascii_upper(a[i]) : '\0';
        // Past its end a text counts as '\0': "ab" and "AB" agree for n = 5, but "ab" and "abc"
        // differ at n = 3.
        char cb = i < static_cast<int>(b.size()) ? ascii_upper(b[i]) : '\0';
        if (ca != cb) return false;
        if (ca == '\0') return true;
    }
    return true;
}

// The current line with its leading command of text's kind replaced by text
// and everything after that command kept; none when text goes after it
// instead. A line whose rest sets attributes of its own (they would undo the
// new command), whose rest cannot follow another command unchanged, or that
// would grow past the longest line keeps its text.
std::optional<std::string> rewritten_current_line(App& app, std::string_view text,
                                                  int compare_length) {
    TextBuffer& tb = app.buffer;
    if (compare_length == 0 || tb.current_line <= 0) return std::nullopt;
    // A piece of a long line is never replaced: that would cut the line.
    if (in_long_line(tb, tb.current_line)) return std::nullopt;
    load_line_number(tb, tb.current_line);
    const std::string_view current = current_text(tb);
    if (!same_start(text, current, compare_length)) return std::nullopt;
    const std::optional<size_t> end = leading_command_end(current);
    if (!end) return std::nullopt;
    const std::string_view rest = current.substr(*end, current.size() - 1 - *end);
    if (rest.empty()) return std::string(text);
    if (line_has_attribute_command(rest, app.settings.aid_line_display)) return std::nullopt;
    std::string line(text.substr(0, text.find('\n')));
    line += ' ';
    line += rest;
    line += '\n';
    if (line.size() > static_cast<size_t>(max_line_length)) return std::nullopt;
    return line;
}

} // namespace

bool replaces_current_line(App& app, std::string_view text, int compare_length) {
    return rewritten_current_line(app, text, compare_length).has_value();
}

void put_command_line(App& app, std::string_view text, int compare_length) {
    TextBuffer& tb = app.buffer;
    FigureHit& hit = app.graphic.hit;
    const std::optional<std::string> rewritten = rewritten_current_line(app, text, compare_length);
    if (rewritten) {
        if (replace_current_line(tb, *rewritten) != Status::done) con_putc(app.console, 7);
    } else if (insert_lines(tb, text) == Status::done) {
        ++hit.start_line;
        ++hit.end_line;
    } else {
        con_putc(app.console, 7);
    }
    if (app.graphic.panel_refresh) app.graphic.panel_refresh(app);
}
