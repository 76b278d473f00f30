#pragma once
#include "render/presentation.hpp"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

struct TextBuffer;

// Something about the script worth telling the user: the line and what.
struct RenderWarning {
    int16_t line = 0;
    std::string text;
};

// Where the renderer hands what the script language cannot hold: the bytes
// of a line that starts with the word RAW (a NAPLPS stream's own coding),
// drawn onto the presentation by whoever can decode them.
using RawDecoder = std::function<void(std::span<const uint8_t> bytes, Presentation& p)>;

struct RenderHooks {
    RawDecoder raw; // none: RAW lines are passed over, with a warning
};

// Draws lines first to last of the buffer onto the presentation as a NAPLPS
// decoder shows them. Aid lines are left out, as the editor's guides;
// hidden lines are passed over.
void render_script(Presentation& p, TextBuffer& tb, int16_t first, int16_t last,
                   const RenderHooks& hooks, std::vector<RenderWarning>& warnings);
