#pragma once
#include "core/status.hpp"

#include <cstdint>

struct EditorSession;

// Before p, # and the empty command, when echoing: overwrite the line that
// shows the prompt and the typed command.
void erase_command_line(EditorSession& s, int in_global);

// Prints lines first to last (numbered when numbering is on); last becomes current.
Status print_lines(EditorSession& s, int16_t first, int16_t last);

// Text input after line after until a line ".", quit at end of console input.
Status input_lines(EditorSession& s, int16_t after, int in_global);

// d on the address pair; keep_before leaves the current line before the range.
Status delete_command(EditorSession& s, bool keep_before);

// j on the address pair.
Status join_lines(EditorSession& s);
