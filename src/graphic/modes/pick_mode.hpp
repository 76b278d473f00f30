#pragma once
#include "core/geometry.hpp"
#include "core/status.hpp"
#include "graphic/model/transforms.hpp"
#include "graphic/view/frames.hpp"

#include <cstdint>

struct GraphicSession;

// Pick mode: a figure of the script picked on the screen, then moved,
// copied, mirrored, turned, doubled, halved, hidden or deleted.

// Whether a figure is picked: pick mode with its points loaded.
bool figure_picked(const GraphicSession& s);

// The colour a figure of the last hit is drawn in where it stands: before
// the current line, or after it (over the rendered picture: the back
// colour, which uncovers it).
enum class Standing { before, after };
int16_t figure_normal_colour(const GraphicSession& s, Standing standing);

// " S:Pick " and the space bar without points: into or out of pick mode; a
// picked figure left behind becomes pending points of its tool.
void pick_toggle(GraphicSession& s);
// " S:Pick ": point-edit mode instead while points are pending outside pick mode.
void pick_key(GraphicSession& s);
// The space bar in pick mode, or outside it without points: a picked figure
// becomes pending points in point-edit mode; else pick mode flips.
void pick_space(GraphicSession& s);

// Searches for the figure with a vertex at the cursor (wrapping once round the
// display range) or for the next figure, and picks it.
enum class PickSearch { at_cursor, next_figure };
void pick_at(GraphicSession& s, PickSearch search);

// A left click or Return in the drawing area in pick mode.
void pick_click(GraphicSession& s);
// BS and right click in pick mode.
void pick_release(GraphicSession& s);

// " L:Move " and " K:Copy ": the operation of the next click.
enum class PickOp : int16_t { none = 0, move = 1, copy = 2 };
void pick_op_select(GraphicSession& s, PickOp op);
// " A:Hrev " to " F:1/2  ": with an operation, the transform it applies; else
// applied at once in place.
void transform_select(GraphicSession& s, int16_t code);

// Rewrites the picked figure transformed about reference and moved by
// (dx, dy): in place of its lines (move), after them (copy, the source
// stays), or after the current line without touching the source (block copy).
// Marks on the rewritten lines follow them. Nothing changes, with the bell,
// when a point would leave the unit square or the lines do not fit. A block
// move is a move whose caller found already that the figure owns its lines.
enum class Rewrite { move, block_move, copy, block_copy };
Status refigure(GraphicSession& s, int16_t dx, int16_t dy, UnitPoint reference, int16_t code,
                Rewrite how, SizeFactors size = {});

// " N:Hide " and Del in pick mode: the picked figure's lines hidden or deleted.
enum class HideOrDelete { hide, del };
void pick_hide(GraphicSession& s, HideOrDelete how);

// The pick marker where the picked figure's current point is while an
// operation is selected (erased where it was before).
void show_pick_marker(GraphicSession& s, MarkerBefore before = MarkerBefore::shown);

// Leaving graphic mode in pick mode: the picked figure is dropped.
void pick_drop_on_exit(GraphicSession& s);
