#pragma once
#include <string_view>

// Whether a line holds a keyword whose attribute flag is set. With the aid
// line display off, an aid line is a comment and holds nothing.
bool line_has_attribute_command(std::string_view line, bool aid_line_display);

// As the text buffer's attribute line flag: aid lines displayed.
bool line_has_attribute_command(std::string_view line);
