#pragma once
#include "core/status.hpp"
#include "platform/dos_file.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct EditorSession;

struct FileState {
    std::string remembered_name;           // empty until a name is given
    std::unique_ptr<DosTextReader> script; // the running command script, or none
    bool plain_names_only = false;         // the fuzzer keeps every file in its own folder
    std::optional<FileIdentity> cut_file;  // read only in part; see write_file
    FileState();
    ~FileState();
};

constexpr const char* default_file_name = "MOVRA.NPC";

// The file-name argument of e, f, r, w and xj at the cursor: a space and the
// rest of the line, or nothing for the remembered name. A name taken while
// none is remembered becomes the remembered one.
Status take_file_name(FileState& files, const char*& cursor, std::string& name);

// The remembered file name, or "MOVRA.NPC" when none is remembered.
std::string current_file_name(const FileState& files);

// Inserts the file's lines after line after and reports "%d lines". A read
// that stops before the file's end (at the line limit) is an error and marks
// the file as cut.
Status read_file(EditorSession& s, int16_t after, const std::string& name);

// Writes lines first to last as CR LF lines and reports "%d lines". An
// existing regular file is replaced only once the new content is safely
// written; a device is written directly. The first write to a file marked as
// cut is refused (error) and lifts the mark, so that its lost tail is not
// thrown away without a "?": writing again writes.
Status write_file(EditorSession& s, int16_t first, int16_t last, const std::string& name);

// The next line of the running command script (at most 255 characters);
// false, with the script closed, at its end.
bool read_script_line(EditorSession& s, std::string& line);
void close_script(FileState& files);

// Opens name as the running command script (closing any other one): as
// given, else its base name in each folder of PATH.
Status open_script(EditorSession& s, const std::string& name);
