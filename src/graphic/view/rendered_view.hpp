#pragma once
#include <cstdint>

struct GraphicSession;
struct LineRange;

// The drawing area as the picture is rendered, beside its skeleton: Tab
// switches between them. Every mark of graphic mode is drawn over either;
// over the rendered picture the back colour uncovers the picture.

bool rendered_view_on(const GraphicSession& s);

// Tab: the other view, drawn at once; the panel says which.
void switch_picture_view(GraphicSession& s);

// Row 4 of the panel: "Render" while the rendered view is on (nothing, as
// ever, in the skeleton view).
void show_view_kind(GraphicSession& s);

// The display range rendered into the redraw region: the rendered view's
// part of a redraw.
void draw_rendered_range(GraphicSession& s, const LineRange& range);

// After each event: a script changed since the picture was rendered is drawn
// again, with all that the modes draw over it.
void keep_rendered_view_current(GraphicSession& s);

// Palette entries 10-15 as the rendered picture wants them (a dialog may
// have loaded others).
void rendered_palette(GraphicSession& s);

// Around the marks drawn over the picture (ProvisionalDrawing): what the back
// colour paints in between shows the rendered picture again.
void begin_marks(GraphicSession& s);
void end_marks(GraphicSession& s);
