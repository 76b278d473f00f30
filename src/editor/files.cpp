#include "editor/files.hpp"

#include "app.hpp"
#include "platform/dos_file.hpp"

FileState::FileState() = default;
FileState::~FileState() = default;

Status read_file(App& app, int16_t after, const std::string& name) {
    out_flush(app.console);
    std::unique_ptr<DosTextReader> file = DosTextReader::open(name);
    if (!file) return Status::error;
    app.buffer.current_line = after;
    Status status = Status::done;
    int count = 0;
    std::string piece;
    while (file->next_piece(piece)) {
        if (insert_lines(app.buffer, piece) != Status::done) {
            status = Status::error;
            break;
        }
        ++count;
    }
    out_printf(app.console, "%d lines\n", count);
    return status;
}

bool read_script_line(App& app, std::string& line) {
    if (!app.files.script) return false;
    if (app.files.script->next_piece(line)) return true;
    close_script(app);
    return false;
}

void close_script(App& app) { app.files.script.reset(); }

Status open_script(App& app, const std::string& name) {
    close_script(app);
    out_flush(app.console);
    app.files.script = DosTextReader::open(name);
    if (!app.files.script) return Status::error;
    app.command.echo = 0;
    app.command.stop_on_error = 1;
    return Status::done;
}
