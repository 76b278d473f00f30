#pragma once
#include <string_view>

struct App;

// Puts generated lines after the current line; when compare_length is
// non-zero and the current line starts with the same compare_length
// characters (ASCII case ignored), the command it starts with is replaced
// instead and the rest of the line (figures, comments) kept, or text goes
// after it where that rest would undo it or the line would grow too long.
// The lines of the picked figure follow the lines it moves; a line that
// cannot be put rings the bell. The caller refreshes what shows the buffer.
void put_command_line(App& app, std::string_view text, int compare_length);

// Whether put_command_line (text, compare_length) would rewrite the current
// line rather than put text after it.
bool replaces_current_line(App& app, std::string_view text, int compare_length);
