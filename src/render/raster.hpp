#pragma once
#include "render/canvas.hpp"

#include <cstdint>
#include <span>
#include <vector>

// The pixels the logical pel covers around the pixel of its drawing point,
// as inclusive offsets (rows grow downwards): the drawing point holds the
// corner the signs of the pel's width and height say.
struct Brush {
    int32_t x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};
Brush brush_for(const Mapping& m, int32_t pel_dx, int32_t pel_dy);

// Line textures, in units of the pel along the line's longer axis.
enum class LineStyle : uint8_t { solid, dotted, dashed, dot_dash };

struct LineTexture {
    LineStyle style = LineStyle::solid;
    int32_t unit_x = 1, unit_y = 1;         // the pel in pixels
    bool no_width = true, no_height = true; // the pel's width or height is 0
};

// A stroke along a path of segments: the pixels the brush covers where the
// line texture is on, and where it is off (the gaps, which colour mode 2
// fills with the background). The texture runs on from segment to segment.
struct Stroke {
    Spans on, off;
    int64_t phase = 0;
    std::vector<PixelPos> path;            // scratch: one segment's pixels
    std::vector<int32_t> row_min, row_max; // scratch: its pixels' extent per row
};

void clear_stroke(Stroke& s);

// Adds the segment from a to b (both ends drawn whatever the texture).
void stroke_segment(Stroke& s, PixelPos a, PixelPos b, const Brush& brush,
                    const LineTexture& texture);

// Where an edge crosses a row of pixel centres.
struct Crossing {
    int32_t y;
    double x;
};

struct FillScratch {
    std::vector<Crossing> crossings;
    std::vector<int32_t> starts, next; // each row's first crossing, and where its next goes
};

// Adds the rows of the polygon's inside (pixel centres within it, even-odd)
// that lie in rows 0 to height - 1.
void fill_polygon(Spans& out, std::span<const PixelPos> vertices, int32_t height,
                  FillScratch& scratch);

// Adds the rectangle between two corners, both included.
void fill_box(Spans& out, PixelPos a, PixelPos b);
