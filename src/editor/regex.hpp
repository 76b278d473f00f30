#pragma once
#include "core/status.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

struct EditorSession;

// A closure the matcher may come back to: the run it took from low, counted
// in characters or in repetitions of a group's text (step).
struct RegexChoice {
    const char* low = nullptr;
    int32_t count = 0;
    int32_t step = 1;
    uint16_t next = 0;      // the item after the closure
    int16_t row = 0;        // its row in RegexWork::failed
    bool gives_back = true; // false when the run was empty
};

// Matcher work space, sized when a pattern is compiled so that matching
// never allocates. A closure entered at a position where it failed before
// fails again as long as what it reads of the groups is unchanged, so failed
// holds one bit per closure and position; this keeps matching polynomial for
// any pattern whose back-references do not multiply the ways the groups lie.
struct RegexWork {
    // Off when a back-reference reads a group before it closes: that group's
    // end is then whatever an earlier failed attempt left, which skipping
    // failures would change.
    bool remember = true;
    std::array<int16_t, 1024> closure_row{};         // per closure item index: its row in failed
    std::array<uint16_t, 1024> item_end{};           // per item index: where the next item starts
    std::array<int16_t, 1024> class_row{};           // per class item index: its row in class_sets
    std::vector<std::array<uint64_t, 4>> class_sets; // the 256 characters each class takes
    std::vector<uint64_t> failed;
    bool failed_dirty = false;
    // Per row, what of the groups its outcome reads: bit 3g the position of
    // group g's start, 3g+1 the position of its end, 3g+2 its text.
    std::vector<uint32_t> row_reads;
    std::vector<uint64_t> row_stamp;          // per row: the versions its bits hold for
    std::array<uint64_t, 27> group_version{}; // counts the changes of each of those
    uint16_t referenced = 0;                  // bit g: a back-reference reads group g
    std::array<const char*, 9> text_start{};  // each group's text when it last closed
    std::array<const char*, 9> text_end{};
    std::vector<RegexChoice> choices; // one per closure: the backtracking stack
};

// The last compiled pattern, shared by searches, g, v and s: an empty
// pattern repeats it. Byte 0 of code is the anchor flag, then the items.
struct Pattern {
    std::array<uint8_t, 1024> code{};
    bool compiled = false; // false before the first compilation and after a failed one
    int16_t groups = 0;    // groups the pattern opened
    const char* match_start = nullptr;
    const char* match_end = nullptr;
    std::array<const char*, 9> group_start{};
    std::array<const char*, 9> group_end{};
    const char* previous_end = nullptr; // repeated matching within one line (g flag)
    RegexWork work;
};

// Compiles the pattern whose delimiter is at cursor; cursor ends after the
// closing delimiter.
Status compile_pattern(Pattern& pattern, const char*& cursor);

// 1 when text (NUL-terminated) matches; continuing 1 searches on from the end
// of the previous match.
int match_pattern(Pattern& pattern, const char* text, int continuing);

// The text group (0-8) took in the last match; empty when it took none.
std::string_view group_text(const Pattern& pattern, int group);

// Substitutes the replacement (backslash pairs as typed) for the first match
// in line, or every match with global; line holds at least 256 bytes.
// none when nothing matched, error when the new line would be too long.
Status substitute_line(Pattern& pattern, char* line, std::string_view replacement, bool global);

// s over the address pair: done when some line changed, else nothing.
Status substitute_range(EditorSession& s, std::string_view replacement, bool global);

// The "s" command with the cursor after the "s": parses pattern, replacement,
// g flag and print suffix, then substitutes over the address pair.
Status substitute_command(EditorSession& s, const char*& cursor);
