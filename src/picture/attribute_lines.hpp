#pragma once
#include <string_view>

// Whether a line holds a keyword whose attribute flag is set; the text buffer
// stores the answer in the line's flag byte when the line is stored.
bool line_has_attribute_command(std::string_view line);
