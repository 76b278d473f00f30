#include "dialogs/dialog_lines.hpp"

#include "buffer/text_buffer.hpp"
#include "dialogs/dialog_session.hpp"
#include "ui/ui.hpp"

bool put_dialog_line(DialogSession& s, std::string_view line, int compare_length,
                     LinePlacement placement) {
    TextBuffer& tb = s.buffer;
    s.lines.put(line, placement == LinePlacement::after_current ? 0 : compare_length);
    s.lines.shown();
    load_line_number(tb, tb.current_line);
    return tb.current_line > 0 && current_text(tb) == line;
}

void LineBatch::add(std::string line, int compare_length) {
    lines_.push_back({std::move(line), compare_length});
}

// Counting every line as new may refuse a batch that replacing would have
// let in, when the buffer is a few lines from full: better than half of it.
bool LineBatch::put(DialogSession& s, LinePlacement placement) const {
    const auto room = static_cast<size_t>(max_lines - s.buffer.last_line);
    if (lines_.size() > 1 && lines_.size() > room) {
        bell(s.ui);
        return false;
    }
    for (const Line& line : lines_) put_dialog_line(s, line.text, line.compare_length, placement);
    return true;
}
