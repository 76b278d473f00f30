#include "editor/file_commands.hpp"

#include "app/app.hpp"
#include "editor/addresses.hpp"

#include <string>

namespace {

void show_name(App& app, const std::string& name) {
    out_write(app.platform.console, "\"" + name + "\" ");
}

} // namespace

Status edit_command(App& app, const char*& cursor) {
    std::string name;
    if (take_file_name(app, cursor, name) != Status::done) return Status::error;
    app.files.remembered_name = name;
    clear_buffer(app.buffer);
    show_name(app, name);
    return read_file(app, 0, name);
}

Status file_command(App& app, const char*& cursor) {
    std::string name;
    if (take_file_name(app, cursor, name) != Status::done) return Status::error;
    app.files.remembered_name = name;
    out_write(app.platform.console, name + "\n");
    return Status::done;
}

// The lines read are not in any file yet, so the buffer stays modified.
Status read_command_file(App& app, const char*& cursor) {
    std::string name;
    if (take_file_name(app, cursor, name) != Status::done) return Status::error;
    AddressPair& addr = app.command.addr;
    if (addr.count == 0) addr.first = addr.second = app.buffer.last_line;
    show_name(app, name);
    return read_file(app, addr.second, name);
}

Status write_command(App& app, const char*& cursor) {
    std::string name;
    if (take_file_name(app, cursor, name) != Status::done) return Status::error;
    if (default_range(app, 1, app.buffer.last_line) != Status::done) return Status::error;
    show_name(app, name);
    const AddressPair& addr = app.command.addr;
    Status status = write_file(app, addr.first, addr.second, name);
    // Only a copy of the whole buffer saves the changes.
    if (status == Status::done && addr.first == 1 && addr.second == app.buffer.last_line)
        mark_saved(app.buffer);
    return status;
}
