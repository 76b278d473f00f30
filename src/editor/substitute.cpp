#include "core/interrupt.hpp"
#include "editor/addresses.hpp"
#include "editor/dispatch.hpp"
#include "editor/editor_session.hpp"
#include "editor/line_commands.hpp"
#include "editor/regex.hpp"

#include <array>
#include <cstring>

namespace {

// The new line of one substitution, refused beyond the longest line.
struct LineBuilder {
    std::array<char, max_line_length + 1> text{};
    size_t length = 0;
    bool too_long = false;

    void add(const char* from, size_t count) {
        if (count == 0) return;
        if (too_long || length + count > max_line_length) {
            too_long = true;
            return;
        }
        std::memcpy(text.data() + length, from, count);
        length += count;
    }
    void add(std::string_view piece) { add(piece.data(), piece.size()); }
};

// The replacement with "&" and "\1".."\9" filled in from the last match.
void expand(const Pattern& pattern, std::string_view replacement, LineBuilder& out) {
    for (size_t i = 0; i < replacement.size(); ++i) {
        char c = replacement[i];
        if (c == '&') {
            out.add(pattern.match_start,
                    static_cast<size_t>(pattern.match_end - pattern.match_start));
        } else if (c == '\\' && i + 1 < replacement.size()) {
            c = replacement[++i];
            if (c >= '1' && c <= '9') {
                out.add(group_text(pattern, c - '1'));
            } else {
                out.add(&c, 1);
            }
        } else {
            out.add(&c, 1);
        }
    }
}

// The replacement up to the closing delimiter, backslash pairs kept whole;
// error when the delimiter is missing or a group does not exist.
Status parse_replacement(const Pattern& pattern, char delimiter, const char*& cursor,
                         std::string_view& replacement) {
    const char* start = cursor;
    while (*cursor != delimiter) {
        if (*cursor == '\0' || *cursor == '\n') return Status::error;
        if (*cursor == '\\') {
            ++cursor;
            if (*cursor == '\0') return Status::error;
            if (*cursor >= '1' && *cursor <= '9' && *cursor - '0' > pattern.groups)
                return Status::error;
        }
        ++cursor;
    }
    replacement = {start, static_cast<size_t>(cursor - start)};
    ++cursor;
    return Status::done;
}

} // namespace

Status substitute_line(Pattern& pattern, char* line, std::string_view replacement, bool global) {
    if (!match_pattern(pattern, line, 0)) return Status::none;
    do {
        LineBuilder out;
        out.add(line, static_cast<size_t>(pattern.match_start - line));
        expand(pattern, replacement, out);
        size_t end = out.length;
        const bool empty = pattern.match_end == pattern.match_start;
        out.add(pattern.match_end, std::strlen(pattern.match_end));
        if (out.too_long) return Status::error;
        std::memcpy(line, out.text.data(), out.length);
        line[out.length] = '\0';
        // An empty match steps over one character so the next one cannot
        // match at the same place; never past the end of the text.
        if (empty && line[end] != '\0') ++end;
        pattern.match_end = line + end;
    } while (global && *pattern.match_end != '\0' && match_pattern(pattern, line, 1));
    return Status::done;
}

// A line split by the replacement is followed by its new lines, which are
// not visited again: the walk goes on with the line after them, and the end
// of the range moves with it, so that every line of the range is visited.
Status substitute_range(EditorSession& s, std::string_view replacement, bool global) {
    const AddressPair& addr = s.command.addr;
    if (addr.first <= 0) return Status::error;
    TextBuffer& tb = s.buffer;
    Status result = Status::nothing;
    int last = addr.second;
    for (int n = addr.first; n <= last; ++n) {
        check_interrupt();
        load_line_number(tb, static_cast<int16_t>(n));
        char* line = tb.current_copy.data();
        if (substitute_line(s.pattern, line, replacement, global) != Status::done) continue;
        tb.current_line = static_cast<int16_t>(n);
        const int lines_before = tb.last_line;
        if (replace_current_line(tb, std::string_view(line, std::strlen(line))) != Status::done)
            return Status::error;
        const int added = tb.last_line - lines_before;
        n += added;
        last += added;
        result = Status::done;
    }
    return result;
}

Status substitute_command(EditorSession& s, const char*& cursor) {
    const char delimiter = *cursor;
    if (compile_pattern(s.pattern, cursor) != Status::done) return Status::error;
    std::string_view replacement;
    if (parse_replacement(s.pattern, delimiter, cursor, replacement) != Status::done)
        return Status::error;
    const bool global = *cursor == 'g';
    if (global) ++cursor;
    bool print = false;
    if (parse_print_suffix(s.command, cursor, print) != Status::done) return Status::error;
    const int16_t current = s.buffer.current_line;
    if (default_range(s.command.addr, current, current) != Status::done) return Status::error;
    Status status = substitute_range(s, replacement, global);
    if (status == Status::done && print) {
        int16_t line = s.buffer.current_line;
        return print_lines(s, line, line);
    }
    return status;
}
