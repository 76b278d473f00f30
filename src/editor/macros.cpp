/*
 * Keeps named macros and hands out their lines one at a time with the %-sequences expanded.
 * start_macro points the running cursor at a shared body and take_macro_line draws from it;
 * begin_macro_listing and next_macro_listing_line do the same with the listing cursor. Both
 * cursors expand against the one argument list, which each start clears. A cursor without a body
 * means that nothing is left to give.
 */
#include "editor/macros.hpp"

#include "editor/addresses.hpp"
#include "editor/command_loop.hpp"
#include "editor/editor_session.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

constexpr size_t line_limit = 255; // characters of an input line, "\n" included

bool is_upper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool is_name_char(char c) {
    // The cast matters: std::isalnum is undefined for a negative char.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The file name up to the first "." of its last path component.
std::string without_extension(std::string_view name) {
    size_t slash = name.rfind('/');
    size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    // The search starts after the last slash, so dots in folder names do not count:
    // "art/v1.2/pic.a.b" gives "art/v1.2/pic". Without a dot, find returns npos and substr keeps
    // the whole name.
    size_t dot = name.find('.', start);
    return std::string(name.substr(0, dot));
}

std::string base_name(std::string_view name) {
    size_t slash = name.rfind('/');
    return without_extension(slash == std::string_view::npos ? name : name.substr(slash + 1));
}

std::string joined_arguments(const std::vector<std::string>& arguments) {
    std::string all;
    for (const std::string& a : arguments) {
        if (!all.empty()) all += ' ';
        all += a;
    }
    return all;
}

// The expansion of the one-character sequence %c, or false when c is not one.
bool expand_letter(const EditorSession& s, char c, std::string& out) {
    const std::vector<std::string>& args = s.macros.arguments;
    switch (c) {
    case '0': out += current_file_name(s.files); return true;
    case '?': out += without_extension(current_file_name(s.files)); return true;
    case '+': out += base_name(current_file_name(s.files)); return true;
    case '*': out += joined_arguments(args); return true;
    case '.': out += std::to_string(s.buffer.current_line); return true;
    case 'x': out += std::to_string(s.view.origin_x); return true;
    case 'y': out += std::to_string(s.view.origin_y); return true;
    case 'z': out += std::to_string(s.view.zoom); return true;
    case '%': out += '%'; return true;
    default:
        if (c < '1' || c > '9') return false;
        // With two arguments %3 expands to nothing but is still consumed as a sequence. Arguments
        // past the ninth are reached only through %*.
        if (static_cast<size_t>(c - '1') < args.size()) out += args[c - '1'];
        return true;
    }
}

// %NAME%: the length of the sequence (0 when there is none at text) and the
// variable's value appended.
size_t expand_variable(std::string_view text, std::string& out) {
    // The shortest sequence is "%A%". The capital letter required here keeps variables apart from
    // %x, %y and %z.
    if (text.size() < 3 || !is_upper(text[1])) return 0;
    size_t end = 2;
    while (end < text.size() && is_name_char(text[end])) ++end;
    if (end >= text.size() || text[end] != '%') return 0;
    std::string name(text.substr(1, end - 1));
    if (const char* value = std::getenv(name.c_str())) out += value;
    // An unset variable adds nothing, yet its length is returned so that the sequence disappears:
    // "%HOME%" gives 6 either way.
    return end + 1;
}

// False means either that no line was left or that the expanded line is too long; callers check
// the body first, so for them it means too long.
bool next_cursor_line(const EditorSession& s, MacroCursor& cursor, std::string& line) {
    if (!cursor.body || cursor.next >= cursor.body->size()) {
        cursor.body.reset();
        return false;
    }
    bool fits = expand_macro_line(s, (*cursor.body)[cursor.next++], line);
    // The body is let go together with its last line, so an empty cursor shows the end without one
    // more call.
    if (cursor.next >= cursor.body->size()) cursor.body.reset();
    return fits;
}

} // namespace

const Macro* find_macro(const MacroTable& table, std::string_view name) {
    for (const Macro& m : table.macros)
        if (m.name == name) return &m;
    return nullptr;
}

Status define_macro(EditorSession& s, std::string_view name) {
    MacroTable& table = s.macros;
    // The old definition goes before any line is read, so an empty body leaves the name undefined.
    std::erase_if(table.macros, [&](const Macro& m) { return m.name == name; });
    auto body = std::make_shared<std::vector<std::string>>();
    std::string line;
    for (;;) {
        InputLine got = read_input_line(s, line, "Macro:");
        // A line that was cut is kept as it stands. Any other outcome ends the definition just as
        // ".." does, with the lines read so far.
        if ((got != InputLine::line && got != InputLine::cut) || line == "..\n") break;
        body->push_back(line);
    }
    if (!body->empty()) table.macros.insert(table.macros.begin(), Macro{std::string(name), body});
    return Status::done;
}

void list_macro_names(EditorSession& s) {
    for (const Macro& m : s.macros.macros) out_printf(s.platform.console, "%s\n", m.name.c_str());
}

Status list_macro(EditorSession& s, std::string_view name) {
    const Macro* m = find_macro(s.macros, name);
    if (!m) return Status::error;
    for (const std::string& line : *m->body) out_write(s.platform.console, line);
    return Status::done;
}

Status start_macro(EditorSession& s, std::string_view name, const char* arguments) {
    const Macro* m = find_macro(s.macros, name);
    if (!m) return Status::error;
    // Asked after the lookup, so an unknown name does not count towards the chain.
    if (!chained_start_allowed(s.macros)) return Status::error;
    MacroTable& table = s.macros;
    // Replaces whatever was running: a macro that starts another never gets back to its own
    // remaining lines.
    table.running = MacroCursor{m->body, 0};
    table.arguments.clear();
    const char* cursor = arguments;
    // Words beyond the twentieth are ignored without an error.
    while (table.arguments.size() < max_macro_arguments) {
        skip_blanks(cursor);
        if (*cursor == '\n' || *cursor == '\0') break;
        const char* start = cursor;
        while (!is_blank(*cursor) && *cursor != '\n' && *cursor != '\0') ++cursor;
        table.arguments.emplace_back(start, cursor);
    }
    s.command.echo = false;
    s.command.stop_on_error = true;
    return Status::done;
}

MacroLine take_macro_line(EditorSession& s, std::string& line) {
    // With stop_on_error off, a line that is too long costs a "?" and the loop tries the next one.
    while (s.macros.running.body) {
        if (next_cursor_line(s, s.macros.running, line)) return MacroLine::line;
        // The expanded line would not fit: it fails like a command would.
        out_write(s.platform.console, "?\n");
        if (s.command.stop_on_error) {
            stop_scripts(s);
            return MacroLine::stopped;
        }
    }
    return MacroLine::none;
}

void stop_macro(MacroTable& macros) {
    macros.running = MacroCursor{};
    macros.chained_starts = 0;
}

bool expand_macro_line(const EditorSession& s, std::string_view body, std::string& out) {
    out.clear();
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '%' && i + 1 < body.size()) {
            if (size_t used = expand_variable(body.substr(i), out)) {
                // The loop's own ++i supplies the last step: for "%HOME%" used is 6, i moves by 5
                // here and lands past the closing "%".
                i += used - 1;
                continue;
            }
            if (expand_letter(s, body[i + 1], out)) {
                ++i;
                continue;
            }
        }
        // An unknown sequence such as "%q" stays as typed, as does a "%" at the end. Expanded text
        // is not scanned again, so a "%1" inside an argument stays literal.
        out += body[i];
    }
    // out holds the full expansion even when this is false; the listing relies on that to show the
    // start of the line.
    return out.size() <= line_limit;
}

Status begin_macro_listing(MacroTable& macros, std::string_view name) {
    const Macro* m = find_macro(macros, name);
    if (!m) return Status::error;
    macros.listing = MacroCursor{m->body, 0};
    macros.arguments.clear();
    return Status::done;
}

bool next_macro_listing_line(EditorSession& s, std::string& line) {
    if (!s.macros.listing.body) return false;
    // A line too long once expanded is only shown, so it is cut to fit.
    if (!next_cursor_line(s, s.macros.listing, line)) {
        // 254 characters and the "\n" make exactly 255.
        line.resize(line_limit - 1);
        line += '\n';
    }
    return true;
}

bool chained_start_allowed(MacroTable& macros) {
    // Counts refused starts too, so once past the limit each further start fails until stop_macro
    // resets the count. With a limit of 65535 the 65536th start is the first refused.
    return ++macros.chained_starts <= macros.chained_limit;
}
