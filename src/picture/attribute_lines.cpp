/*
 * Supplies a one-argument check that answers false for any text.
 */
#include "picture/attribute_lines.hpp"

bool line_has_attribute_command(std::string_view) { return false; }
