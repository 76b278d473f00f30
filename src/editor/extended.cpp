#include "editor/extended.hpp"

Status extended_command(App&, const char*&, int) { return Status::error; }
