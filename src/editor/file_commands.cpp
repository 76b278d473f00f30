#include "editor/file_commands.hpp"

Status edit_command(App&, const char*&) { return Status::error; }
Status file_command(App&, const char*&) { return Status::error; }
Status read_command_file(App&, const char*&) { return Status::error; }
Status write_command(App&, const char*&) { return Status::error; }
