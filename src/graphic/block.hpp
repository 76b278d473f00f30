#pragma once
#include "graphic/editor_state.hpp"
#include "graphic/pick.hpp"
#include "graphic/transforms.hpp"

#include <cstdint>

struct App;

// Block mode: the figures of the display range inside a rectangle, worked on
// together. Their lines carry the line mark while the block lasts.
struct BlockState {
    UnitPoint lower_left{}, upper_right{}; // the block rectangle
    int16_t copy_flag = 0;                 // 0: a click moves the block, 1: copies it
    SizeFactors size{};                    // of " S:Size "
    // The last line before the most recent copy and after it; 0 and 0: none.
    int16_t copy_before = 0, copy_after = 0;
    int16_t active = 0; // the block menu runs
    int16_t leave = 0;  // ends the block menu
};

// " J:Block": the two pending points as the block rectangle; selects what
// lies inside and runs the block menu. Nothing in pick mode.
void block_command(App& app);
// Ctrl-A: the same on the whole unit square (outside pick mode, no points).
void block_all(App& app);

// The rectangle's centre, on the grid.
UnitPoint block_centre(const BlockState& block, int16_t snap_mask);

// The size factors that scale the block about its centre so that its upper
// right corner lands on corner: below 0.1 one axis takes the other's, and an
// axis without extent (no defined factor) too; 1 when neither has one.
SizeFactors size_factors(UnitPoint centre, UnitPoint lower_left, UnitPoint corner);

// The block rectangle's corners transformed, in order again (a mirror swaps
// them), kept within 16 bits.
struct Corners {
    UnitPoint lower_left, upper_right;
};
Corners transformed_rectangle(const BlockState& block, const FigureTransform& t);

// The rectangle frame with corner marks and the X at its centre.
void block_frame(App& app, int16_t colour);
void draw_block_frame(App& app, UnitPoint lower_left, UnitPoint upper_right, int16_t colour);

// Every member drawn in colour, or in its normal colour when none is given.
enum class MemberColour { normal, given };
void block_redraw_members(App& app, MemberColour which, int16_t colour = 0);
// The end of a full redraw while the block menu runs: members and frame again.
void block_full_redraw(App& app);

// The operations of the block menu (block_operations.cpp, block_size.cpp).
void block_move(App& app);
void block_copy(App& app);
void block_size(App& app);
void block_undo(App& app);
void block_hide(App& app, HideOrDelete how);

// Menu actions of the block table.
void block_select_move(App& app);
void block_select_copy(App& app);
void block_transform_select(App& app, int16_t code);
template <int16_t Code>
void block_transform_action(App& app) {
    block_transform_select(app, Code);
}
void block_hide_action(App& app);
void block_delete_action(App& app);
