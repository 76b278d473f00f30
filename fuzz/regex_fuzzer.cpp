// Compiles arbitrary bytes as a pattern, matches it against a line and
// substitutes on that line. Where a plain recursive backtracker over the same
// compiled items finishes within a step budget, its match, span and groups
// must agree with the matcher's; a match still running after half a second
// is stopped as Ctrl-C would stop it.
//
// Input: pattern command (its first byte is the delimiter) NUL text NUL
// replacement; the first byte of the replacement part, when present, picks
// the g flag (odd) or not. No match takes a line end, and the substituted
// line keeps its end.
#include "editor/regex.hpp"
#include "interrupt_timer.hpp"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The reference: the matching rules written as directly as possible.
struct Reference {
    const Pattern& pattern;
    const char* previous_end;
    long budget = 20000;
    std::array<const char*, 9> start{};
    std::array<const char*, 9> end{};
    const char* match_end = nullptr;

    size_t length(size_t i) const {
        const uint8_t op = pattern.code[i] & ~1;
        if (op == 2 || op == 12 || op == 14 || op == 16) return 2;
        if (op != 24) return 1;
        size_t j = i + 1;
        while (pattern.code[j] != 32)
            j += pattern.code[j] == 30 ? 3 : pattern.code[j] == 28 ? 2 : 1;
        return j + 1 - i;
    }

    std::string_view group(uint8_t g) const {
        if (!start[g] || !end[g] || end[g] < start[g]) return {};
        return {start[g], static_cast<size_t>(end[g] - start[g])};
    }

    bool member(size_t i, char ch) const {
        const uint8_t c = static_cast<uint8_t>(ch);
        size_t j = i + 1;
        const bool negated = pattern.code[j] == 26;
        if (negated) ++j;
        bool found = false;
        for (; pattern.code[j] != 32; j += pattern.code[j] == 30 ? 3 : 2)
            found |= pattern.code[j] == 30 ? pattern.code[j + 1] <= c && c <= pattern.code[j + 2]
                                           : pattern.code[j + 1] == c;
        return found != negated;
    }

    // One repetition of the item at i at s: its length, or -1. No item takes
    // the end of the text or a "\n".
    long one(size_t i, const char* s) const {
        if (!*s || *s == '\n') return -1;
        switch (pattern.code[i] & ~1) {
        case 2: return *s == static_cast<char>(pattern.code[i + 1]) ? 1 : -1;
        case 4: return 1;
        case 24: return member(i, *s) ? 1 : -1;
        default: {
            std::string_view text = group(pattern.code[i + 1]);
            if (text.empty()) return -1;
            return std::strncmp(s, text.data(), text.size()) == 0 ? static_cast<long>(text.size())
                                                                  : -1;
        }
        }
    }

    bool advance(const char* s, size_t i) {
        for (;;) {
            if (--budget < 0) return false;
            const uint8_t op = pattern.code[i];
            switch (op) {
            case 2:
            case 4:
            case 24: {
                long n = one(i, s);
                if (n < 0) return false;
                s += n;
                i += length(i);
                continue;
            }
            case 10:
                if (*s && *s != '\n') return false;
                ++i;
                continue;
            case 12:
                start[pattern.code[i + 1]] = s;
                i += 2;
                continue;
            case 14:
                end[pattern.code[i + 1]] = s;
                i += 2;
                continue;
            case 16: {
                std::string_view text = group(pattern.code[i + 1]);
                if (!text.empty() && std::strncmp(s, text.data(), text.size()) != 0) return false;
                s += text.size();
                i += 2;
                continue;
            }
            case 22: match_end = s; return true;
            default: break;
            }
            // A closure: the longest run, then give back.
            const size_t next = i + length(i);
            long step = 1;
            std::string_view text;
            if ((op & ~1) == 16) {
                text = group(pattern.code[i + 1]);
                step = static_cast<long>(text.size());
            }
            long count = 0;
            if (step > 0)
                while (one(i, s + count * step) > 0) ++count;
            if (count == 0) {
                i = next;
                continue;
            }
            for (long k = count; k >= 0; --k) {
                const char* at = s + k * step;
                if (pattern.code[next] == 2) {
                    if (*at != static_cast<char>(pattern.code[next + 1])) continue;
                } else if (pattern.code[next] == 16) {
                    std::string_view t = group(pattern.code[next + 1]);
                    if (!t.empty() && *at != t[0]) continue;
                } else if (previous_end && at <= previous_end) {
                    return false;
                }
                if (advance(at, next)) return true;
                if (budget < 0) return false;
            }
            return false;
        }
    }

    // The leftmost match from from; match_start set on success.
    bool search(const char* from, const char*& match_start) {
        for (const char* s = from;; ++s) {
            if ((!pattern.code[0] || s == from) && advance(s, 1)) {
                match_start = s;
                return true;
            }
            if (budget < 0 || pattern.code[0] || !*s) return false;
        }
    }
};

void check(bool condition) {
    if (!condition) std::abort();
}

// Runs both matchers from from (continuing when previous_end is set) and
// compares what they found.
void compare(Pattern& pattern, const char* text, const char* from, int continuing) {
    Reference reference{pattern, continuing ? from : nullptr};
    const char* ref_start = nullptr;
    const bool ref_found = !(continuing && pattern.code[0]) && reference.search(from, ref_start);
    if (continuing) pattern.match_end = from;
    const int found = match_pattern(pattern, text, continuing);
    if (reference.budget < 0) return;
    check(found == (ref_found ? 1 : 0));
    if (!found) return;
    check(pattern.match_start == ref_start && pattern.match_end == reference.match_end);
    // A match never takes a line end.
    check(std::memchr(pattern.match_start, '\n',
                      static_cast<size_t>(pattern.match_end - pattern.match_start)) == nullptr);
    for (int g = 0; g < pattern.groups; ++g)
        check(pattern.group_start[g] == reference.start[g] &&
              pattern.group_end[g] == reference.end[g]);
}

std::string_view take_part(std::string_view& data) {
    size_t cut = data.find('\0');
    std::string_view part = data.substr(0, cut);
    data = cut == std::string_view::npos ? std::string_view() : data.substr(cut + 1);
    return part;
}

// Both matchers on the line, then the substitution, which must leave a line
// of at most 255 characters with its end.
void match_and_substitute(Pattern& pattern, char* line, std::string_view replacement, bool global) {
    compare(pattern, line, line, 0);
    if (pattern.match_end && *pattern.match_end) compare(pattern, line, pattern.match_end, 1);
    Status status = substitute_line(pattern, line, replacement, global);
    check(status == Status::none || status == Status::done || status == Status::error);
    const size_t length = std::strlen(line);
    check(length <= 255);
    check(length > 0 && line[length - 1] == '\n');
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    install_interrupt_timer();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    std::string_view data(reinterpret_cast<const char*>(bytes), size);
    const std::string command = std::string(take_part(data)) + "\n";
    std::string_view text_part = take_part(data);
    std::string_view replacement = data;
    const bool global = !replacement.empty() && (replacement[0] & 1);
    if (!replacement.empty()) replacement.remove_prefix(1);
    // A replacement comes from a command line, which holds no NUL.
    replacement = replacement.substr(0, replacement.find('\0'));

    Pattern pattern;
    const char* cursor = command.c_str();
    if (compile_pattern(pattern, cursor) != Status::done) return 0;
    check(cursor > command.c_str() && cursor <= command.c_str() + command.size());

    // A line as the buffer holds it: at most 255 characters in a 512-byte copy.
    std::array<char, 512> line{};
    std::string text(text_part.substr(0, 254));
    if (text.empty() || text.back() != '\n') text += '\n';
    std::memcpy(line.data(), text.c_str(), text.size() + 1);

    arm_interrupt(500);
    try {
        match_and_substitute(pattern, line.data(), replacement, global);
    } catch (const Interrupted&) {
        // A match that takes this long is one the user stops with Ctrl-C.
    }
    arm_interrupt(0);
    return 0;
}
