#pragma once
#include "buffer/text_buffer.hpp"
#include "naplps/naplps.hpp"
#include "render/script_render.hpp"

#include <string_view>
#include <vector>

// A picture's lines in a buffer, from the bytes of a picture script or of a
// NAPLPS stream, told apart by those bytes; a stream is imported, so that
// what is drawn is what its script holds.
struct PictureSource {
    TextBuffer tb;
    bool stream = false;
    std::vector<naplps::Message> import_warnings; // where: a byte of the stream
    std::vector<RenderWarning> warnings;          // lines beyond what a script holds
};

void load_picture(std::string_view bytes, PictureSource& s);
