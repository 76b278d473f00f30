/*
 * Carries out e, f, r and w. Each takes its name through take_file_name, which may fall back on
 * the remembered one, and shows it; e and r then pass to read_file and w to write_file, whose
 * status becomes the answer.
 */
#include "editor/file_commands.hpp"

#include "editor/addresses.hpp"
#include "editor/editor_session.hpp"

#include <string>

namespace {

void show_name(Console& console, const std::string& name) {
    out_write(console, "\"" + name + "\" ");
}

} // namespace

Status edit_command(EditorSession& s, const char*& cursor) {
    std::string name;
    if (take_file_name(s.files, cursor, name) != Status::done) return Status::error;
    // take_file_name only fills an empty remembered name, so e replaces it here. That and the
    // clearing come before the read, and a failed read does not bring the old text back.
    s.files.remembered_name = name;
    clear_buffer(s.buffer);
    show_name(s.platform.console, name);
    return read_file(s, 0, name);
}

Status file_command(EditorSession& s, const char*& cursor) {
    std::string name;
    if (take_file_name(s.files, cursor, name) != Status::done) return Status::error;
    s.files.remembered_name = name;
    out_write(s.platform.console, name + "\n");
    return Status::done;
}

// The lines read are not in any file yet, so the buffer stays modified.
Status read_command_file(EditorSession& s, const char*& cursor) {
    std::string name;
    if (take_file_name(s.files, cursor, name) != Status::done) return Status::error;
    AddressPair& addr = s.command.addr;
    // Without an address the lines go after the last line.
    if (addr.count == 0) addr.first = addr.second = s.buffer.last_line;
    show_name(s.platform.console, name);
    return read_file(s, addr.second, name);
}

Status write_command(EditorSession& s, const char*& cursor) {
    std::string name;
    if (take_file_name(s.files, cursor, name) != Status::done) return Status::error;
    if (default_range(s.command.addr, 1, s.buffer.last_line) != Status::done) return Status::error;
    show_name(s.platform.console, name);
    const AddressPair& addr = s.command.addr;
    Status status = write_file(s, addr.first, addr.second, name);
    // Only a copy of the whole buffer saves the changes.
    if (status == Status::done && addr.first == 1 && addr.second == s.buffer.last_line)
        mark_saved(s.buffer);
    return status;
}
