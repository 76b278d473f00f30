/*
 * Gathers command-mode output in out_buffer and hands it to the backend when the buffer fills or
 * something must follow it. Direct output and line reads flush first, so text appears in the order
 * it was produced. Backends call input_ready around their reads to let idle work run.
 */
#include "platform/console.hpp"

#include <cstdarg>
#include <cstdio>
#include <poll.h>
#include <string>

void (*volatile g_terminal_put_back)() = nullptr;

void out_write(Console& con, std::string_view bytes) {
    con.out_buffer.append(bytes);
    if (con.out_buffer.size() >= out_buffer_size) out_flush(con);
}

void out_printf(Console& con, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    int length = std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // vsnprintf returns the untruncated length: a 600-character result gives 600 while text holds
    // 511, so the view is capped.
    if (length > 0)
        out_write(con, std::string_view(text, std::min<size_t>(length, sizeof text - 1)));
}

void out_flush(Console& con) {
    if (con.out_buffer.empty()) return;
    std::string pending;
    pending.swap(con.out_buffer);
    con.backend->write(pending);
}

void con_putc(Console& con, int c) {
    char byte = static_cast<char>(c);
    con_puts(con, std::string_view(&byte, 1));
}

void con_puts(Console& con, std::string_view text) {
    out_flush(con);
    con.backend->write(text);
}

bool ConsoleBackend::input_ready(int fd) {
    if (!idle_work_) return true;
    pollfd input{fd, POLLIN, 0};
    int ready = ::poll(&input, 1, idle_period_ms);
    if (ready == 0) idle_work_();
    return ready > 0;
}

TypedLine con_gets(Console& con, std::string& line) {
    std::string_view prompt = con.out_buffer;
    size_t line_start = prompt.rfind('\n');
    // Copied before the flush empties the buffer it views: "Done\nName? " gives "Name? ".
    std::string prompt_text(line_start == std::string_view::npos ? prompt
                                                                 : prompt.substr(line_start + 1));
    out_flush(con);
    if (!con.backend->read_line(line, prompt_text))
        return con.backend->end_was_typed() ? TypedLine::end_typed : TypedLine::ended;
    // Every byte typed counts toward the limit, also a NUL, which cannot be
    // kept: lines are NUL-terminated everywhere in the editor.
    bool cut = line.size() > con_gets_limit;
    std::erase(line, '\0');
    // Tested after NULs are erased, so a NUL before Ctrl-Z does not hide it.
    if (!line.empty() && line[0] == '\x1a') return TypedLine::ended;
    if (line.size() > con_gets_limit) line.resize(con_gets_limit);
    line += '\n';
    // 300 bytes with 60 NULs keep all 240 others, yet count as cut.
    return cut ? TypedLine::cut : TypedLine::whole;
}
