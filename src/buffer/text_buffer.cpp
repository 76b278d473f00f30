#include "buffer/text_buffer.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr size_t pool_size = size_t{max_lines} + 1; // the head and every line

// A record given back, else one never taken; none once the buffer is full.
LineRecord* take_record(TextBuffer& tb) {
    LineRecord* record = tb.free_list;
    if (record)
        tb.free_list = record->next;
    else if (tb.records_taken < pool_size)
        record = &tb.records[tb.records_taken++];
    else
        return nullptr;
    const uint16_t version = record->version;
    *record = LineRecord{};
    record->version = version;
    return record;
}

void set_previous(TextBuffer& tb, LineRecord* record, const LineRecord* before) {
    record->prev = static_cast<uint16_t>(before - tb.records.get());
}

void give_back(TextBuffer& tb, LineRecord* record) {
    tb.texts.give_back(record->text, size_t{record->length} + 1);
    record->text = nullptr;
    record->length = 0;
    record->next = tb.free_list;
    tb.free_list = record;
}

// A NUL-terminated copy of text in the store; none when memory is exhausted.
char* copy_text(TextBuffer& tb, std::string_view text) {
    char* copy = tb.texts.take(text.size() + 1);
    if (!copy) return nullptr;
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = '\0';
    return copy;
}

void set_text(TextBuffer& tb, LineRecord& record, char* copy, size_t size) {
    tb.texts.give_back(record.text, size_t{record.length} + 1);
    record.text = copy;
    record.length = static_cast<uint16_t>(size);
    ++record.version;
}

// Gives the record a copy of text in place of the text it had; false (the
// old text kept) when memory is exhausted.
bool store_text(TextBuffer& tb, LineRecord& record, std::string_view text) {
    char* copy = copy_text(tb, text);
    if (!copy) return false;
    set_text(tb, record, copy, text.size());
    return true;
}

void link_after(TextBuffer& tb, LineRecord* where, LineRecord* first, LineRecord* last) {
    LineRecord* after = where->next;
    where->next = first;
    set_previous(tb, first, where);
    last->next = after;
    set_previous(tb, after, last);
}

void remember(TextBuffer& tb, int16_t number, LineRecord* record) {
    tb.cached_number = number;
    tb.cached_record = record;
}

// The first piece of text: up to and including the first "\n", or all of it.
std::string_view first_piece(std::string_view text) {
    size_t end = text.find('\n');
    return end == std::string_view::npos ? text : text.substr(0, end + 1);
}

// A record without its "\n" is a piece of a long line: the next record goes
// on with that line (a write puts no line end between them).
bool continues(const LineRecord* record) {
    return record->length > 0 && record->text[record->length - 1] != '\n';
}

void make_head(TextBuffer& tb) {
    tb.head = take_record(tb);
    if (!tb.head) std::abort(); // nothing can work without line 0
    store_text(tb, *tb.head, "");
    tb.head->next = tb.head;
    set_previous(tb, tb.head, tb.head);
    tb.last_line = 0;
    tb.current_line = 0;
    tb.marks.fill(nullptr);
    remember(tb, 0, tb.head);
}

// A new record after after, holding text; none when the buffer is full or
// memory is exhausted.
LineRecord* insert_record(TextBuffer& tb, LineRecord* after, std::string_view text, uint8_t flags) {
    LineRecord* record = tb.last_line < max_lines ? take_record(tb) : nullptr;
    if (!record) return nullptr;
    if (!store_text(tb, *record, text)) {
        give_back(tb, record);
        return nullptr;
    }
    record->flags = flags;
    link_after(tb, after, record, record);
    ++tb.last_line;
    return record;
}

void free_records(TextBuffer& tb) {
    if (!tb.head) return;
    LineRecord* record = tb.head->next;
    while (record != tb.head) {
        LineRecord* next = record->next;
        give_back(tb, record);
        record = next;
    }
    give_back(tb, tb.head);
    tb.head = nullptr;
    tb.cached_record = nullptr;
}

} // namespace

TextBuffer::TextBuffer()
    : records(static_cast<LineRecord*>(std::calloc(pool_size, sizeof(LineRecord)))) {
    if (!records) std::abort(); // nothing can work without line 0
    make_head(*this);
}

TextBuffer::~TextBuffer() = default;

int16_t next_line(const TextBuffer& tb, int16_t n) {
    return n < tb.last_line ? n + 1 : 0;
}

int16_t prev_line(const TextBuffer& tb, int16_t n) {
    return n > 0 ? n - 1 : tb.last_line;
}

// Walks from whichever known record is nearest: the head, the last line or
// the record reached last, so walking a range line by line costs one step each.
LineRecord* line_record(TextBuffer& tb, int16_t n) {
    int from_head = n;
    int from_tail = tb.last_line - n;
    int from_cache = std::abs(n - tb.cached_number);
    LineRecord* record;
    int number;
    if (from_cache <= from_head && from_cache <= from_tail) {
        record = tb.cached_record;
        number = tb.cached_number;
    } else if (from_head <= from_tail) {
        record = tb.head;
        number = 0;
    } else {
        record = previous(tb, tb.head);
        number = tb.last_line;
    }
    for (; number < n; ++number) record = record->next;
    for (; number > n; --number) record = previous(tb, record);
    remember(tb, n, record);
    return record;
}

void load_line(TextBuffer& tb, const LineRecord* record) {
    size_t length = std::min<size_t>(record->length, current_copy_size - 1);
    std::memcpy(tb.current_copy.data(), record->text, length);
    tb.current_copy[length] = '\0';
    tb.current_length = static_cast<uint16_t>(length);
}

LineRecord* load_line_number(TextBuffer& tb, int16_t n) {
    LineRecord* record = line_record(tb, n);
    load_line(tb, record);
    return record;
}

std::string_view current_text(const TextBuffer& tb) {
    return {tb.current_copy.data(), tb.current_length};
}

int16_t end_of_long_line(TextBuffer& tb, int16_t n) {
    if (n <= 0) return n;
    const LineRecord* record = line_record(tb, n);
    for (; n < tb.last_line && continues(record); ++n) record = record->next;
    return n;
}

bool in_long_line(TextBuffer& tb, int16_t n) {
    // Line 0 has no text, so it goes on with nothing.
    return n > 0 && (continues(line_record(tb, n)) || continues(line_record(tb, n - 1)));
}

Status insert_lines(TextBuffer& tb, std::string_view text) {
    begin_change(tb);
    tb.current_line = end_of_long_line(tb, tb.current_line);
    return insert_lines_here(tb, text);
}

// Pieces already inserted stay when one fails, and any inserted line marks
// the buffer modified, so that a quit still asks before those lines are lost.
Status insert_lines_here(TextBuffer& tb, std::string_view text) {
    begin_change(tb);
    LineRecord* after = line_record(tb, tb.current_line);
    const int16_t first = static_cast<int16_t>(tb.current_line + 1);
    Status status = Status::done;
    bool inserted = text.empty();
    while (!text.empty()) {
        std::string_view piece = first_piece(text);
        LineRecord* record = insert_record(tb, after, piece, line_flag_unclassified);
        if (!record) {
            status = Status::error;
            break;
        }
        after = record;
        ++tb.current_line;
        remember(tb, tb.current_line, record);
        inserted = true;
        text.remove_prefix(piece.size());
    }
    record_inserted(tb, first, static_cast<int16_t>(tb.current_line - first + 1));
    if (inserted) tb.modified = true;
    return status;
}

Status insert_line_here(TextBuffer& tb, std::string_view text, uint8_t flags) {
    begin_change(tb);
    LineRecord* record = insert_record(tb, line_record(tb, tb.current_line), text, flags);
    if (!record) return Status::error;
    ++tb.current_line;
    remember(tb, tb.current_line, record);
    record_inserted(tb, tb.current_line, 1);
    tb.modified = true;
    return Status::done;
}

Status delete_lines(TextBuffer& tb, int16_t first, int16_t last) {
    if (first <= 0) return Status::error;
    begin_change(tb);
    record_deleted(tb, first, last);
    LineRecord* record = line_record(tb, first);
    LineRecord* before = previous(tb, record);
    LineRecord* following = line_record(tb, last)->next;
    while (record != following) {
        LineRecord* next = record->next;
        for (LineRecord*& mark : tb.marks)
            if (mark == record) mark = nullptr;
        give_back(tb, record);
        record = next;
    }
    before->next = following;
    set_previous(tb, following, before);
    tb.last_line = static_cast<int16_t>(tb.last_line - (last - first + 1));
    tb.current_line = static_cast<int16_t>(first - 1);
    remember(tb, tb.current_line, before);
    tb.modified = true;
    return Status::done;
}

Status replace_current_line(TextBuffer& tb, std::string_view text) {
    std::string_view first = first_piece(text);
    begin_change(tb);
    LineRecord* record = line_record(tb, tb.current_line);
    char* copy = copy_text(tb, first);
    if (!copy) return Status::error;
    record_replaced(tb, tb.current_line, *record);
    set_text(tb, *record, copy, first.size());
    // The attribute flag follows the text, however the line was edited.
    record->flags =
        static_cast<uint8_t>((record->flags & ~line_flag_attribute) | line_flag_unclassified);
    return insert_lines(tb, text.substr(first.size()));
}

Status move_lines(TextBuffer& tb, int16_t first, int16_t last, int16_t destination) {
    return move_lines_here(tb, first, last, end_of_long_line(tb, destination));
}

Status move_lines_here(TextBuffer& tb, int16_t first, int16_t last, int16_t destination) {
    if (first <= 0 || (destination >= first && destination <= last)) return Status::error;
    begin_change(tb);
    LineRecord* chain_first = line_record(tb, first);
    LineRecord* chain_last = line_record(tb, last);
    LineRecord* before = previous(tb, chain_first);
    LineRecord* after = chain_last->next;
    before->next = after;
    set_previous(tb, after, before);

    int16_t count = static_cast<int16_t>(last - first + 1);
    int16_t insertion;
    if (destination > first) {
        tb.current_line = destination;
        insertion = static_cast<int16_t>(destination - count);
    } else {
        tb.current_line = static_cast<int16_t>(destination + count);
        insertion = destination;
    }
    // Lines before the range keep their numbers in the shortened ring.
    tb.last_line = static_cast<int16_t>(tb.last_line - count);
    remember(tb, static_cast<int16_t>(first - 1), before);
    link_after(tb, line_record(tb, insertion), chain_first, chain_last);
    tb.last_line = static_cast<int16_t>(tb.last_line + count);

    // Keep a record whose number the move did not change.
    if (destination < first && after != tb.head)
        remember(tb, static_cast<int16_t>(last + 1), after);
    else if (destination > first)
        remember(tb, static_cast<int16_t>(first - 1), before);
    else
        remember(tb, 0, tb.head);
    record_moved(tb, first, last, destination);
    tb.modified = true;
    return Status::done;
}

Status copy_lines(TextBuffer& tb, int16_t first, int16_t last, int16_t destination) {
    destination = end_of_long_line(tb, destination);
    if (first <= 0 || (destination >= first && destination < last)) return Status::error;
    begin_change(tb);
    tb.current_line = destination;
    LineRecord* record = line_record(tb, first);
    Status status = Status::done;
    for (int count = last - first + 1; count > 0; --count) {
        LineRecord* next = record->next;
        load_line(tb, record);
        // The copies of a long line's pieces follow each other, and an
        // empty line is copied too.
        status = insert_line_here(tb, current_text(tb), line_flag_unclassified);
        if (status != Status::done) break;
        record = next;
    }
    return status;
}

void set_hidden_flags(TextBuffer& tb, int16_t first, int16_t last, bool hidden) {
    if (first < 1 || last < first) return;
    begin_change(tb);
    record_hidden(tb, first, last);
    LineRecord* record = line_record(tb, first);
    // int: the lines may end on line 32767.
    for (int n = first; n <= last; ++n, record = record->next)
        record->flags = static_cast<uint8_t>(hidden ? record->flags | line_flag_hidden
                                                    : record->flags & ~line_flag_hidden);
}

void set_mark(TextBuffer& tb, int letter, LineRecord* record) {
    note_marks(tb);
    tb.marks[letter] = record;
}

LineRecord* get_mark(const TextBuffer& tb, int letter) {
    return tb.marks[letter];
}

Status find_mark(TextBuffer& tb, int letter, int16_t& number) {
    if (letter < 0 || letter >= 26 || !tb.marks[letter]) return Status::error;
    // Records do not hold their numbers, so the mark's number is found by counting from the head;
    // number is written only on success.
    LineRecord* record = tb.head;
    for (int16_t n = 0;; ++n) {
        if (record == tb.marks[letter]) {
            number = n;
            return Status::done;
        }
        if (n == tb.last_line) return Status::error;
        record = record->next;
    }
}

void clear_buffer(TextBuffer& tb) {
    begin_change(tb);
    record_deleted(tb, 1, tb.last_line);
    free_records(tb);
    tb.texts.clear();
    make_head(tb);
}

void free_buffer(TextBuffer& tb) {
    free_records(tb);
    tb.texts.clear();
}
