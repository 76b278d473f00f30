#include "editor/regex.hpp"

Status compile_pattern(Pattern&, const char*&) { return Status::error; }
int match_pattern(Pattern&, const char*, int) { return 0; }
Status substitute_command(App&, const char*&) { return Status::error; }
