#pragma once
#include <string_view>

struct LineRecord;

// Whether a line holds a keyword whose attribute flag is set. With the aid
// line display off, an aid line is a comment and holds nothing.
bool line_has_attribute_command(std::string_view line, bool aid_line_display);

// The line's attribute line flag, worked out from its text (aid lines
// displayed) the first time it is asked after the text changed.
bool is_attribute_line(LineRecord& record);
