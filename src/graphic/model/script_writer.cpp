/*
 * Carries out graphic mode's changes to the script through the text buffer's functions and counts
 * them. note_change raises edits and adds to the open action or, with none open, counts an action
 * at once; begin_action and commit_action put a buffer step around a run of changes. Writing a
 * figure again needs a fixed order: delete_lines_for_rewrite notes the marks and deletes, the new
 * lines go in, and put_marks_back sets the marks by the new line numbers.
 */
#include "graphic/model/script_writer.hpp"

#include "buffer/text_buffer.hpp"
#include "core/settings.hpp"
#include "picture/attribute_lines.hpp"
#include "picture/figure.hpp"
#include "picture/script_reader.hpp"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// Marks are indexed by letter from a = 0, so b is 1 and k is 10.
constexpr int mark_start = 'b' - 'a', mark_end = 'k' - 'a';

// A change of the open action, or an action of its own when none is open.
void note_change(ScriptWriter& w) {
    // Rises for changes inside an open action too, while the action itself is counted once, in
    // commit_action.
    ++w.edits;
    if (w.action_open) {
        ++w.action_changes;
        return;
    }
    ++w.actions_committed;
}

char ascii_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
}

// Whether the first n characters agree, a shorter text comparing by its end.
bool same_start(std::string_view a, std::string_view b, int n) {
    for (int i = 0; i < n; ++i) {
        // Past its end a text reads as '\0', so LINE and LINE agree for any n, while LINE and
        // LINEA differ at the fifth character.
        char ca = i < static_cast<int>(a.size()) ? ascii_upper(a[i]) : '\0';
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
std::optional<std::string> rewritten_current_line(ScriptWriter& w, std::string_view text,
                                                  int compare_length) {
    TextBuffer& tb = w.buffer;
    if (compare_length == 0 || tb.current_line <= 0) return std::nullopt;
    // A piece of a long line is never replaced: that would cut the line.
    if (in_long_line(tb, tb.current_line)) return std::nullopt;
    load_line_number(tb, tb.current_line);
    const std::string_view current = current_text(tb);
    if (!same_start(text, current, compare_length)) return std::nullopt;
    const std::optional<size_t> end = leading_command_end(current);
    if (!end) return std::nullopt;
    // Leaves out the line's final newline, which is added again below: in a line of 20 characters
    // with the command ending at 8, rest is the 11 characters from 8.
    const std::string_view rest = current.substr(*end, current.size() - 1 - *end);
    if (rest.empty()) return std::string(text);
    if (line_has_attribute_command(rest, w.settings.aid_line_display)) return std::nullopt;
    // Cut at its newline, so that the rest can follow on the same line.
    std::string line(text.substr(0, text.find('\n')));
    line += ' ';
    line += rest;
    line += '\n';
    if (line.size() > static_cast<size_t>(max_line_length)) return std::nullopt;
    return line;
}

// Marks point at line records, so they are found by comparing records, for all 26 letters. The
// offset and on_last are kept because the lines written instead may differ in number.
RangeMarks marks_on(TextBuffer& tb, int16_t first, int16_t last) {
    RangeMarks noted;
    // int: a figure may end on line 32767.
    for (int n = first; n <= last && n >= 1; ++n) {
        const LineRecord* record = line_record(tb, static_cast<int16_t>(n));
        for (int letter = 0; letter < 26; ++letter)
            if (tb.marks[letter] == record)
                noted.marks.push_back({letter, static_cast<int16_t>(n - first), n == last});
    }
    return noted;
}

// The display range when both marks are set and in order.
bool marked_range(TextBuffer& tb, int16_t& first, int16_t& last) {
    return find_mark(tb, mark_start, first) == Status::done &&
           find_mark(tb, mark_end, last) == Status::done && first <= last;
}

} // namespace

void begin_action(ScriptWriter& w) {
    // A second begin changes nothing, so the first commit closes the action for both.
    if (w.action_open) return;
    w.action_open = true;
    w.action_changes = 0;
    begin_step(w.buffer);
}

void commit_action(ScriptWriter& w) {
    if (!w.action_open) return;
    end_step(w.buffer);
    w.action_open = false;
    // An action without changes still ends its buffer step but is not counted.
    if (w.action_changes > 0) ++w.actions_committed;
    w.action_changes = 0;
}

bool has_room(const ScriptWriter& w, int lines, int freed) {
    // With 100 lines, 5 to be freed and 8 to come, 103 is what must fit.
    return w.buffer.last_line - freed + lines <= max_lines;
}

Status insert_lines(ScriptWriter& w, const std::vector<std::string>& lines) {
    // Checked for the whole batch before the first line goes in, so a batch that is too long
    // leaves the script as it was.
    if (!has_room(w, static_cast<int>(lines.size()))) return Status::error;
    if (lines.empty()) return Status::done;
    // One change for the whole batch; an empty one has returned uncounted.
    note_change(w);
    for (const std::string& line : lines)
        if (insert_lines(w.buffer, line) != Status::done) return Status::error;
    return Status::done;
}

bool replaces_current_line(ScriptWriter& w, std::string_view text, int compare_length) {
    return rewritten_current_line(w, text, compare_length).has_value();
}

Put put_command_line(ScriptWriter& w, std::string_view text, int compare_length) {
    TextBuffer& tb = w.buffer;
    const std::optional<std::string> rewritten = rewritten_current_line(w, text, compare_length);
    if (rewritten) {
        if (replace_current_line(tb, *rewritten) != Status::done) return Put::refused;
        note_change(w);
        return Put::replaced;
    }
    if (insert_lines(tb, text) != Status::done) return Put::refused;
    note_change(w);
    // No comparison is made here: the shift by one is right for a picked figure that lies after
    // the current line.
    ++w.picked.start_line;
    ++w.picked.end_line;
    return Put::inserted;
}

Status delete_lines(ScriptWriter& w, int16_t first, int16_t last) {
    TextBuffer& tb = w.buffer;
    // Both neighbours are fetched before the deletion, while the line numbers still hold.
    LineRecord* before = line_record(tb, static_cast<int16_t>(first - 1));
    LineRecord* after =
        last < tb.last_line ? line_record(tb, static_cast<int16_t>(last + 1)) : nullptr;
    const RangeMarks noted = marks_on(tb, first, last);
    // Taking the buffer, this is the text buffer's own function, which leaves the counting to the
    // writer.
    const Status status = delete_lines(tb, first, last);
    if (status != Status::done) return status;
    note_change(w);
    for (const RangeMarks::Mark& m : noted.marks) {
        if (m.letter == mark_start) set_mark(tb, m.letter, after);
        if (m.letter == mark_end) set_mark(tb, m.letter, before == tb.head ? nullptr : before);
    }
    return Status::done;
}

RangeMarks delete_lines_for_rewrite(ScriptWriter& w, int16_t first, int16_t last) {
    // Has to come before the deletion, as the marks are found through the records of these lines.
    RangeMarks noted = marks_on(w.buffer, first, last);
    if (delete_lines(w.buffer, first, last) == Status::done) note_change(w);
    return noted;
}

void put_marks_back(ScriptWriter& w, const RangeMarks& noted, int16_t first, int16_t last) {
    TextBuffer& tb = w.buffer;
    if (last < first) return;
    for (const RangeMarks::Mark& m : noted.marks) {
        const int16_t n =
            m.on_last ? last : static_cast<int16_t>(std::min<int>(first + m.offset, last));
        set_mark(tb, m.letter, line_record(tb, n));
    }
}

void set_hidden(ScriptWriter& w, int16_t first, int16_t last, Hidden hidden) {
    if (first < 1 || last < first) return;
    set_hidden_flags(w.buffer, first, last, hidden == Hidden::on);
    note_change(w);
}

Status edit_marked_range(ScriptWriter& w, RangeEdit edit) {
    TextBuffer& tb = w.buffer;
    int16_t first = 0, last = 0;
    if (!marked_range(tb, first, last)) return Status::error;
    Status status = Status::error;
    switch (edit) {
    case RangeEdit::copy: status = copy_lines(tb, first, last, tb.current_line); break;
    case RangeEdit::move: status = move_lines(tb, first, last, tb.current_line); break;
    case RangeEdit::remove: status = delete_lines(tb, first, last); break;
    }
    // Only an edit that succeeded counts as a change.
    if (status == Status::done) note_change(w);
    return status;
}

void set_range_mark(ScriptWriter& w, char letter, int16_t n) {
    TextBuffer& tb = w.buffer;
    // A line number of 0 or less clears the mark. This counts as a change, unlike put_marks_back,
    // which does not call note_change.
    set_mark(tb, letter - 'a', n > 0 ? line_record(tb, n) : nullptr);
    note_change(w);
}
