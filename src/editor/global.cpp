#include "editor/global.hpp"

#include "core/interrupt.hpp"
#include "editor/addresses.hpp"
#include "editor/dispatch.hpp"
#include "editor/editor_session.hpp"

Status prepare_global(EditorSession& s, const char*& cursor) {
    if (*cursor != 'g' && *cursor != 'v') return Status::none;
    const int wanted = *cursor == 'g' ? 1 : 0;
    ++cursor;
    if (compile_pattern(s.pattern, cursor) != Status::done) return Status::error;
    TextBuffer& tb = s.buffer;
    if (default_range(s.command.addr, 1, tb.last_line) != Status::done) return Status::error;
    const AddressPair& addr = s.command.addr;

    // Lines outside the range (line 0 among them) are not visited.
    LineRecord* record = tb.head;
    do {
        record->mark = 0;
        record = record->next;
    } while (record != tb.head);

    record = line_record(tb, addr.first);
    for (int n = addr.first; n <= addr.second; ++n) {
        check_interrupt();
        load_line(tb, record);
        record->mark = match_pattern(s.pattern, tb.current_copy.data(), 0) == wanted ? 1 : 0;
        record = record->next;
    }
    return Status::done;
}

// Works by line number and looks at the same number again after each
// command, so commands that insert or delete lines are followed; it ends
// after a full turn without a marked line.
Status run_global(EditorSession& s, const char* command) {
    TextBuffer& tb = s.buffer;
    int16_t i = s.command.addr.first;
    for (int count = 0; count <= tb.last_line;) {
        check_interrupt();
        LineRecord* record = line_record(tb, i);
        if (record->mark == 1) {
            record->mark = 0;
            tb.current_line = i;
            const char* cursor = command;
            if (parse_addresses(s, cursor) == Status::done &&
                execute_command(s, cursor, 1) == Status::done)
                count = 0;
        } else {
            i = next_line(tb, i);
            ++count;
        }
    }
    return Status::done;
}
