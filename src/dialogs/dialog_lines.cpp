#include "dialogs/dialog_lines.hpp"

#include "app/app.hpp"
#include "graphic/command_lines.hpp"
#include "graphic/panel.hpp"

bool put_dialog_line(App& app, std::string_view line, int compare_length, LinePlacement placement) {
    TextBuffer& tb = app.buffer;
    put_command_line(app, line, placement == LinePlacement::after_current ? 0 : compare_length);
    point_status(app);
    load_line_number(tb, tb.current_line);
    return tb.current_line > 0 && current_text(tb) == line;
}

void LineBatch::add(std::string line, int compare_length) {
    lines_.push_back({std::move(line), compare_length});
}

// Counting every line as new may refuse a batch that replacing would have
// let in, when the buffer is a few lines from full: better than half of it.
bool LineBatch::put(App& app, LinePlacement placement) const {
    const auto room = static_cast<size_t>(max_lines - app.buffer.last_line);
    if (lines_.size() > 1 && lines_.size() > room) {
        bell(app.ui);
        return false;
    }
    for (const Line& line : lines_) put_dialog_line(app, line.text, line.compare_length, placement);
    return true;
}
