#pragma once
#include "naplps/forms.hpp"
#include "naplps/script.hpp"
#include "picture/figure.hpp"
#include "picture/picture_state.hpp"

#include <span>

// The current point as the picture language moves it through a script, so
// that its absolute forms, which NAPLPS lacks, can be coded as the
// displacements of the relative opcodes.
namespace naplps {

struct Pen {
    PictureState state; // the current point and the text attributes TYPE moves by
    UnitPoint at() const { return {state.current_x, state.current_y}; }
};

// Moves the pen as a command of a points form with the points written moves
// the language's current point.
void move_pen(Pen& pen, const KeywordForm& form, std::span<const UnitPoint> points);

// Takes the text attributes a command sets (TEXT, the size controls, RESET,
// NSR) into the pen, as the language reads them.
void move_pen_attributes(Pen& pen, const Command& c);

// Moves the pen past text.
void move_pen_by_text(Pen& pen, const char* text);

// The language's points as the opcode takes them, from the pen's point; a
// displacement may leave the 16-bit range, so the values are wider.
struct WidePoint {
    int32_t x = 0, y = 0;
};
std::vector<WidePoint> opcode_points(const KeywordForm& form, std::span<const UnitPoint> points,
                                     UnitPoint from);

// The points the language reads from what the opcode takes (the inverse for
// the one form whose reading differs: SARC's points at 3, 6, ... are
// absolute in the language).
std::vector<UnitPoint> language_points(const KeywordForm& form, std::span<const UnitPoint> given);

} // namespace naplps
