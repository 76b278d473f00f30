#pragma once
#include "graphic/editor_state.hpp"
#include "graphic/transforms.hpp"
#include "status.hpp"

#include <cstdint>

struct App;

// Where the pick marker was drawn, so that it can be erased there.
struct PickMarker {
    bool shown = false;
    int16_t x = 0, y = 0; // screen pixels
};

// Forgets the loaded points without erasing them; a drag of one of them ends.
void drop_points(App& app);

// Whether a figure is picked: pick mode with its points loaded.
bool figure_picked(const App& app);

// The colour a figure of the last hit is drawn in where it stands: before
// the current line, or after it.
enum class Standing { before, after };
int16_t figure_normal_colour(const App& app, Standing standing);

// " S:Pick " and the space bar without points: into or out of pick mode; a
// picked figure left behind becomes pending points of its tool.
void pick_toggle(App& app);
// " S:Pick ": point-edit mode instead while points are pending outside pick mode.
void pick_key(App& app);
// The space bar in pick mode, or outside it without points: a picked figure
// becomes pending points in point-edit mode; else pick mode flips.
void pick_space(App& app);

// Searches for the figure with a vertex at the cursor (wrapping once round the
// display range) or for the next figure, and picks it.
enum class PickSearch { at_cursor, next_figure };
void pick_at(App& app, PickSearch search);

// A left click or Return in the drawing area in pick mode.
void pick_click(App& app);
// BS and right click in pick mode.
void pick_release(App& app);

// " L:Move " (1) and " K:Copy " (2): the operation of the next click.
void pick_op_select(App& app, int16_t op);
// " A:Hrev " to " F:1/2  ": with an operation, the transform it applies; else
// applied at once in place.
void transform_select(App& app, int16_t code);

// Rewrites the picked figure transformed about reference and moved by
// (dx, dy): in place of its lines (move), after them (copy, the source
// stays), or after the current line without touching the source (block copy).
// Marks on the rewritten lines follow them. Nothing changes, with the bell,
// when a point would leave the unit square or the lines do not fit.
enum class Rewrite { move, copy, block_copy };
Status refigure(App& app, int16_t dx, int16_t dy, UnitPoint reference, int16_t code, Rewrite how,
                SizeFactors size = {});

// " N:Hide " and Del in pick mode: the picked figure's lines hidden or deleted.
enum class HideOrDelete { hide, del };
void pick_hide(App& app, HideOrDelete how);

// Erases the marker where it was and draws it at the picked figure's current
// point while an operation is selected. After the drawing area was cleared
// there is nothing to erase.
enum class MarkerBefore { shown, cleared };
void pick_marker(App& app, MarkerBefore before = MarkerBefore::shown);

// Menu actions of the pick table.
template <int16_t Op>
void pick_op_action(App& app) {
    pick_op_select(app, Op);
}
template <int16_t Code>
void transform_action(App& app) {
    transform_select(app, Code);
}
inline void pick_hide_action(App& app) {
    pick_hide(app, HideOrDelete::hide);
}

// Deletes a figure's lines; the range marks on them move to the lines that
// stay next to it, so the display range keeps its place.
void delete_figure_lines(App& app, int16_t first, int16_t last);

// Rows 2-7 of the pick and block menus show the selected transform.
void highlight_transform(App& app);

// Leaving graphic mode in pick mode: the picked figure is dropped.
void pick_drop_on_exit(App& app);
