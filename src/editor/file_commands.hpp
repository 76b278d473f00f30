#pragma once
#include "core/status.hpp"

struct EditorSession;

// e, f, r and w with the cursor after the command letter.
Status edit_command(EditorSession& s, const char*& cursor);
Status file_command(EditorSession& s, const char*& cursor);
Status read_command_file(EditorSession& s, const char*& cursor);
Status write_command(EditorSession& s, const char*& cursor);
