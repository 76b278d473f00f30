#pragma once
#include "buffer/text_buffer.hpp"

#include <string_view>

// Whether a line holds a keyword whose attribute flag is set. With the aid
// line display off, an aid line is a comment and holds nothing.
bool line_has_attribute_command(std::string_view line, bool aid_line_display);

// Works out the line's attribute line flag from its text (aid lines
// displayed) and stores it; returns it.
bool classify_attribute_line(LineRecord& record);

// The line's attribute line flag, worked out the first time it is asked after
// the text changed. Asked for every line an attribute replay passes.
inline bool is_attribute_line(LineRecord& record) {
    if (!(record.flags & (line_flag_attribute | line_flag_unclassified))) return false;
    return !(record.flags & line_flag_unclassified) || classify_attribute_line(record);
}
