/*
 * Keeps the editor's file state and moves text between files and the buffer. Names come from
 * take_file_name; read_file inserts a file piece by piece, and write_file gathers the lines in
 * memory before writing them. The two are linked by cut_file, which a partial read sets and the
 * next write to that file clears. A command script is held open here and handed out line by line
 * until it ends or another replaces it.
 */
#include "editor/files.hpp"

#include "core/messages.hpp"
#include "editor/addresses.hpp"
#include "editor/critical_error.hpp"
#include "editor/editor_session.hpp"

#include <cstdlib>

FileState::FileState() = default;
FileState::~FileState() = default;

// "w pic" gives "pic", but "wpic" is an error because a name needs a space before it. Blanks with
// nothing after them are an error too, not a request for the remembered name.
Status take_file_name(FileState& files, const char*& cursor, std::string& name) {
    std::string& remembered = files.remembered_name;
    if (*cursor == ' ') {
        skip_blanks(cursor);
        const char* start = cursor;
        while (*cursor != '\n' && *cursor != '\0') ++cursor;
        name.assign(start, cursor);
        if (name.empty()) return Status::error;
    } else if (*cursor == '\n' && !remembered.empty()) {
        name = remembered;
    } else {
        return Status::error;
    }
    if (files.plain_names_only && name.find('/') != std::string::npos) return Status::error;
    // Comes after the checks, so a refused name is not remembered.
    if (remembered.empty()) remembered = name;
    return Status::done;
}

std::string current_file_name(const FileState& files) {
    return files.remembered_name.empty() ? default_file_name : files.remembered_name;
}

namespace {

std::unique_ptr<DosTextReader> open_for_reading(EditorSession& s, const std::string& name) {
    std::unique_ptr<DosTextReader> file;
    with_critical_retry(s, false, name, [&] {
        file = DosTextReader::open(name);
        return file != nullptr;
    });
    return file;
}

} // namespace

Status read_file(EditorSession& s, int16_t after, const std::string& name) {
    out_flush(s.platform.console);
    std::unique_ptr<DosTextReader> file = open_for_reading(s, name);
    if (!file) return Status::error;
    // Moves past the remaining pieces of a long line, so the new lines do not split it.
    s.buffer.current_line = end_of_long_line(s.buffer, after);
    Status status = Status::done;
    int count = 0;
    std::string piece;
    while (file->next_piece(piece)) {
        // At the line limit the lines read so far stay and the read is an
        // error. The pieces of a long line follow each other.
        if (insert_lines_here(s.buffer, piece) != Status::done) {
            status = Status::error;
            break;
        }
        // Counts pieces, so a long line that arrives in three pieces adds 3.
        ++count;
    }
    if (file->failed()) status = Status::error;
    // Both causes, the line limit and a failed read, leave only part of the file in the buffer, so
    // both mark it for write_file.
    if (status == Status::error) s.files.cut_file = file->identity();
    out_printf(s.platform.console, tr("%d lines\n"), count);
    return status;
}

namespace {

// Whether name is the file marked as cut, lifting the mark: the first write
// answers "?", the next one writes.
bool refuse_cut_file(FileState& files, const std::string& name) {
    std::optional<FileIdentity>& cut = files.cut_file;
    // Compares the file's identity, not the text of its name. Writing to another file leaves the
    // mark in place.
    if (!cut || file_identity(name) != cut) return false;
    cut.reset();
    return true;
}

} // namespace

Status write_file(EditorSession& s, int16_t first, int16_t last, const std::string& name) {
    out_flush(s.platform.console);
    if (refuse_cut_file(s.files, name)) return Status::error;
    std::string content;
    const LineRecord* record = line_record(s.buffer, first);
    // The counter is an int: an int16_t could never exceed a last of 32767, and the loop would not
    // end.
    for (int n = first; n <= last; ++n) {
        append_dos_text(content, record->view());
        record = record->next;
    }
    bool opened = false;
    bool written =
        with_critical_retry(s, true, name, [&] { return write_whole_file(name, content, opened); });
    // A file that was never opened reports no count; one that failed after opening still does, and
    // then answers error.
    if (!opened && !written) return Status::error;
    out_printf(s.platform.console, tr("%d lines\n"), last - first + 1);
    return written ? Status::done : Status::error;
}

bool read_script_line(EditorSession& s, std::string& line) {
    if (!s.files.script) return false;
    if (s.files.script->next_piece(line)) return true;
    close_script(s.files);
    return false;
}

void close_script(FileState& files) {
    files.script.reset();
}

namespace {

// The base name in each folder of PATH (":"-separated, "/" joins). Empty
// entries are skipped: the name as given was tried in the working folder.
std::unique_ptr<DosTextReader> open_along_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path || !*path) return nullptr;
    // With the name "tools/run" and the PATH "/bin:/usr/bin/" this tries "/bin/run", then
    // "/usr/bin/run". A name ending in "/" has no base and finds nothing.
    size_t slash = name.rfind('/');
    std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
    if (base.empty()) return nullptr;
    std::string_view entries(path);
    while (!entries.empty()) {
        size_t colon = entries.find(':');
        std::string folder(entries.substr(0, colon));
        entries.remove_prefix(colon == std::string_view::npos ? entries.size() : colon + 1);
        if (folder.empty()) continue;
        if (!folder.ends_with('/')) folder += '/';
        if (auto file = DosTextReader::open(folder + base)) return file;
    }
    return nullptr;
}

} // namespace

Status open_script(EditorSession& s, const std::string& name) {
    // The running script is closed first, so it ends even when the new one cannot be opened. A
    // script that starts another is replaced, not resumed later.
    close_script(s.files);
    out_flush(s.platform.console);
    std::unique_ptr<DosTextReader> file = DosTextReader::open(name);
    if (!file) file = open_along_path(name);
    if (!file) return Status::error;
    if (!chained_start_allowed(s.macros)) return Status::error;
    s.files.script = std::move(file);
    // A script starts with echo off and stopping on errors; xe and xx can change both while it
    // runs.
    s.command.echo = false;
    s.command.stop_on_error = true;
    return Status::done;
}
