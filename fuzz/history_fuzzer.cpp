// Applies random steps of changes to a buffer (inserts with and without
// line ends, deletes, replaces, moves, copies, hidden flags and marks) with
// undos, redos and writes between them, under a small step bound. After
// every undo and redo the buffer must equal a plain model rebuilt by
// replaying the changes of the steps still done onto the lines the history
// starts from; the current line must be the one before (undo) or after
// (redo) the step, and the modified flag set unless the state is the one
// written.
#include "buffer/history.hpp"
#include "buffer/text_buffer.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr size_t step_bound = 6;
constexpr int most_lines = 300;

struct Line {
    std::string text;
    bool hidden = false;
    int id = 0; // the record it stands for, so that marks follow it
};

struct Model {
    std::vector<Line> lines;
    std::array<int, 26> marks{}; // a line's id, or 0
    int next_id = 1;
};

enum class Kind : uint8_t { insert, remove, replace, move, copy, hide, mark };

struct Op {
    Kind kind;
    int a = 0, b = 0, c = 0; // lines (1-based) as the buffer was asked
    std::string text;
};

struct StepLog {
    std::vector<Op> ops;
    int16_t current_before = 0, current_after = 0;
    uint32_t serial = 0;
};

// As the buffer has it: an empty line goes on with nothing.
bool ends_line(const Line& line) {
    return line.text.empty() || line.text.back() == '\n';
}

int end_of_long_line(const Model& m, int n) {
    if (n <= 0) return n;
    while (n < static_cast<int>(m.lines.size()) && !ends_line(m.lines[n - 1])) ++n;
    return n;
}

void insert_after(Model& m, int after, std::string_view text) {
    std::vector<Line> put;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const size_t size = end == std::string_view::npos ? text.size() : end + 1;
        put.push_back({std::string(text.substr(0, size)), false, m.next_id++});
        text.remove_prefix(size);
    }
    m.lines.insert(m.lines.begin() + after, put.begin(), put.end());
}

void remove(Model& m, int first, int last) {
    for (int n = first; n <= last; ++n)
        for (int& mark : m.marks)
            if (mark == m.lines[n - 1].id) mark = 0;
    m.lines.erase(m.lines.begin() + first - 1, m.lines.begin() + last);
}

void apply(Model& m, const Op& op) {
    switch (op.kind) {
    case Kind::insert: insert_after(m, op.a, op.text); break;
    case Kind::remove: remove(m, op.a, op.b); break;
    case Kind::replace: {
        const size_t end = op.text.find('\n');
        const size_t size = end == std::string::npos ? op.text.size() : end + 1;
        m.lines[op.a - 1].text = op.text.substr(0, size);
        insert_after(m, end_of_long_line(m, op.a), std::string_view(op.text).substr(size));
        break;
    }
    case Kind::move: {
        std::vector<Line> chain(m.lines.begin() + op.a - 1, m.lines.begin() + op.b);
        m.lines.erase(m.lines.begin() + op.a - 1, m.lines.begin() + op.b);
        const int at = op.c > op.a ? op.c - (op.b - op.a + 1) : op.c;
        m.lines.insert(m.lines.begin() + at, chain.begin(), chain.end());
        break;
    }
    case Kind::copy: {
        std::vector<Line> copies(m.lines.begin() + op.a - 1, m.lines.begin() + op.b);
        for (Line& line : copies) line = {line.text, false, m.next_id++};
        m.lines.insert(m.lines.begin() + op.c, copies.begin(), copies.end());
        break;
    }
    case Kind::hide:
        for (int n = op.a; n <= op.b; ++n) m.lines[n - 1].hidden = op.c != 0;
        break;
    case Kind::mark: m.marks[op.a] = m.lines[op.b - 1].id; break;
    }
}

struct Bytes {
    const uint8_t* data;
    size_t size;
    uint8_t next() {
        if (size == 0) return 0;
        --size;
        return *data++;
    }
    bool empty() const { return size == 0; }
};

int16_t n16(int n) {
    return static_cast<int16_t>(n);
}

int line_in(Bytes& in, int lines) {
    return lines == 0 ? 0 : 1 + in.next() % lines;
}

std::string some_text(Bytes& in) {
    static constexpr std::string_view words[] = {"a", "LINER (1,2)", "", "x y z", "RESET 7"};
    std::string text;
    const int pieces = 1 + in.next() % 3;
    for (int i = 0; i < pieces; ++i) {
        text += words[in.next() % std::size(words)];
        // Now and then a piece without its line end: a long line's piece.
        if (in.next() % 8 != 0 || i + 1 == pieces) text += '\n';
    }
    if (in.next() % 6 == 0) text.pop_back();
    return text;
}

// One operation, applied to the buffer and described for the model; none
// (a mark, whatever kind) when it would change nothing.
bool make_op(Bytes& in, TextBuffer& tb, const Model& m, Op& op) {
    const int lines = static_cast<int>(m.lines.size());
    op = {static_cast<Kind>(in.next() % 7), 0, 0, 0, {}};
    if (lines == 0 || (op.kind == Kind::insert && lines < most_lines)) {
        op.kind = Kind::insert;
        op.a = in.next() % (lines + 1);
        op.text = some_text(in);
        tb.current_line = static_cast<int16_t>(op.a);
        insert_lines_here(tb, op.text);
        return !op.text.empty();
    }
    op.a = line_in(in, lines);
    op.b = std::min(lines, op.a + in.next() % 4);
    switch (op.kind) {
    case Kind::insert:
    case Kind::remove:
        op.kind = Kind::remove;
        return delete_lines(tb, n16(op.a), n16(op.b)) == Status::done;
    case Kind::replace:
        op.text = some_text(in);
        if (op.text.find('\n') + 1 < op.text.size() && lines > most_lines) op.text = "r\n";
        tb.current_line = static_cast<int16_t>(op.a);
        return replace_current_line(tb, op.text) == Status::done;
    case Kind::move:
        op.c = end_of_long_line(m, in.next() % (lines + 1));
        // After the line before them, the lines stay where they were.
        return move_lines(tb, n16(op.a), n16(op.b), n16(op.c)) == Status::done && op.c != op.a - 1;
    case Kind::copy:
        if (lines > most_lines) return false;
        op.c = end_of_long_line(m, in.next() % (lines + 1));
        return copy_lines(tb, n16(op.a), n16(op.b), n16(op.c)) == Status::done;
    case Kind::hide:
        op.c = in.next() % 2;
        set_hidden_flags(tb, n16(op.a), n16(op.b), op.c != 0);
        return true;
    case Kind::mark:
        op.a = in.next() % 26;
        op.b = line_in(in, lines);
        set_mark(tb, op.a, line_record(tb, static_cast<int16_t>(op.b)));
        return false;
    }
    return false;
}

void fail_unless(bool ok, int line) {
    if (ok) return;
    std::fprintf(stderr, "history_fuzzer: the check on line %d failed\n", line);
    std::abort();
}
#define check(ok) fail_unless(ok, __LINE__)

void compare(TextBuffer& tb, const Model& m) {
    check(tb.last_line == static_cast<int>(m.lines.size()));
    const LineRecord* record = tb.head;
    for (const Line& line : m.lines) {
        check(previous(tb, record->next) == record);
        record = record->next;
        check(record->view() == line.text);
        check(((record->flags & line_flag_hidden) != 0) == line.hidden);
    }
    check(record->next == tb.head);
    for (int letter = 0; letter < 26; ++letter) {
        int16_t n = 0;
        const bool found = find_mark(tb, letter, n) == Status::done;
        check(found == (m.marks[letter] != 0));
        if (found) check(m.lines[n - 1].id == m.marks[letter]);
    }
}

struct Session {
    TextBuffer tb;
    Model base, live;
    std::vector<StepLog> steps;
    size_t done = 0;
    uint32_t serial = 1, base_serial = 0, saved = 0;

    uint32_t state() const { return done > 0 ? steps[done - 1].serial : base_serial; }

    void rebuild() {
        live = base;
        for (size_t i = 0; i < done; ++i)
            for (const Op& op : steps[i].ops) apply(live, op);
    }

    void step(Bytes& in) {
        StepLog log{{}, tb.current_line};
        const std::array<LineRecord*, 26> buffer_marks = tb.marks;
        const std::array<int, 26> model_marks = live.marks;
        begin_step(tb);
        bool changed = false;
        for (int ops = 1 + in.next() % 3; ops > 0; --ops) {
            Op op;
            const bool changes = make_op(in, tb, live, op);
            if (!changes && op.kind != Kind::mark) continue;
            apply(live, op);
            log.ops.push_back(op);
            changed = changed || changes;
        }
        log.current_after = tb.current_line;
        end_step(tb);
        if (!changed) {
            // Marks set by a step that changes nothing are in no step: put
            // them back, so that every state the model knows is a step's.
            tb.marks = buffer_marks;
            live.marks = model_marks;
            return;
        }
        log.serial = serial++;
        steps.resize(done);
        steps.push_back(log);
        ++done;
        if (steps.size() > step_bound) {
            for (const Op& op : steps.front().ops) apply(base, op);
            base_serial = steps.front().serial;
            steps.erase(steps.begin());
            --done;
        }
        compare(tb, live);
    }

    void replay(bool backwards) {
        const bool possible = backwards ? done > 0 : done < steps.size();
        const Replay r = backwards ? undo_step(tb) : redo_step(tb);
        check(r == (possible ? Replay::done : Replay::nothing));
        if (!possible) return;
        done = backwards ? done - 1 : done + 1;
        const StepLog& log = steps[backwards ? done : done - 1];
        check(tb.current_line == (backwards ? log.current_before : log.current_after));
        check(tb.modified == (state() != saved));
        rebuild();
        compare(tb, live);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Bytes in{data, size};
    Session s;
    s.tb.history.max_steps = step_bound;
    insert_lines(s.tb, "one\ntwo\nthree\n");
    insert_after(s.base, 0, "one\ntwo\nthree\n");
    s.tb.modified = false;
    forget_history(s.tb);
    s.live = s.base;
    while (!in.empty()) {
        switch (in.next() % 8) {
        case 0:
        case 1: s.replay(true); break;
        case 2: s.replay(false); break;
        case 3:
            mark_saved(s.tb);
            s.saved = s.state();
            break;
        default: s.step(in); break;
        }
    }
    return 0;
}
