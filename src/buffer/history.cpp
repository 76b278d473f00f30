#include "buffer/history.hpp"

#include "buffer/text_buffer.hpp"

#include <algorithm>

namespace {

using Kind = LineChange::Kind;

size_t step_bytes(const HistoryStep& step) {
    return sizeof step + step.changes.capacity() * sizeof(LineChange) + step.text.capacity();
}

// The marks by line number, found in one walk over the lines.
std::array<int16_t, 26> mark_numbers(TextBuffer& tb) {
    std::array<int16_t, 26> numbers;
    numbers.fill(-1);
    int wanted = 0;
    for (const LineRecord* mark : tb.marks)
        if (mark) ++wanted;
    const LineRecord* record = tb.head;
    for (int n = 0; wanted > 0 && n <= tb.last_line; ++n, record = record->next)
        for (int letter = 0; letter < 26; ++letter)
            if (tb.marks[letter] == record) {
                numbers[letter] = static_cast<int16_t>(n);
                --wanted;
            }
    return numbers;
}

LineState state_of(TextBuffer& tb) {
    return {tb.current_line, mark_numbers(tb)};
}

// The state a replay brings back: the current line, and each mark that
// stood where the step left it (from); a mark put elsewhere since stays on
// its line, if the replay kept that line.
void restore(TextBuffer& tb, const LineState& to, const LineState& from,
             const std::array<int16_t, 26>& marks_found) {
    tb.current_line = std::min(to.current, tb.last_line);
    for (int letter = 0; letter < 26; ++letter) {
        if (marks_found[letter] != from.marks[letter]) continue;
        const int16_t n = to.marks[letter];
        tb.marks[letter] = n >= 0 && n <= tb.last_line ? line_record(tb, n) : nullptr;
    }
}

uint32_t state_id(const History& h) {
    if (h.is_open && !h.open.changes.empty()) return h.open.id;
    return h.done > 0 ? h.steps[h.done - 1].id : h.base_id;
}

// A line kept in a step's text: its flags, its length in two bytes, its text.
void keep_line(std::string& to, const LineRecord& record) {
    to += static_cast<char>(record.flags);
    to += static_cast<char>(record.length & 0xff);
    to += static_cast<char>(record.length >> 8);
    to.append(record.text, record.length);
}

struct KeptLine {
    uint8_t flags;
    std::string_view text;
};

KeptLine kept_line(const std::string& from, size_t& at) {
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(from[at + i]); };
    const size_t length = byte(1) | size_t{byte(2)} << 8;
    KeptLine line{byte(0), std::string_view(from).substr(at + 3, length)};
    at += 3 + length;
    return line;
}

void keep_lines(TextBuffer& tb, std::string& to, int16_t first, int16_t count) {
    const LineRecord* record = line_record(tb, first);
    for (int i = 0; i < count; ++i, record = record->next) keep_line(to, *record);
}

// Drops the steps after done (the undone ones) or before it (the oldest).
void drop_steps(History& h, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) h.bytes -= step_bytes(h.steps[i]);
    h.steps.erase(h.steps.begin() + static_cast<std::ptrdiff_t>(from),
                  h.steps.begin() + static_cast<std::ptrdiff_t>(to));
}

// Oldest first, but never a step undone before the ones done (it could not
// be redone without them), and never the only step.
void trim(History& h) {
    while (h.steps.size() > 1 && (h.bytes > h.max_bytes || h.steps.size() > h.max_steps)) {
        if (h.done == 0) {
            drop_steps(h, h.steps.size() - 1, h.steps.size());
            continue;
        }
        h.base_id = h.steps.front().id;
        drop_steps(h, 0, 1);
        --h.done;
    }
}

void add_change(TextBuffer& tb, LineChange change) {
    History& h = tb.history;
    if (h.open.changes.empty()) {
        // A new change: what was undone cannot be redone any more.
        drop_steps(h, h.done, h.steps.size());
        h.open.id = h.next_id++;
    } else if (h.saved_id == h.open.id) {
        h.saved_id = History::lost_state; // written in the middle of the step
    }
    change.text = static_cast<uint32_t>(h.open.text.size());
    h.open.changes.push_back(change);
}

bool recording(const TextBuffer& tb) {
    return tb.history.is_open && !tb.history.replaying;
}

// The peak number of lines while a step's changes are taken back in order.
bool fits(const TextBuffer& tb, const HistoryStep& step, bool backwards) {
    int lines = tb.last_line;
    for (size_t k = 0; k < step.changes.size(); ++k) {
        const LineChange& c = step.changes[backwards ? step.changes.size() - 1 - k : k];
        if (c.kind == Kind::inserted) lines -= c.count;
        if (c.kind == Kind::deleted) lines += c.count;
        if (lines > max_lines) return false;
    }
    return true;
}

bool put_back(TextBuffer& tb, const LineChange& c, const std::string& from) {
    tb.current_line = static_cast<int16_t>(c.first - 1);
    size_t at = c.text;
    for (int i = 0; i < c.count; ++i) {
        const KeptLine line = kept_line(from, at);
        if (insert_line_here(tb, line.text, line.flags) != Status::done) {
            if (i > 0) delete_lines(tb, c.first, static_cast<int16_t>(c.first + i - 1));
            return false;
        }
    }
    return true;
}

bool swap_text(TextBuffer& tb, const LineChange& c, const std::string& from, std::string& to) {
    LineRecord* record = line_record(tb, c.first);
    size_t at = c.text;
    const KeptLine line = kept_line(from, at);
    keep_line(to, *record);
    tb.current_line = c.first;
    if (replace_current_line(tb, line.text) != Status::done) return false;
    record->flags = line.flags;
    return true;
}

void swap_hidden(TextBuffer& tb, const LineChange& c, const std::string& from, std::string& to) {
    LineRecord* record = line_record(tb, c.first);
    for (int i = 0; i < c.count; ++i, record = record->next) {
        to += static_cast<char>(record->flags & line_flag_hidden);
        const uint8_t hidden = static_cast<uint8_t>(from[c.text + i]);
        record->flags = static_cast<uint8_t>((record->flags & ~line_flag_hidden) | hidden);
    }
}

// The lines moved back where they were; c becomes the move that redoes it.
void move_back(TextBuffer& tb, LineChange& c) {
    const int16_t last = static_cast<int16_t>(c.first + c.count - 1);
    LineChange back = c;
    if (c.to > c.first) {
        back.first = static_cast<int16_t>(c.to - c.count + 1);
        back.to = static_cast<int16_t>(c.first - 1);
    } else {
        back.first = static_cast<int16_t>(c.to + 1);
        back.to = last;
    }
    move_lines_here(tb, back.first, static_cast<int16_t>(back.first + c.count - 1), back.to);
    c = back;
}

// Takes change c back (its data in from) and leaves in c the change that
// takes that back (its data added to to); false, with nothing changed, when
// the buffer cannot take the lines.
bool turn(TextBuffer& tb, LineChange& c, const std::string& from, std::string& to) {
    const uint32_t kept = static_cast<uint32_t>(to.size());
    switch (c.kind) {
    case Kind::inserted:
        keep_lines(tb, to, c.first, c.count);
        delete_lines(tb, c.first, static_cast<int16_t>(c.first + c.count - 1));
        c.kind = Kind::deleted;
        break;
    case Kind::deleted:
        if (!put_back(tb, c, from)) return false;
        c.kind = Kind::inserted;
        break;
    case Kind::replaced:
        if (!swap_text(tb, c, from, to)) return false;
        break;
    case Kind::hidden: swap_hidden(tb, c, from, to); break;
    case Kind::moved: move_back(tb, c); break;
    }
    c.text = kept;
    return true;
}

// Turns every change of the step, last first when backwards. When one fails,
// those turned already are turned again, and the step is as it was.
bool replay(TextBuffer& tb, HistoryStep& step, bool backwards) {
    std::vector<LineChange>& changes = step.changes;
    const size_t n = changes.size();
    const auto at = [&](size_t k) -> LineChange& { return changes[backwards ? n - 1 - k : k]; };
    std::string turned;
    turned.reserve(step.text.size());
    for (size_t k = 0; k < n; ++k) {
        if (turn(tb, at(k), step.text, turned)) continue;
        while (k-- > 0) turn(tb, at(k), turned, step.text);
        return false;
    }
    step.text = std::move(turned);
    return true;
}

int16_t first_line_touched(const HistoryStep& step) {
    int first = max_lines + 1;
    for (const LineChange& c : step.changes)
        first = std::min(first, c.kind == Kind::moved ? std::min<int>(c.first, c.to + 1) : c.first);
    return static_cast<int16_t>(std::min<int>(first, max_lines));
}

Replay replay_step(TextBuffer& tb, bool backwards) {
    History& h = tb.history;
    end_step(tb);
    if (backwards ? h.done == 0 : h.done == h.steps.size()) return Replay::nothing;
    HistoryStep& step = h.steps[backwards ? h.done - 1 : h.done];
    if (!fits(tb, step, backwards)) return Replay::no_room;
    const std::array<int16_t, 26> marks_found = mark_numbers(tb);
    h.bytes -= step_bytes(step);
    h.replaying = true;
    const bool replayed = replay(tb, step, backwards);
    h.replaying = false;
    h.bytes += step_bytes(step);
    if (!replayed) return Replay::no_room;
    h.replayed_from = first_line_touched(step);
    if (backwards)
        restore(tb, step.before, step.after, marks_found);
    else
        restore(tb, step.after, step.before, marks_found);
    h.done = backwards ? h.done - 1 : h.done + 1;
    tb.modified = state_id(h) != h.saved_id;
    trim(h);
    return Replay::done;
}

} // namespace

void begin_step(TextBuffer& tb) {
    History& h = tb.history;
    end_step(tb);
    h.is_open = true;
    h.marks_noted = false;
    h.open.before.current = tb.current_line;
}

void end_step(TextBuffer& tb) {
    History& h = tb.history;
    if (!h.is_open) return;
    h.is_open = false;
    if (h.open.changes.empty()) {
        h.open = {};
        return;
    }
    h.open.after = state_of(tb);
    h.bytes += step_bytes(h.open);
    h.steps.push_back(std::move(h.open));
    h.open = {};
    h.done = h.steps.size();
    trim(h);
}

Replay undo_step(TextBuffer& tb) {
    return replay_step(tb, true);
}

Replay redo_step(TextBuffer& tb) {
    return replay_step(tb, false);
}

bool can_undo(const TextBuffer& tb) {
    const History& h = tb.history;
    return h.done > 0 || (h.is_open && !h.open.changes.empty());
}

bool can_redo(const TextBuffer& tb) {
    const History& h = tb.history;
    // A change in the step open has dropped the steps ahead already.
    return h.done < h.steps.size();
}

void forget_history(TextBuffer& tb) {
    History& h = tb.history;
    h.steps.clear();
    h.open = {};
    h.is_open = false;
    h.done = 0;
    h.bytes = 0;
    h.base_id = h.next_id++;
    h.saved_id = tb.modified ? History::lost_state : h.base_id;
}

void mark_saved(TextBuffer& tb) {
    tb.modified = false;
    tb.history.saved_id = state_id(tb.history);
}

void begin_change(TextBuffer& tb) {
    History& h = tb.history;
    if (h.replaying) return;
    if (!h.is_open) begin_step(tb);
    note_marks(tb);
}

void note_marks(TextBuffer& tb) {
    History& h = tb.history;
    if (!recording(tb) || h.marks_noted) return;
    h.open.before.marks = mark_numbers(tb);
    h.marks_noted = true;
}

void record_inserted(TextBuffer& tb, int16_t first, int16_t count) {
    if (!recording(tb) || count <= 0) return;
    std::vector<LineChange>& changes = tb.history.open.changes;
    // Lines read or copied one after another are one change.
    if (!changes.empty()) {
        LineChange& last = changes.back();
        if (last.kind == Kind::inserted && last.first + last.count == first) {
            last.count = static_cast<int16_t>(last.count + count);
            return;
        }
    }
    add_change(tb, {Kind::inserted, first, count});
}

void record_deleted(TextBuffer& tb, int16_t first, int16_t last) {
    if (!recording(tb) || last < first) return;
    const int16_t count = static_cast<int16_t>(last - first + 1);
    add_change(tb, {Kind::deleted, first, count});
    keep_lines(tb, tb.history.open.text, first, count);
}

void record_replaced(TextBuffer& tb, int16_t n, const LineRecord& record) {
    if (!recording(tb)) return;
    add_change(tb, {Kind::replaced, n, 1});
    keep_line(tb.history.open.text, record);
}

void record_moved(TextBuffer& tb, int16_t first, int16_t last, int16_t to) {
    // Lines moved after the line before them stay where they were.
    if (!recording(tb) || to == first - 1) return;
    add_change(tb, {Kind::moved, first, static_cast<int16_t>(last - first + 1), to});
}

void record_hidden(TextBuffer& tb, int16_t first, int16_t last) {
    if (!recording(tb) || last < first) return;
    add_change(tb, {Kind::hidden, first, static_cast<int16_t>(last - first + 1)});
    std::string& text = tb.history.open.text;
    const LineRecord* record = line_record(tb, first);
    for (int n = first; n <= last; ++n, record = record->next)
        text += static_cast<char>(record->flags & line_flag_hidden);
}
