/*
 * Prints, takes in, deletes and joins whole lines of the session's TextBuffer. A line number is
 * turned into a record once, and the loops then follow its next links. The methods share
 * tb.current_line: printing and typing set it themselves, while deleting corrects what
 * delete_lines leaves there.
 */
#include "editor/line_commands.hpp"

#include "editor/command_loop.hpp"
#include "editor/editor_session.hpp"

#include <string>

void erase_command_line(EditorSession& s, int in_global) {
    // Up one row, erase to its right end, back to the first column. Under a global command nothing
    // is erased.
    if (s.command.echo && !in_global) out_write(s.platform.console, "\x1b[A\x1b[K\r");
}

Status print_lines(EditorSession& s, int16_t first, int16_t last) {
    if (first <= 0) return Status::error;
    TextBuffer& tb = s.buffer;
    const LineRecord* record = line_record(tb, first);
    // n is an int, so the loop still ends when last is the largest int16_t.
    for (int n = first; n <= last; ++n) {
        load_line(tb, record);
        if (s.command.numbering) out_printf(s.platform.console, "%6d  ", n);
        out_write(s.platform.console, current_text(tb));
        record = record->next;
    }
    tb.current_line = last;
    return Status::done;
}

Status input_lines(EditorSession& s, int16_t after, int in_global) {
    if (in_global) return Status::error;
    TextBuffer& tb = s.buffer;
    // Set before the first prompt, which shows current_line + 1: with after at 4 the first line
    // typed is numbered 5.
    tb.current_line = after;
    std::string line;
    char prompt[16] = "";
    for (;;) {
        if (s.command.numbering) std::snprintf(prompt, sizeof prompt, "%6d  ", tb.current_line + 1);
        InputLine got = read_input_line(s, line, prompt);
        // The text a failed macro was giving ends with it.
        if (got == InputLine::macro_stopped) return Status::done;
        if (got == InputLine::end_typed || got == InputLine::ended) return Status::quit;
        if (line == ".\n") return Status::done;
        if (insert_lines(tb, line) != Status::done) return Status::error;
    }
}

Status delete_command(EditorSession& s, bool keep_before) {
    TextBuffer& tb = s.buffer;
    const AddressPair& addr = s.command.addr;
    if (delete_lines(tb, addr.first, addr.second) != Status::done) return Status::error;
    if (!keep_before && next_line(tb, tb.current_line) != 0)
        tb.current_line = next_line(tb, tb.current_line);
    return Status::done;
}

Status join_lines(EditorSession& s) {
    TextBuffer& tb = s.buffer;
    const AddressPair& addr = s.command.addr;
    if (addr.first <= 0 || addr.first == addr.second) return Status::error;
    std::string joined;
    const LineRecord* record = line_record(tb, addr.first);
    for (int n = addr.first; n <= addr.second; ++n) {
        // Checked before anything is deleted, so a join that grows too long leaves the buffer
        // unchanged.
        if (joined.size() + record->length >= max_line_length) return Status::error;
        // Drops the "\n" of the line before: "ab\n" and "cd\n" become "abcd\n".
        if (!joined.empty()) joined.pop_back();
        joined.append(record->view());
        record = record->next;
    }
    delete_lines(tb, addr.first, addr.second);
    // In the place of the first line, even when that went on with a long line.
    return insert_lines_here(tb, joined);
}
