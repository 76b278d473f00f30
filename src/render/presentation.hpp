#pragma once
#include "picture/rasteriser.hpp"
#include "render/canvas.hpp"
#include "render/colour_map.hpp"
#include "render/glyphs.hpp"
#include "render/raster.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// The presentation process of a NAPLPS decoder: the state the picture
// description instructions and the C0 and C1 controls set, and the drawing
// they do, on the unit screen. Script keywords and (later) decoded streams
// both come here; nothing in it knows where they came from.

struct TextureAttributes {
    uint8_t pattern = 0; // 0 solid, 1 vertical, 2 horizontal, 3 cross, 4-7 masks A-D
    bool highlight = false;
    uint8_t line_style = 0; // solid, dotted, dashed, dot-dash
    int32_t mask_width = 204, mask_height = 320;
};

struct TextAttributes {
    uint8_t rotation = 0;     // 0, 90, 180, 270 degrees counterclockwise
    uint8_t path = 0;         // right, left, up, down
    uint8_t spacing = 0;      // 1, 5/4, 3/2, proportional
    uint8_t interrow = 0;     // 1, 5/4, 3/2, 2
    uint8_t move = 0;         // together, cursor leads, drawing point leads, independent
    uint8_t cursor_style = 0; // underscore, block, cross-hair, custom
    int32_t field_width = 204, field_height = 320;
    bool reverse = false, underline = false, scroll = false;
};

// A rectangle of the unit screen: origin and signed size.
struct UnitArea {
    UnitPos origin, size;
};

// What RESET's two operand bytes ask for, bit by bit.
struct ResetRequest {
    uint8_t screen = 0; // b6-b4 of the first byte, 0-7
    uint8_t colour = 0; // b3-b2, 0-3
    bool domain = false, text = false, blink = false, fields = false, texture = false, drcs = false;
};

// A programmable texture mask as defined: elements across and up, the
// bottom row first.
struct MaskBitmap {
    int32_t columns = 0, rows = 0;
    std::vector<uint8_t> on;
};

// A DRCS character or texture mask being drawn.
struct Definition {
    enum class Kind : uint8_t { none, drcs, mask } kind = Kind::none;
    uint8_t index = 0;
    Canvas buffer;
};

struct Presentation {
    Canvas display;
    Canvas* target = &display; // the display, or a definition's buffer
    ColourMap colours;
    Rgb border_value{};
    uint8_t border = nominal_black;

    int32_t pel_dx = 0, pel_dy = 0;
    TextureAttributes texture;
    TextAttributes text;
    UnitPos point;                        // the drawing point
    UnitPos cursor;                       // the character field origin
    std::optional<UnitArea> active_field; // none: the unit screen

    std::array<std::optional<MaskBitmap>, 4> masks; // A-D
    std::array<std::optional<Glyph>, 96> drcs;      // codes 0x20-0x7F
    Definition definition;
    uint8_t next_drcs = 0x20;

    // Text: the last character shown (for REPEAT) and whether an automatic
    // APR APD has just been made (an explicit one right after it is void).
    enum class Shown : uint8_t { none, primary, kanji, mosaic, drcs } last_kind = Shown::none;
    uint16_t last_code = 0;
    uint8_t wrap_state = 0;

    // Scratch, kept to save allocations figure after figure.
    Stroke stroke;
    Spans spans;
    std::vector<PixelPos> vertices;
    FillScratch fill;
    Glyph glyph;
    std::vector<int32_t> glyph_x, glyph_y;

    Presentation(int32_t width, int32_t height, DefaultMap defaults = DefaultMap::standard);
    Presentation(const Presentation&) = delete; // target may point into it
    Presentation& operator=(const Presentation&) = delete;
};

// Geometry. Points are absolute unit-screen positions.
void move_point(Presentation& p, UnitPos to);
void draw_point(Presentation& p, UnitPos at);
void draw_line(Presentation& p, UnitPos from, UnitPos to);
// Start, intermediate and end point (two points: a circle on that
// diameter; more than three: a spline through them all).
void draw_arc(Presentation& p, std::span<const UnitPos> points, Fill fill);
void draw_rectangle(Presentation& p, UnitPos origin, UnitPos size, Fill fill);
void draw_polygon(Presentation& p, std::span<const UnitPos> vertices, Fill fill);
void set_field(Presentation& p, std::optional<UnitArea> field);
// INCREMENTAL LINE and POLYGON: the move instructions, three two-bit
// nibbles to each six-bit byte.
void draw_incremental(Presentation& p, UnitPos step, std::span<const uint8_t> moves, Fill fill);
// INCREMENTAL POINT: colours of packing bits each, deposited pel by pel
// across the active field.
void draw_incremental_points(Presentation& p, int packing, std::span<const uint8_t> data);

// Attributes.
void set_domain_pel(Presentation& p, UnitPos pel);
void set_texture(Presentation& p, const TextureAttributes& t);
void set_text(Presentation& p, const TextAttributes& t);
void set_field_size(Presentation& p, int32_t width, int32_t height);
void reset(Presentation& p, const ResetRequest& r);
void non_selective_reset(Presentation& p);
void clear_screen(Presentation& p, uint8_t value);

// Text (presentation_text.cpp).
void show_text(Presentation& p, std::string_view shift_jis);
void show_mosaic(Presentation& p, uint8_t code);
void show_drcs(Presentation& p, uint8_t code);
void repeat_last(Presentation& p, int count);
void repeat_to_end_of_line(Presentation& p);
enum class CursorMove : uint8_t { backward, forward, down, up, line_start, home, clear };
void move_cursor(Presentation& p, CursorMove move);
void set_cursor_cell(Presentation& p, int row, int column, bool from_top);
// The cursor moved to where the drawing point says (the move attributes
// decide whether it follows), kept with its field on the unit screen.
void cursor_follow_point(Presentation& p);

// Definitions of DRCS characters and texture masks: until end_definition,
// drawing goes into the definition's buffer.
void begin_drcs(Presentation& p, std::optional<uint8_t> code);
void begin_mask(Presentation& p, uint8_t mask);
void end_definition(Presentation& p);

// The value a pixel drawn in colour-map address index holds on the target.
uint8_t target_value(const Presentation& p, uint8_t index);
// The drawing colour's and background's values; black's.
uint8_t drawing_value(const Presentation& p);
int16_t background_value(const Presentation& p);
uint8_t black_value(const Presentation& p);

// The picture as shown: every pixel's colour, row by row, with the colour map
// at the time the picture ends and blinking at its start.
std::vector<uint8_t> displayed_rgb(const Presentation& p);
