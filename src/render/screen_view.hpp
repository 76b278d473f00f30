#pragma once
#include "core/geometry.hpp"
#include "picture/view.hpp"
#include "platform/screen.hpp"

#include <array>
#include <cstdint>
#include <vector>

struct TextBuffer;

// A rendered picture as the 16-colour screen shows it in its drawing area.
// The screen keeps palette entries 0-7 (the PC's eight colours, which the
// editor draws its own marks in) and 8 and 9 (the editor's); a colour of
// the picture that is one of the eight is shown in it, the six colours that
// cover most of the picture besides get entries 10-15, and any further one
// the nearest of those fourteen.
struct ScreenPicture {
    std::vector<uint8_t> pixels;         // the drawing area's colour indices, row by row
    std::array<PaletteEntry, 6> extra{}; // palette entries 10-15
};

// Lines first to last of the script rendered, in the state the lines before
// them leave, as the view maps the unit screen onto the drawing area; what
// lies outside the picture's display area shows the surround colour (8: none,
// shown as 0).
void render_view(TextBuffer& tb, int16_t first, int16_t last, const View& view, int surround,
                 ScreenPicture& out);

// The picture put on the drawing area within the clip rectangle, palette
// entries 10-15 with it.
void show_picture(Screen& screen, const ScreenPicture& picture);
// Palette entries 10-15 only, as the picture wants them.
void load_picture_palette(Screen& screen, const ScreenPicture& picture);

// The drawing area's pixels as they are now, to tell later what was drawn.
void save_drawing_area(const Screen& screen, std::vector<uint8_t>& saved);
// Every pixel within the clip rectangle that has become colour since saved
// shows the picture again.
void uncover_picture(Screen& screen, const ScreenPicture& picture,
                     const std::vector<uint8_t>& saved, int colour);
