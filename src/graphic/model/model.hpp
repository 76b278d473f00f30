#pragma once
#include "graphic/model/tools.hpp"
#include "picture/figure.hpp"
#include "picture/view.hpp"

#include <array>
#include <cstdint>
#include <optional>

// The options of drawing, kept with the model.
struct EditOptions {
    bool rect = false;         // " N:Rect ": points are taken as rectangle corners
    bool continuous = false;   // " M:Cont ": a held button streams points
    bool aid = false;          // " G:Aid  ": figures are written as aid lines
    bool merge = true;         // a point making the one before collinear takes its place
    bool relative_pen = false; // the drawing position moves with PSETR, no short forms
    bool touch = false;        // a block takes figures touching its rectangle
};

// A pending vertex picked up in point-edit mode, carried with the cursor
// until it is put down: the point before it, and where it is now.
struct Drag {
    int16_t prev_index = 0; // -1: it is the first point
    UnitPoint at;
};

// What graphic mode keeps from one entry to the next: the view, the cursor,
// the figure being built, the tool and the options, and the figure picked
// last. The view is also read by playback, the mesh and the macro
// expansions %x, %y and %z. The grid step, its snap mask, the coordinate
// option and the aid line display are settings (x s, x r, x h share them).
struct GraphicModel {
    View view;

    // The cursor, always on the grid (unit coordinates, y upwards).
    UnitPoint cursor{4096, 4096};

    // The figure being built; the searches fill it with the figure they find.
    PointList pending;
    std::optional<Drag> drag;
    Tool tool = Tool::none;
    int16_t undo_count = 0; // point_count when Del last cleared the points
    int16_t figure_colour = 0;
    EditOptions options;

    // The figure found by the last search; its lines follow the lines put
    // before it.
    FigureHit hit;

    // Lines after this one are drawn in the after colour; 0 = none.
    int16_t after_boundary = 0;

    // The text of the text tool, and of the last TYPE a search met.
    std::array<char, 256> text_store{};

    // Palette entries 8 and 9 are loaded before each key, except on the first
    // turn after " T:Test ".
    bool palette_refresh = true;
};

// Forgets the pending points without erasing them; a drag of one ends.
void drop_points(GraphicModel& model);
