#pragma once
#include <cstdint>
#include <optional>

struct GraphicSession;

// Where the cursor starts: xa and xi may give either coordinate; the other
// stays where it was.
struct StartCursor {
    std::optional<int16_t> x, y;
};

// The drawing editor, entered by xa and xi with the current line set: new
// lines go after it. Returns when the user leaves; a macro started on
// leaving is the command loop's to run.
void graphic_mode(GraphicSession& s, StartCursor start = {});
