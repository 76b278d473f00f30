#pragma once
#include <cstdint>
#include <string_view>

// Whether a line holds a keyword whose attribute flag is set; the text buffer
// stores the answer in the line's flag byte when the line is stored. With the
// aid line display off, an aid line is a comment and holds nothing.
bool line_has_attribute_command(std::string_view line, int16_t aid_line_display = 1);
