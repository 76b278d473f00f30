#pragma once
#include "core/geometry.hpp"
#include "graphic/model/transforms.hpp"
#include "graphic/modes/history_keys.hpp"
#include "graphic/modes/pick_mode.hpp"

#include <cstdint>
#include <optional>

struct GraphicSession;

// Block mode: the figures of the display range inside a rectangle, worked on
// together. Their lines carry the line mark while the block lasts.
struct BlockState {
    UnitPoint lower_left{}, upper_right{}; // the block rectangle
    bool copy = false;                     // a click copies the block (else moves it)
    SizeFactors size{};                    // of " S:Size "
    // The last line before the most recent copy and after it; 0 and 0: none.
    int16_t copy_before = 0, copy_after = 0;
    bool leave = false; // the block menu ends after this event
    // Ctrl-U or Ctrl-Y ended the block: the step undone or redone after it.
    std::optional<HistoryKey> replay_after = std::nullopt;
};

// " J:Block": the two pending points as the block rectangle; selects what
// lies inside and runs the block menu. Nothing in pick mode.
void block_command(GraphicSession& s);
// Ctrl-A: the same on the whole unit square (outside pick mode, no points).
void block_all(GraphicSession& s);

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

// The block's centre on the grid, and its frame.
UnitPoint block_centre(const GraphicSession& s, const BlockState& block);
void block_frame(GraphicSession& s, const BlockState& block, int16_t colour);

// Every member drawn in colour, or in its normal colour when none is given.
enum class MemberColour { normal, given };
void block_redraw_members(GraphicSession& s, MemberColour which, int16_t colour = 0);

// The operations of the block menu (block_operations.cpp, block_size_mode.cpp).
void block_move(GraphicSession& s, BlockState& block);
void block_copy(GraphicSession& s, BlockState& block);
void block_size(GraphicSession& s, BlockState& block);
void block_undo(GraphicSession& s, BlockState& block);
void block_hide(GraphicSession& s, BlockState& block, HideOrDelete how);

// " L:Move " and " K:Copy " of the block menu.
void block_select(GraphicSession& s, BlockState& block, bool copy);
