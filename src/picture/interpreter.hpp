#pragma once
#include "picture/figure.hpp"
#include "picture/view.hpp"

#include <array>
#include <cstdint>

struct PictureState;
struct Platform;
struct ScriptReader;
struct TextBuffer;

// The editor's settings that playback and drawing read.
struct PlaySettings {
    int16_t draw_color = 2;
    int16_t after_color = 1;
    int16_t aid_color = 0;
    int16_t back_color = 7;
    int16_t step = 32;         // the pick distance of a vertex search
    int16_t arc_draw_mode = 0; // 0: arcs with guide lines, else vertex dots
    int16_t aid_line_display = 1;
};

// What the picture interpreter works on: the script, the state it builds, the
// reader, the view it draws through and the machine it draws on. It only
// refers to them, so a const interpreter still changes what it refers to.
struct Interpreter {
    TextBuffer& buffer;
    PictureState& picture;
    ScriptReader& reader;
    const View& view;
    Platform& platform;
    PlaySettings settings;
    std::array<char, 256>& text_store; // the text of the last TYPE a search met
    bool& text_mode_restore;           // cleared by every playback: the displays changed
};

// What a keyword handler works with during one playback.
struct PlayContext {
    const Interpreter& in;
    ScriptReader& reader;
    PictureState& picture;
    bool collecting = false; // record the figure instead of drawing it
    int16_t drawing_colour = 0;
    int8_t kind = 0;                      // of the keyword being handled
    PointList* points = nullptr;          // where a collected figure's points go
    int16_t start_line = 0, end_line = 0; // of the figure collected
};
