/*
 * Runs one editor command whose addresses already stand in s.command.addr. execute_command first
 * offers the text to started_macro, then looks up the letter in command_table, steps past it and
 * calls the handler with a CommandContext. Many handlers fill in missing lines with default_range
 * and check the rest of the line before they hand the work to the line, file, shell or extended
 * command functions. A print suffix noted in the context is acted on once the handler has
 * succeeded.
 */
#include "editor/dispatch.hpp"

#include "editor/addresses.hpp"
#include "editor/editor_session.hpp"
#include "editor/extended.hpp"
#include "editor/file_commands.hpp"
#include "editor/line_commands.hpp"
#include "editor/shell.hpp"

#include <cctype>
#include <string>

namespace {

// cursor refers to the caller's own pointer, so what a handler reads is also consumed for the
// caller.
struct CommandContext {
    EditorSession& s;
    const char*& cursor;
    int in_global;
    bool print = false; // the print suffix was given
};

using CommandHandler = Status (*)(CommandContext&);

AddressPair& addr(CommandContext& c) {
    return c.s.command.addr;
}
int16_t current(CommandContext& c) {
    return c.s.buffer.current_line;
}

Status end_of_line(CommandContext& c) {
    return *c.cursor == '\n' ? Status::done : Status::error;
}

Status no_addresses(CommandContext& c) {
    return addr(c).count == 0 ? Status::done : Status::error;
}

// Notes the suffix without printing; execute_command prints later, and so shows the current line
// as the command left it.
Status suffix(CommandContext& c) {
    return parse_print_suffix(c.s.command, c.cursor, c.print);
}

// Statuses chain: the first failing step ends the command.
#define TRY(step)                                                                                  \
    do {                                                                                           \
        Status status_ = (step);                                                                   \
        if (status_ != Status::done) return status_;                                               \
    } while (0)

// With no address this steps to the next line and prints it. On the last line next_line wraps to
// 0, which default_range refuses.
Status cmd_empty(CommandContext& c) {
    erase_command_line(c.s, c.in_global);
    int16_t next = next_line(c.s.buffer, current(c));
    TRY(default_range(addr(c), next, next));
    return print_lines(c.s, addr(c).first, addr(c).second);
}

Status cmd_print(CommandContext& c) {
    erase_command_line(c.s, c.in_global);
    // execute_command has already stepped past the letter, so looking back one character tells "#"
    // from "p".
    if (c.cursor[-1] == '#') c.s.command.numbering = true;
    TRY(end_of_line(c));
    TRY(default_range(addr(c), current(c), current(c)));
    return print_lines(c.s, addr(c).first, addr(c).second);
}

// A lone "=" gives the number of the last line, and "3,7=" gives 7.
Status cmd_line_number(CommandContext& c) {
    TRY(default_range(addr(c), c.s.buffer.last_line, c.s.buffer.last_line));
    TRY(suffix(c));
    out_printf(c.s.platform.console, "%d\n", addr(c).second);
    return Status::done;
}

Status cmd_append(CommandContext& c) {
    TRY(end_of_line(c));
    return input_lines(c.s, addr(c).second, c.in_global);
}

Status cmd_insert(CommandContext& c) {
    TRY(end_of_line(c));
    return input_lines(c.s, prev_line(c.s.buffer, addr(c).second), c.in_global);
}

Status cmd_change(CommandContext& c) {
    TRY(default_range(addr(c), current(c), current(c)));
    // Checked before the deletion, so that a line with stray text after the command deletes
    // nothing.
    TRY(end_of_line(c));
    TRY(delete_lines(c.s.buffer, addr(c).first, addr(c).second));
    return input_lines(c.s, prev_line(c.s.buffer, addr(c).first), c.in_global);
}

Status cmd_delete(CommandContext& c) {
    TRY(default_range(addr(c), current(c), current(c)));
    // The "-" must be taken before the suffix is read, since suffix accepts nothing but "p" or "#"
    // and the end of the line.
    bool keep_before = *c.cursor == '-';
    if (keep_before) ++c.cursor;
    TRY(suffix(c));
    return delete_command(c.s, keep_before);
}

// On the last line, say 5, the default range is 5 to 0, which default_range refuses: there is no
// next line to join.
Status cmd_join(CommandContext& c) {
    TRY(default_range(addr(c), current(c), next_line(c.s.buffer, current(c))));
    TRY(suffix(c));
    return join_lines(c.s);
}

Status cmd_mark(CommandContext& c) {
    TRY(default_range(addr(c), current(c), current(c)));
    char letter = *c.cursor;
    if (letter < 'a' || letter > 'z') return Status::error;
    ++c.cursor;
    TRY(end_of_line(c));
    // Letters a to z give marks 0 to 25. The mark is given the line's record rather than its
    // number, and of a range the last line is marked.
    set_mark(c.s.buffer, letter - 'a', line_record(c.s.buffer, addr(c).second));
    return Status::done;
}

// m and t: a required destination address, then the print suffix.
Status move_or_copy(CommandContext& c,
                    Status (*operation)(TextBuffer&, int16_t, int16_t, int16_t)) {
    TRY(default_range(addr(c), current(c), current(c)));
    AddressPair range = addr(c);
    int16_t destination = 0;
    // A missing destination comes back as none and is refused like a bad one, while 0 is accepted
    // as an address.
    if (parse_address(c.s, c.cursor, destination) != Status::done) return Status::error;
    TRY(suffix(c));
    return operation(c.s.buffer, range.first, range.second, destination);
}

Status cmd_move(CommandContext& c) {
    return move_or_copy(c, move_lines);
}
Status cmd_copy(CommandContext& c) {
    return move_or_copy(c, copy_lines);
}

Status cmd_substitute(CommandContext& c) {
    Status status = substitute_command(c.s, c.cursor);
    c.print = false; // the substitution prints its own suffix
    return status;
}

Status cmd_edit(CommandContext& c) {
    TRY(no_addresses(c));
    return edit_command(c.s, c.cursor);
}

Status cmd_file(CommandContext& c) {
    TRY(no_addresses(c));
    return file_command(c.s, c.cursor);
}

Status cmd_read(CommandContext& c) {
    return read_command_file(c.s, c.cursor);
}
Status cmd_write(CommandContext& c) {
    return write_command(c.s, c.cursor);
}

// Nothing ends here: the quit status travels up to run_command_loop, which asks first when the
// buffer is modified.
Status cmd_quit(CommandContext& c) {
    if (addr(c).count != 0 || c.in_global) return Status::error;
    TRY(end_of_line(c));
    return Status::quit;
}

Status cmd_shell(CommandContext& c) {
    if (addr(c).count != 0 || c.in_global) return Status::error;
    return shell_command(c.s, c.cursor);
}

// The rest of the line is neither read nor checked.
Status cmd_comment(CommandContext&) {
    return Status::done;
}

// u and U: the step before undone, the step undone last done again.
Status replay(CommandContext& c, Replay (*step)(TextBuffer&)) {
    if (addr(c).count != 0 || c.in_global) return Status::error;
    TRY(suffix(c));
    return step(c.s.buffer) == Replay::done ? Status::done : Status::error;
}

Status cmd_undo(CommandContext& c) {
    return replay(c, undo_step);
}
Status cmd_redo(CommandContext& c) {
    return replay(c, redo_step);
}

Status cmd_extended(CommandContext& c) {
    return extended_command(c.s, c.cursor, c.in_global);
}

#undef TRY

struct CommandEntry {
    char letter;
    CommandHandler handler;
};

constexpr CommandEntry command_table[] = {
    {'\n', cmd_empty},     {'p', cmd_print},  {'#', cmd_print},    {'=', cmd_line_number},
    {'a', cmd_append},     {'i', cmd_insert}, {'c', cmd_change},   {'d', cmd_delete},
    {'j', cmd_join},       {'k', cmd_mark},   {'m', cmd_move},     {'t', cmd_copy},
    {'s', cmd_substitute}, {'e', cmd_edit},   {'f', cmd_file},     {'r', cmd_read},
    {'w', cmd_write},      {'q', cmd_quit},   {'!', cmd_shell},    {'*', cmd_comment},
    {'u', cmd_undo},       {'U', cmd_redo},   {'x', cmd_extended},
};

CommandHandler find_command(char letter) {
    for (const CommandEntry& entry : command_table)
        if (entry.letter == letter) return entry.handler;
    return nullptr;
}

// The cast matters for bytes above 0x7f, as in Shift-JIS text: a negative char must not be passed
// to isalpha or isalnum.
bool is_word_start(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool is_word_char(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// A leading word that names a macro starts that macro.
bool started_macro(EditorSession& s, const char* cursor) {
    // cursor is a copy here, so when no macro starts, execute_command still reads from where the
    // command began.
    skip_blanks(cursor);
    const char* word = cursor;
    if (!is_word_start(*cursor)) return false;
    while (is_word_char(*cursor)) ++cursor;
    // The whole word is looked up, not its first letter. Any status but done lets the text be
    // tried as a built-in command.
    return start_macro(s, std::string_view(word, cursor - word), cursor) == Status::done;
}

} // namespace

// Macros are tried first, so a macro named "p" takes the place of the print command.
Status execute_command(EditorSession& s, const char*& cursor, int in_global) {
    if (started_macro(s, cursor)) return Status::done;
    CommandHandler handler = find_command(*cursor);
    if (!handler) return Status::error;
    ++cursor;
    CommandContext context{s, cursor, in_global};
    Status status = handler(context);
    if (status == Status::done && context.print)
        return print_lines(s, s.buffer.current_line, s.buffer.current_line);
    return status;
}

// One suffix letter is taken: in "pp" the second one is not the end of the line, so the result is
// an error.
Status parse_print_suffix(CommandState& command, const char*& cursor, bool& print) {
    print = *cursor == 'p' || *cursor == '#';
    if (print) {
        if (*cursor == '#') command.numbering = true;
        ++cursor;
    }
    return *cursor == '\n' ? Status::done : Status::error;
}
