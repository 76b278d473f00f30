#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

struct LineRecord;
struct TextBuffer;

// One change the buffer made, kept by line numbers and texts rather than by
// records (a record is reused once its line is gone), as what takes it back:
// lines to delete again (inserted), lines to put back (deleted), a line's
// text and flags to swap back (replaced), lines to move back (moved), or
// hidden flags to swap back (hidden).
struct LineChange {
    enum class Kind : uint8_t { inserted, deleted, replaced, moved, hidden };
    Kind kind = Kind::inserted;
    int16_t first = 0; // the first line it concerns
    int16_t count = 0; // how many lines
    int16_t to = 0;    // moved: the line they went after
    uint32_t text = 0; // where its texts or flags start in its step's text
};

// Where the current line and the marks stood (marks by line number, -1 for
// none): what a step takes the buffer back to, or forward to.
struct LineState {
    int16_t current = 0;
    std::array<int16_t, 26> marks{};
};

// What one user action did to the buffer: its changes in the order made,
// the texts they need, and the state before and after it.
struct HistoryStep {
    std::vector<LineChange> changes;
    std::string text;
    LineState before, after;
    uint32_t id = 0; // names the state after the step
};

// The buffer's undo history: the steps done, then the steps undone that can
// be done again, oldest first, within bounds on their number and memory.
struct History {
    static constexpr uint32_t lost_state = UINT32_MAX;

    std::deque<HistoryStep> steps;
    size_t done = 0; // steps before this one are done, the rest undone
    HistoryStep open;
    bool is_open = false;
    bool marks_noted = false; // open.before.marks hold the marks as the step found them
    bool replaying = false;   // an undo or redo runs: its changes are not recorded
    uint32_t next_id = 1;
    uint32_t base_id = 0;      // names the state before the oldest step
    uint32_t saved_id = 0;     // the state last written, or lost_state
    size_t bytes = 0;          // memory the steps hold
    int16_t replayed_from = 0; // lines before this one kept their text in the last undo or redo
    size_t max_bytes = size_t{64} << 20;
    size_t max_steps = 100000;
};

// A step begins (ending the one open): every change until it ends is one
// step. A change made with no step open begins one, which the next bound
// (begin, end, undo or redo) ends: changes made outside any user action
// (a script loaded to render) are one step with those made next to them.
void begin_step(TextBuffer& tb);
void end_step(TextBuffer& tb);

// Undo and redo of one step (the open one ends first). The current line and
// the marks come back with the text; the buffer counts as modified unless
// it is back in the state last written. no_room: the lines would not fit,
// and nothing changed.
enum class Replay { done, nothing, no_room };
Replay undo_step(TextBuffer& tb);
Replay redo_step(TextBuffer& tb);
bool can_undo(const TextBuffer& tb);
bool can_redo(const TextBuffer& tb);

// The history starts again from the buffer as it is (after loading a file).
void forget_history(TextBuffer& tb);
// The buffer was written whole: it is unmodified, and so again when undo or
// redo brings it back to this state.
void mark_saved(TextBuffer& tb);

// The buffer's own operations tell the history what they do: begin_change
// before a change, then the record_ call after it, except for record_deleted,
// record_replaced and record_hidden, which must see the lines first.
void begin_change(TextBuffer& tb);
void note_marks(TextBuffer& tb); // before a mark changes
void record_inserted(TextBuffer& tb, int16_t first, int16_t count);
void record_deleted(TextBuffer& tb, int16_t first, int16_t last);
void record_replaced(TextBuffer& tb, int16_t n, const LineRecord& record);
void record_moved(TextBuffer& tb, int16_t first, int16_t last, int16_t to);
void record_hidden(TextBuffer& tb, int16_t first, int16_t last);
