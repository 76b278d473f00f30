#pragma once
#include "core/status.hpp"

struct App;

// e, f, r and w with the cursor after the command letter.
Status edit_command(App& app, const char*& cursor);
Status file_command(App& app, const char*& cursor);
Status read_command_file(App& app, const char*& cursor);
Status write_command(App& app, const char*& cursor);
