#pragma once

// The decimal number at the cursor (0 without digits); the cursor moves past
// its digits. Saturated at 100000, well above every limit it is checked
// against, so that a long run of digits cannot wrap to a valid value.
int read_number(const char*& cursor);
