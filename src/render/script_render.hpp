#pragma once
#include "render/presentation.hpp"

#include <cstdint>
#include <string>
#include <vector>

struct TextBuffer;

// Something about the script worth telling the user: the line and what.
struct RenderWarning {
    int16_t line = 0;
    std::string text;
};

// Draws lines first to last of the buffer onto the presentation as a NAPLPS
// decoder shows them. Aid lines are left out, as the editor's guides;
// hidden lines are passed over. A line starting with RAW is drawn as the
// bytes it holds decode in the stream the script codes as.
void render_script(Presentation& p, TextBuffer& tb, int16_t first, int16_t last,
                   std::vector<RenderWarning>& warnings);

// The same for lines first to last of a longer script, in the state the
// lines before them leave (what those draw is cleared away), as the editor
// shows a display range.
void render_range(Presentation& p, TextBuffer& tb, int16_t first, int16_t last,
                  std::vector<RenderWarning>& warnings);
