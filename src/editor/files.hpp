#pragma once
#include "status.hpp"

#include <cstdint>
#include <memory>
#include <string>

struct App;
class DosTextReader;

struct FileState {
    std::string remembered_name; // empty until a name is given
    std::unique_ptr<DosTextReader> script; // the running command script, or none
    FileState();
    ~FileState();
};

// Inserts the file's lines after line after and reports "%d lines".
Status read_file(App& app, int16_t after, const std::string& name);

// The next line of the running command script (at most 255 characters);
// false, with the script closed, at its end.
bool read_script_line(App& app, std::string& line);
void close_script(App& app);

// Opens name as the running command script (closing any other one).
Status open_script(App& app, const std::string& name);
