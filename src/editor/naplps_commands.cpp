/*
 * Moves picture script lines between the text buffer and NAPLPS stream files. Both commands settle
 * the file name first, show it, and do their file access inside with_critical_retry. Reading loads
 * the whole file and then inserts the decoded lines through a callback; writing codes all the
 * lines before it touches the file, so a script with errors leaves the file alone.
 */
#include "editor/naplps_commands.hpp"

#include "core/messages.hpp"
#include "editor/addresses.hpp"
#include "editor/critical_error.hpp"
#include "editor/editor_session.hpp"
#include "naplps/naplps.hpp"

#include <string>

namespace {

// The remembered name (or the default one) with ".nap" for its extension.
std::string stream_name_of(const std::string& script) {
    size_t slash = script.find_last_of("/\\:");
    size_t dot = script.rfind('.');
    // A dot counts only after the last separator: "pic.txt" becomes "pic.nap", but "art.v2/pic"
    // becomes "art.v2/pic.nap".
    bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (extension ? script.substr(0, dot) : script) + ".nap";
}

// The file name after the command: a space and the rest of the line, or
// nothing for the remembered name with ".nap".
Status take_stream_name(const FileState& files, const char*& cursor, std::string& name) {
    if (*cursor == ' ') {
        skip_blanks(cursor);
        const char* start = cursor;
        while (*cursor != '\n' && *cursor != '\0') ++cursor;
        name.assign(start, cursor);
    } else if (*cursor == '\n') {
        name = stream_name_of(current_file_name(files));
    }
    // Reached with an empty name when only blanks follow the command, or when some other character
    // stands directly after it; neither falls back to the remembered name.
    if (name.empty()) return Status::error;
    if (files.plain_names_only && name.find('/') != std::string::npos) return Status::error;
    return Status::done;
}

void show_stream_name(Console& console, const std::string& name) {
    out_write(console, "\"" + name + "\" ");
}

void show_messages(Console& console, const std::vector<naplps::Message>& messages, int16_t first) {
    for (const naplps::Message& m : messages)
        out_printf(console, "line %d: %s\n", static_cast<int>(m.where) + first - 1, m.text.c_str());
}

} // namespace

Status read_naplps_command(EditorSession& s, const char*& cursor) {
    std::string name;
    if (take_stream_name(s.files, cursor, name) != Status::done) return Status::error;
    AddressPair& addr = s.command.addr;
    if (addr.count == 0) addr.first = addr.second = s.buffer.last_line;
    show_stream_name(s.platform.console, name);
    out_flush(s.platform.console);
    std::string bytes;
    if (!with_critical_retry(s, false, name, [&] { return read_whole_file(name, bytes); }))
        return Status::error;
    // Moved only once the file has been read, so a failed read leaves the current line where it
    // was.
    s.buffer.current_line = addr.second;
    Status status = Status::done;
    int count = 0;
    std::vector<naplps::Message> warnings;
    std::span<const uint8_t> stream(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    // The callback returns nothing and cannot end the import, so after a failed insert the status
    // stays at error and later lines are dropped.
    naplps::import_stream(
        stream,
        [&](std::string_view line) {
            // At the line limit the lines read so far stay and the read is an error.
            if (status == Status::error) return;
            if (insert_lines(s.buffer, std::string(line) + "\n") != Status::done)
                status = Status::error;
            else
                ++count;
        },
        warnings);
    // Printed after a failed insert as well, with the number of lines that did go in.
    out_printf(s.platform.console, tr("%d lines\n"), count);
    return status;
}

Status write_naplps_command(EditorSession& s, const char*& cursor) {
    std::string name;
    if (take_stream_name(s.files, cursor, name) != Status::done) return Status::error;
    if (default_range(s.command.addr, 1, s.buffer.last_line) != Status::done) return Status::error;
    const AddressPair& addr = s.command.addr;
    show_stream_name(s.platform.console, name);
    std::vector<std::string_view> lines;
    // The views point into the buffer's own records, so the buffer must not change before
    // export_script has finished with them.
    const LineRecord* record = line_record(s.buffer, addr.first);
    for (int n = addr.first; n <= addr.second; ++n, record = record->next)
        lines.push_back(record->view());
    naplps::ExportResult result = naplps::export_script(lines);
    show_messages(s.platform.console, result.warnings, addr.first);
    show_messages(s.platform.console, result.errors, addr.first);
    // Warnings alone do not stop the write; a single error does.
    if (!result.errors.empty()) return Status::error;
    out_flush(s.platform.console);
    std::string_view bytes(reinterpret_cast<const char*>(result.bytes.data()), result.bytes.size());
    // Lives outside the lambda, so its value carries over if the write is tried again.
    bool opened = false;
    bool written =
        with_critical_retry(s, true, name, [&] { return write_whole_file(name, bytes, opened); });
    if (!written) return Status::error;
    out_printf(s.platform.console, tr("%zu bytes\n"), bytes.size());
    return Status::done;
}
