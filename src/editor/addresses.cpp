/*
 * Turns the addresses at the start of an editor command into line numbers in s.command.addr.
 * parse_addresses calls parse_address for each item of the list, which sums the terms that
 * parse_primary reads; a pattern among them is looked for by search_lines. The cursor is shared by
 * reference and moves past what was read. The buffer's current line is the base for relative
 * addresses, and a ';' changes it while the list is still being read. Commands call default_range
 * afterwards.
 */
#include "editor/addresses.hpp"

#include "core/interrupt.hpp"
#include "editor/editor_session.hpp"
#include "editor/numbers.hpp"

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The line found by stepping from the current line, wrapping through line 0;
// the current line itself is tried last.
Status search_lines(EditorSession& s, bool forward, int16_t& value) {
    TextBuffer& tb = s.buffer;
    int16_t n = tb.current_line;
    for (int steps = 0; steps <= tb.last_line; ++steps) {
        check_interrupt();
        n = forward ? next_line(tb, n) : prev_line(tb, n);
        load_line_number(tb, n);
        if (match_pattern(s.pattern, tb.current_copy.data(), 0)) {
            value = n;
            return Status::done;
        }
    }
    return Status::error;
}

// A number, ".", "$", a mark or a search: done, none when absent, or error.
Status parse_primary(EditorSession& s, const char*& cursor, int16_t& value) {
    const char c = *cursor;
    if (is_digit(c)) {
        // Numbers beyond the largest line number are refused rather than
        // wrapped to some unrelated line.
        int number = read_number(cursor);
        if (number > max_lines) return Status::error;
        value = static_cast<int16_t>(number);
        return Status::done;
    }
    switch (c) {
    case '.':
        ++cursor;
        value = s.buffer.current_line;
        return Status::done;
    case '$':
        ++cursor;
        value = s.buffer.last_line;
        return Status::done;
    case '\'': {
        char letter = cursor[1];
        if (letter < 'a' || letter > 'z') return Status::error;
        cursor += 2;
        return find_mark(s.buffer, letter - 'a', value);
    }
    case '/':
    case '?':
        if (compile_pattern(s.pattern, cursor) != Status::done) return Status::error;
        return search_lines(s, c == '/', value);
    default: return Status::none;
    }
}

} // namespace

Status parse_address(EditorSession& s, const char*& cursor, int16_t& value) {
    skip_blanks(cursor);
    const char* start = cursor;
    value = 0;
    int16_t primary = 0;
    Status status = parse_primary(s, cursor, primary);
    if (status == Status::error) return Status::error;
    const char* after_primary = cursor;
    skip_blanks(cursor);
    if (status == Status::done || *cursor == '+' || *cursor == '-') {
        // "3-5" wraps to 65534 here, reads back as -2 and is refused by the range test below.
        uint16_t sum = status == Status::done ? primary : s.buffer.current_line;
        while (*cursor == '+' || *cursor == '-') {
            bool plus = *cursor++ == '+';
            skip_blanks(cursor);
            int16_t term = 1;
            Status found = parse_primary(s, cursor, term);
            if (found == Status::error) return Status::error;
            if (found == Status::none) term = 1;
            sum = static_cast<uint16_t>(plus ? sum + term : sum - term);
            skip_blanks(cursor);
        }
        value = static_cast<int16_t>(sum);
    } else {
        cursor = after_primary;
    }
    if (value < 0 || value > s.buffer.last_line) return Status::error;
    return cursor != start ? Status::done : Status::none;
}

// The last two addresses are kept: "1,2,3" ends with first 2, second 3 and count cut from 3 to 2.
Status parse_addresses(EditorSession& s, const char*& cursor) {
    AddressPair& addr = s.command.addr;
    addr.second = 0;
    addr.count = 0;
    Status status;
    for (;;) {
        int16_t value = 0;
        status = parse_address(s, cursor, value);
        if (status != Status::done) break;
        addr.first = addr.second;
        addr.second = value;
        ++addr.count;
        if (*cursor == ';') {
            // Later addresses count from here, so "3;+2" means 3 to 5; run_command_loop goes back
            // to the old line if the command fails.
            s.buffer.current_line = value;
        } else if (*cursor != ',') {
            break;
        }
        ++cursor;
    }
    if (addr.count > 2) addr.count = 2;
    if (addr.count == 0) {
        if (*cursor == '%') {
            ++cursor;
            addr.first = 1;
            addr.second = s.buffer.last_line;
            addr.count = 2;
        } else {
            // count stays 0, so that default_range can still tell that nothing was typed.
            addr.second = s.buffer.current_line;
        }
    }
    if (addr.count <= 1) addr.first = addr.second;
    return status == Status::error ? Status::error : Status::done;
}

Status default_range(AddressPair& addr, int16_t a, int16_t b) {
    if (addr.count == 0) {
        addr.first = a;
        addr.second = b;
    }
    if (addr.first > addr.second || addr.first <= 0) return Status::error;
    return Status::done;
}
