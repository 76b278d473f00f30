#include "editor/regex.hpp"

#include "core/interrupt.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace {

// Item codes of the compiled pattern; a closure adds op_closure to the code
// of the item it repeats.
constexpr uint8_t op_char = 2;
constexpr uint8_t op_any = 4;
constexpr uint8_t op_eol = 10;
constexpr uint8_t op_open = 12;
constexpr uint8_t op_close = 14;
constexpr uint8_t op_backref = 16;
constexpr uint8_t op_end = 22;
constexpr uint8_t op_class = 24;
constexpr uint8_t op_negate = 26;
constexpr uint8_t op_member = 28;
constexpr uint8_t op_range = 30;
constexpr uint8_t op_class_end = 32;
constexpr uint8_t op_closure = 1;

constexpr size_t code_size = std::tuple_size_v<decltype(Pattern::code)>;
constexpr int max_groups = 9;
// Positions beyond this many characters of a line are not remembered as failed.
constexpr int regex_memo_width = 512;
constexpr int memo_words = regex_memo_width / 64;

// Bytes taken by the item at i, operands included.
size_t item_length(const Pattern& pattern, size_t i) {
    switch (pattern.code[i] & ~op_closure) {
    case op_char:
    case op_open:
    case op_close:
    case op_backref: return 2;
    case op_class: {
        size_t j = i + 1;
        while (pattern.code[j] != op_class_end)
            j += pattern.code[j] == op_range ? 3 : pattern.code[j] == op_member ? 2 : 1;
        return j + 1 - i;
    }
    default: return 1;
    }
}

struct Compiler {
    Pattern& pattern;
    const char*& s;
    const char delimiter;
    size_t out = 1;
    int previous = -1; // where the item that a closure would repeat starts
    std::array<uint8_t, max_groups> open{};
    int open_count = 0;
    int closed = 0;

    bool put(uint8_t byte) {
        if (out >= code_size) return false;
        pattern.code[out++] = byte;
        return true;
    }
    bool put_char(char c) { return put(op_char) && put(static_cast<uint8_t>(c)); }

    // "*" on the previous item; repeating a group start or end is refused.
    bool add_closure() {
        uint8_t& op = pattern.code[static_cast<size_t>(previous)];
        if (op == op_open || op == op_close) return false;
        op |= op_closure;
        return true;
    }

    // "+": the previous item once more, that copy repeated.
    bool add_repeat() {
        const size_t from = static_cast<size_t>(previous);
        uint8_t op = pattern.code[from];
        if (op == op_open || op == op_close) return false;
        size_t length = item_length(pattern, from);
        if (out + length > code_size) return false;
        std::memmove(&pattern.code[out], &pattern.code[from], length);
        pattern.code[out] |= op_closure;
        out += length;
        return true;
    }

    // One character of a class, a backslash taking the next one literally.
    bool class_char(uint8_t& c) {
        if (*s == '\\') {
            ++s;
            if (*s == '\0') return false;
            c = static_cast<uint8_t>(*s == 'n' ? '\n' : *s == 't' ? '\t' : *s);
        } else {
            if (*s == '\0') return false;
            c = static_cast<uint8_t>(*s);
        }
        ++s;
        return true;
    }

    // After "[": members up to a "]" that is not the first member.
    bool char_class() {
        if (!put(op_class)) return false;
        if (*s == '^') {
            if (!put(op_negate)) return false;
            ++s;
        }
        bool first = true;
        size_t single = 0; // the last member when it was a single character
        for (;;) {
            if (*s == '\0') return false;
            if (*s == ']' && !first) {
                ++s;
                return put(op_class_end);
            }
            uint8_t c = 0;
            if (*s == '-' && !first && single && s[1] != ']') {
                ++s;
                if (!class_char(c) || !put(c)) return false;
                pattern.code[single] = op_range;
                single = 0;
            } else {
                if (!class_char(c) || !put(op_member) || !put(c)) return false;
                single = out - 2;
            }
            first = false;
        }
    }

    bool escape() {
        const char c = *s++;
        switch (c) {
        case '\0':
        case '\n': return false;
        case '(':
            if (pattern.groups >= max_groups) return false;
            open[static_cast<size_t>(open_count++)] = static_cast<uint8_t>(pattern.groups);
            return put(op_open) && put(static_cast<uint8_t>(pattern.groups++));
        case ')':
            if (open_count == 0) return false;
            ++closed;
            return put(op_close) && put(open[static_cast<size_t>(--open_count)]);
        case 'n': return put_char('\n');
        case 't': return put_char('\t');
        default:
            if (c >= '1' && c <= '9') {
                if (c - '0' > closed) return false;
                return put(op_backref) && put(static_cast<uint8_t>(c - '1'));
            }
            return put_char(c);
        }
    }

    // The items up to the closing delimiter; false on any fault.
    bool items() {
        for (;;) {
            if (out >= code_size) return false;
            const char c = *s;
            if (c == '\0') return false;
            ++s;
            if (c != '*' && c != '+') previous = static_cast<int>(out);
            if (c == delimiter) return open_count == 0 && put(op_end);
            bool ok = true;
            switch (c) {
            case '\n': return false;
            case '.': ok = put(op_any); break;
            case '*': ok = previous < 0 ? put_char(c) : add_closure(); break;
            case '+': ok = previous < 0 ? put_char(c) : add_repeat(); break;
            case '$': ok = *s == delimiter ? put(op_eol) : put_char(c); break;
            case '[': ok = char_class(); break;
            case '\\': ok = escape(); break;
            default: ok = put_char(c); break;
            }
            if (!ok) return false;
        }
    }
};

// What of the groups a closure's outcome reads (bits as in row_reads): the
// text of a group closed before it, the start of one still open at it, and
// the end left from an earlier attempt when a back-reference comes before
// its group closes.
uint32_t groups_read(const Pattern& pattern, size_t i, const std::array<int, max_groups>& open_at,
                     const std::array<int, max_groups>& close_at) {
    const int at = static_cast<int>(i);
    uint32_t reads = 0;
    for (size_t j = i; pattern.code[j] != op_end; j += item_length(pattern, j)) {
        if ((pattern.code[j] & ~op_closure) != op_backref) continue;
        const int group = pattern.code[j + 1];
        const bool opened_before = open_at[group] < at;
        const bool closed_before = close_at[group] < at;
        const bool closed_in_time = close_at[group] < static_cast<int>(j);
        if (opened_before && closed_before) {
            reads |= uint32_t{4} << (3 * group);
        } else {
            if (opened_before) reads |= uint32_t{1} << (3 * group);
            if (!closed_in_time) reads |= uint32_t{2} << (3 * group);
        }
    }
    return reads;
}

bool in_class(const uint8_t* body, uint8_t c) {
    const bool negated = *body == op_negate;
    if (negated) ++body;
    bool member = false;
    while (*body != op_class_end) {
        if (*body == op_range) {
            member |= body[1] <= c && c <= body[2];
            body += 3;
        } else {
            member |= body[1] == c;
            body += 2;
        }
    }
    return member != negated;
}

// Each item's end, and each class's characters as bits, so that matching
// neither walks a class's members nor measures it again.
void prepare_items(Pattern& pattern) {
    RegexWork& work = pattern.work;
    work.class_sets.clear();
    for (size_t i = 1; pattern.code[i] != op_end; i = work.item_end[i]) {
        work.item_end[i] = static_cast<uint16_t>(i + item_length(pattern, i));
        if ((pattern.code[i] & ~op_closure) != op_class) continue;
        work.class_row[i] = static_cast<int16_t>(work.class_sets.size());
        std::array<uint64_t, 4>& set = work.class_sets.emplace_back();
        for (int c = 0; c < 256; ++c)
            if (in_class(&pattern.code[i + 1], static_cast<uint8_t>(c)))
                set[static_cast<size_t>(c / 64)] |= uint64_t{1} << (c % 64);
    }
}

bool class_member(const Pattern& pattern, size_t i, uint8_t c) {
    const auto row = static_cast<size_t>(pattern.work.class_row[i]);
    return pattern.work.class_sets[row][c / 64] >> (c % 64) & 1;
}

void prepare_matcher(Pattern& pattern) {
    prepare_items(pattern);
    std::array<int, max_groups> open_at{}, close_at{};
    pattern.work.referenced = 0;
    for (size_t i = 1; pattern.code[i] != op_end; i += item_length(pattern, i)) {
        const uint8_t op = pattern.code[i];
        if (op == op_open) open_at[pattern.code[i + 1]] = static_cast<int>(i);
        if (op == op_close) close_at[pattern.code[i + 1]] = static_cast<int>(i);
        if ((op & ~op_closure) == op_backref)
            pattern.work.referenced |= uint16_t(1u << pattern.code[i + 1]);
    }
    pattern.work.remember = true;
    for (size_t i = 1; pattern.code[i] != op_end; i += item_length(pattern, i))
        if ((pattern.code[i] & ~op_closure) == op_backref &&
            close_at[pattern.code[i + 1]] > static_cast<int>(i))
            pattern.work.remember = false;
    pattern.work.closure_row.fill(-1);
    pattern.work.row_reads.clear();
    for (size_t i = 1; pattern.code[i] != op_end; i += item_length(pattern, i)) {
        if (!(pattern.code[i] & op_closure)) continue;
        pattern.work.closure_row[i] = static_cast<int16_t>(pattern.work.row_reads.size());
        pattern.work.row_reads.push_back(groups_read(pattern, i, open_at, close_at));
    }
    const size_t rows = pattern.work.row_reads.size();
    pattern.work.failed.assign(rows * memo_words, 0);
    pattern.work.row_stamp.assign(rows, 0);
    pattern.work.failed_dirty = false;
    pattern.work.choices.resize(rows);
}

std::string_view span(const char* start, const char* end) {
    if (!start || !end || end < start) return {};
    return {start, static_cast<size_t>(end - start)};
}

// Whether an item may take the character at p. The "\n" that ends a line is
// not one of its characters: a pattern that took it would join the line to
// the next one, or leave it without an end.
bool takes(const char* p) {
    return *p != '\0' && *p != '\n';
}

// One call of match_pattern: the text being searched and the step count for
// Ctrl-C.
struct Matcher {
    Pattern& pattern;
    const char* base; // positions are remembered relative to this
    uint32_t steps = 0;

    void tick() {
        if ((++steps & 4095) == 0) check_interrupt();
    }

    std::string_view group_text(uint8_t group) const { return ::group_text(pattern, group); }

    bool class_takes(size_t i, const char* p) const {
        return takes(p) && class_member(pattern, i, static_cast<uint8_t>(*p));
    }

    // The group versions a row's bits are valid for; versions only grow, so
    // the sum changes whenever one of the groups read changes.
    uint64_t stamp(int16_t row) const {
        uint64_t sum = 0;
        for (uint32_t reads = pattern.work.row_reads[static_cast<size_t>(row)]; reads;
             reads &= reads - 1)
            sum += pattern.work.group_version[static_cast<size_t>(std::countr_zero(reads))];
        return sum;
    }

    // The failure bits of a row, when they hold for the groups as they are.
    const uint64_t* failures(int16_t row) const {
        if (!pattern.work.remember ||
            pattern.work.row_stamp[static_cast<size_t>(row)] != stamp(row))
            return nullptr;
        return &pattern.work.failed[static_cast<size_t>(row * memo_words)];
    }

    bool is_set(const uint64_t* bits, const char* p) const {
        const std::ptrdiff_t at = p - base;
        return at < regex_memo_width && (bits[at / 64] >> (at % 64) & 1);
    }

    bool known_failure(int16_t row, const char* p) const {
        const uint64_t* bits = failures(row);
        return bits && is_set(bits, p);
    }

    void remember_failure(int16_t row, const char* p) {
        const std::ptrdiff_t at = p - base;
        if (!pattern.work.remember || at >= regex_memo_width) return;
        uint64_t* bits = &pattern.work.failed[static_cast<size_t>(row * memo_words)];
        const uint64_t now = stamp(row);
        if (pattern.work.row_stamp[static_cast<size_t>(row)] != now) {
            std::fill(bits, bits + memo_words, 0);
            pattern.work.row_stamp[static_cast<size_t>(row)] = now;
        }
        bits[at / 64] |= uint64_t{1} << (at % 64);
        pattern.work.failed_dirty = true;
    }

    void record_start(uint8_t group, const char* p) {
        if (pattern.group_start[group] == p) return;
        pattern.group_start[group] = p;
        ++pattern.work.group_version[3 * group];
    }

    // A group's text counts as changed only when its characters differ, so
    // that moving on to another start keeps what was learnt.
    void record_end(uint8_t group, const char* p) {
        RegexWork& work = pattern.work;
        if (pattern.group_end[group] != p) {
            pattern.group_end[group] = p;
            ++work.group_version[3 * group + 1];
        }
        if (!(work.referenced >> group & 1)) return;
        const std::string_view before = span(work.text_start[group], work.text_end[group]);
        const std::string_view after = group_text(group);
        if (!work.text_start[group] || before != after) ++work.group_version[3 * group + 2];
        work.text_start[group] = pattern.group_start[group];
        work.text_end[group] = p;
    }

    // The end of the longest run of the closure at i from p, in steps.
    int32_t run_length(size_t i, const char* p, int32_t& step) const {
        const uint8_t op = pattern.code[i] & ~op_closure;
        step = 1;
        const char* q = p;
        switch (op) {
        case op_char:
            while (takes(q) && *q == static_cast<char>(pattern.code[i + 1])) ++q;
            break;
        case op_any:
            while (takes(q)) ++q;
            break;
        case op_class:
            while (class_takes(i, q)) ++q;
            break;
        default: { // a back-reference: whole repetitions of the group's text
            std::string_view text = group_text(pattern.code[i + 1]);
            if (text.empty()) return 0;
            step = static_cast<int32_t>(text.size());
            while (std::strncmp(q, text.data(), text.size()) == 0) q += text.size();
            return static_cast<int32_t>((q - p) / step);
        }
        }
        return static_cast<int32_t>(q - p);
    }

    // The next place, giving back one step at a time, where the rest of the
    // pattern is worth trying after the closure; nullptr when there is none.
    const char* next_candidate(RegexChoice& choice) const {
        const uint8_t next = pattern.code[choice.next];
        const uint64_t* next_failed =
            next & op_closure ? failures(pattern.work.closure_row[choice.next]) : nullptr;
        while (choice.count > 0) {
            --choice.count;
            if (next_failed && choice.step == 1) choice.count = last_open(next_failed, choice);
            if (choice.count < 0) break;
            const char* at = choice.low + choice.count * choice.step;
            if (next == op_char) {
                if (*at == static_cast<char>(pattern.code[choice.next + 1])) return at;
            } else if (next == op_backref) {
                std::string_view text = group_text(pattern.code[choice.next + 1]);
                if (text.empty() || *at == text[0]) return at;
            } else if (choice.gives_back && pattern.previous_end && at <= pattern.previous_end) {
                break;
            } else if (!next_failed || !is_set(next_failed, at)) {
                return at;
            }
        }
        choice.count = 0;
        return nullptr;
    }

    // The largest count, at most choice.count, whose position is not known
    // to fail; -1 when there is none. Whole words of failures are skipped.
    int32_t last_open(const uint64_t* bits, const RegexChoice& choice) const {
        const std::ptrdiff_t low = choice.low - base;
        std::ptrdiff_t at = low + choice.count;
        if (at >= regex_memo_width) return choice.count;
        for (;;) {
            const std::ptrdiff_t word = at / 64;
            const int bit = static_cast<int>(at % 64);
            const uint64_t below = bit == 63 ? ~uint64_t{0} : (uint64_t{2} << bit) - 1;
            const uint64_t open = ~bits[word] & below;
            if (open) {
                at = word * 64 + 63 - std::countl_zero(open);
                return at >= low ? static_cast<int32_t>(at - low) : -1;
            }
            at = word * 64 - 1;
            if (at < low) return -1;
        }
    }

    // Back to the latest closure that can give back; false when none can.
    bool backtrack(const char*& p, size_t& i, size_t& depth) {
        while (depth > 0) {
            RegexChoice& choice = pattern.work.choices[depth - 1];
            if (const char* at = next_candidate(choice)) {
                p = at;
                i = choice.next;
                return true;
            }
            remember_failure(choice.row, choice.low);
            --depth;
        }
        return false;
    }

    // Enters the closure at i: takes its longest run and goes on after it.
    bool enter_closure(const char*& p, size_t& i, size_t& depth) {
        const int16_t row = pattern.work.closure_row[i];
        if (known_failure(row, p)) return false;
        int32_t step = 1;
        const int32_t count = run_length(i, p, step);
        const size_t next = pattern.work.item_end[i];
        // A closure that took nothing goes on without looking at the
        // previous end; it is still a choice so that its failure is kept.
        RegexChoice& choice = pattern.work.choices[depth++];
        choice = {p, count + 1, step, static_cast<uint16_t>(next), row, count > 0};
        if (const char* at = next_candidate(choice)) {
            p = at;
            i = next;
            return true;
        }
        remember_failure(row, choice.low);
        --depth;
        return false;
    }

    // The items from the first one at p; records the match end on success.
    bool match_here(const char* p) {
        size_t i = 1;
        size_t depth = 0;
        for (;;) {
            tick();
            const uint8_t op = pattern.code[i];
            bool ok = true;
            switch (op) {
            case op_char:
                ok = takes(p) && *p == static_cast<char>(pattern.code[i + 1]);
                p += ok;
                i += 2;
                break;
            case op_any:
                ok = takes(p);
                p += ok;
                ++i;
                break;
            case op_eol:
                ok = *p == '\0' || *p == '\n';
                ++i;
                break;
            case op_open:
                record_start(pattern.code[i + 1], p);
                i += 2;
                break;
            case op_close:
                record_end(pattern.code[i + 1], p);
                i += 2;
                break;
            case op_backref: {
                std::string_view text = group_text(pattern.code[i + 1]);
                ok = text.empty() || std::strncmp(p, text.data(), text.size()) == 0;
                p += ok ? text.size() : 0;
                i += 2;
                break;
            }
            case op_end: pattern.match_end = p; return true;
            case op_class:
                ok = class_takes(i, p);
                p += ok;
                i = pattern.work.item_end[i];
                break;
            default: ok = enter_closure(p, i, depth); break;
            }
            if (!ok && !backtrack(p, i, depth)) return false;
        }
    }
};

} // namespace

std::string_view group_text(const Pattern& pattern, int group) {
    return span(pattern.group_start[static_cast<size_t>(group)],
                pattern.group_end[static_cast<size_t>(group)]);
}

Status compile_pattern(Pattern& pattern, const char*& cursor) {
    const char delimiter = *cursor;
    if (delimiter == '\0' || delimiter == '\n') return Status::error;
    const char* s = cursor + 1;
    if (*s == delimiter) {
        cursor = s + 1;
        return pattern.compiled ? Status::done : Status::error;
    }
    pattern.groups = 0;
    pattern.code[0] = *s == '^';
    if (*s == '^') ++s;
    Compiler compiler{pattern, s, delimiter};
    if (!compiler.items()) {
        pattern.code[1] = 0;
        pattern.compiled = false;
        return Status::error;
    }
    prepare_matcher(pattern);
    pattern.compiled = true;
    cursor = s;
    return Status::done;
}

int match_pattern(Pattern& pattern, const char* text, int continuing) {
    if (!pattern.compiled) return 0;
    const bool anchored = pattern.code[0] != 0;
    const char* start = text;
    pattern.previous_end = nullptr;
    if (continuing) {
        if (anchored || !pattern.match_end) return 0;
        start = pattern.match_end;
        pattern.previous_end = start;
    }
    pattern.group_start.fill(nullptr);
    pattern.group_end.fill(nullptr);
    pattern.work.text_start.fill(nullptr);
    pattern.work.text_end.fill(nullptr);
    if (pattern.work.failed_dirty) {
        std::fill(pattern.work.failed.begin(), pattern.work.failed.end(), 0);
        std::fill(pattern.work.row_stamp.begin(), pattern.work.row_stamp.end(), 0);
        pattern.work.group_version.fill(0);
        pattern.work.failed_dirty = false;
    }
    Matcher matcher{pattern, start};
    const char* p = start;
    if (anchored) {
        if (!matcher.match_here(p)) return 0;
    } else if (pattern.code[1] == op_char) {
        const char first = static_cast<char>(pattern.code[2]);
        for (; (p = std::strchr(p, first)); ++p)
            if (matcher.match_here(p)) break;
        if (!p) return 0;
    } else if (pattern.code[1] == op_class) {
        // Where the first class takes nothing no match can start.
        for (;; ++p) {
            if (takes(p) && class_member(pattern, 1, static_cast<uint8_t>(*p)) &&
                matcher.match_here(p))
                break;
            if (*p == '\0') return 0;
        }
    } else {
        while (!matcher.match_here(p)) {
            if (*p == '\0') return 0;
            ++p;
        }
    }
    pattern.match_start = p;
    return 1;
}
