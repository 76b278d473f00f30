#pragma once
#include <cstdint>

struct GraphicSession;

// The left panel's fields and the lit rows of the menu strip.

// Rows of the main menu that the panel lights.
enum MainMenuRow {
    row_line = 0,
    row_block = 8,
    row_rect = 9,
    row_aid = 21,
    row_cont = 22,
};

// The left panel and the right strip: black, framed in colour 7.
void draw_panel_frames(GraphicSession& s);

// Rows 6, 7 and 10: the point count (with "I" when merging is off), the
// current point with the coordinate options, the current line.
void show_point_counts(GraphicSession& s);

// For its lifetime the point counts are written only once, at its end, as
// the last show_point_counts found them: an operation drawing every figure
// of a block writes the panel once, not once a figure.
class PointCountsHeld {
  public:
    explicit PointCountsHeld(GraphicSession& s);
    ~PointCountsHeld();
    PointCountsHeld(const PointCountsHeld&) = delete;
    PointCountsHeld& operator=(const PointCountsHeld&) = delete;

  private:
    GraphicSession& s_;
};

// Rows 21 and 22 of the strip lit as the aid and continuous options are,
// and the view's name in row 12.
void view_status(GraphicSession& s);

// Rows 0-9 of the strip: the row of the tool, the block touch option, the
// rectangle option.
void highlight_tool_rows(GraphicSession& s);

// Rows 2-7 of the pick and block menus: the transform selected (0 none).
void highlight_transform(GraphicSession& s, int16_t transform);

// Row 11: the picked figure's keyword, or blanks.
void show_picked_keyword(GraphicSession& s, const char* keyword);

// The menu of the top mode, every row unlit, then the view status.
void menu_show(GraphicSession& s);
