#include "editor/shell.hpp"

Status shell_command(App&, const char*&) { return Status::error; }
