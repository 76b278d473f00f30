#pragma once
#include "buffer/history.hpp"
#include "buffer/text_store.hpp"
#include "core/status.hpp"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

// One line of the script. Records live in a ring through a head record that
// stands for line 0; they keep their identity while lines move, so marks stay.
// The record before is kept as its place in the buffer's pool (previous()
// finds it), which makes a record 24 bytes instead of 32.
struct LineRecord {
    LineRecord* next = nullptr;
    char* text = nullptr; // length + 1 bytes, NUL-terminated, in the buffer's store
    uint16_t prev = 0;    // the record before, by its index in the pool
    uint16_t length = 0;  // including the final "\n" when there is one
    uint8_t mark = 0;     // 1 = selected (global commands, block mode)
    uint8_t flags = 0;    // see line_flag_*
    // Counts the texts stored in this record, on across its reuse: whoever
    // keeps something worked out from a text knows by it that the text changed.
    uint16_t version = 0;

    std::string_view view() const { return {text, length}; }
};
static_assert(sizeof(LineRecord) == 24, "a record of the pool is 24 bytes");

constexpr uint8_t line_flag_attribute = 1; // holds an attribute keyword
constexpr uint8_t line_flag_hidden = 2;    // skipped by the script reader
// The text changed since the attribute flag was worked out: the picture
// interpreter works it out again when it first asks.
constexpr uint8_t line_flag_unclassified = 4;

constexpr int16_t max_lines = 32767;
constexpr int max_line_length = 255; // characters of a line, "\n" included
constexpr int current_copy_size = 512;

struct TextBuffer {
    TextBuffer();
    ~TextBuffer();
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    LineRecord* head = nullptr;
    int16_t last_line = 0;
    int16_t current_line = 0;
    bool modified = false;
    std::array<LineRecord*, 26> marks{};

    // The current-line copy: loading a line copies its text here; readers
    // work on the copy and may change it.
    std::array<char, current_copy_size> current_copy{};
    uint16_t current_length = 0;

    // Walking by number costs a walk from the nearest known record: the head,
    // the last line, or the record reached last (kept valid across changes).
    int16_t cached_number = 0;
    LineRecord* cached_record = nullptr;

    // Record pool: room for the head and every line, in calloc'd memory whose
    // pages the system gives only as records are first taken.
    struct FreeRecords {
        void operator()(LineRecord* pool) const { std::free(pool); }
    };
    std::unique_ptr<LineRecord[], FreeRecords> records;
    uint16_t records_taken = 0; // never taken yet: this one and after
    LineRecord* free_list = nullptr;
    TextStore texts; // the records' texts

    History history; // every change, to undo and redo
};

// The record before record in the ring.
inline LineRecord* previous(const TextBuffer& tb, const LineRecord* record) {
    return &tb.records[record->prev];
}

int16_t next_line(const TextBuffer& tb, int16_t n);
int16_t prev_line(const TextBuffer& tb, int16_t n);
LineRecord* line_record(TextBuffer& tb, int16_t n);
void load_line(TextBuffer& tb, const LineRecord* record);
LineRecord* load_line_number(TextBuffer& tb, int16_t n);
std::string_view current_text(const TextBuffer& tb);

// A line longer than 254 characters is held as records of 255 characters
// and the rest: only its last piece ends in "\n", and nothing is inserted
// between its pieces.

// The last piece of the long line that line n is a piece of; n itself for
// any other line.
int16_t end_of_long_line(TextBuffer& tb, int16_t n);
// Whether line n is a piece of a long line.
bool in_long_line(TextBuffer& tb, int16_t n);

// Inserts after the current line (after the end of its long line), which
// ends on the last line inserted.
Status insert_lines(TextBuffer& tb, std::string_view text);
// Inserts right after the current line, even between the pieces of a long
// line: for the rest of a line being read, or a line put back where it was.
Status insert_lines_here(TextBuffer& tb, std::string_view text);
// One line of exactly text (empty, or without its "\n", as a record may
// hold) with these flags, right after the current line, which moves onto it.
Status insert_line_here(TextBuffer& tb, std::string_view text, uint8_t flags);
Status delete_lines(TextBuffer& tb, int16_t first, int16_t last);
Status replace_current_line(TextBuffer& tb, std::string_view text);
// After the end of destination's long line.
Status move_lines(TextBuffer& tb, int16_t first, int16_t last, int16_t destination);
// Right after destination, even between the pieces of a long line.
Status move_lines_here(TextBuffer& tb, int16_t first, int16_t last, int16_t destination);
Status copy_lines(TextBuffer& tb, int16_t first, int16_t last, int16_t destination);

// The hidden flag of lines first to last set, or cleared.
void set_hidden_flags(TextBuffer& tb, int16_t first, int16_t last, bool hidden);

void set_mark(TextBuffer& tb, int letter, LineRecord* record);
LineRecord* get_mark(const TextBuffer& tb, int letter);
Status find_mark(TextBuffer& tb, int letter, int16_t& number);

void clear_buffer(TextBuffer& tb);
void free_buffer(TextBuffer& tb);
