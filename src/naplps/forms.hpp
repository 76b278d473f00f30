#pragma once
#include "naplps/sets.hpp"

#include <cstdint>
#include <string_view>

// Each keyword of the picture language with the NAPLPS code it stands for
// and the form its operands take in the script; and WAIT, which graphic
// mode writes though playback does not know it.
namespace naplps {

enum class Form : uint8_t {
    points,        // a PDI with any number of points
    reset,         // RESET's fields, byte 1 (3) and byte 2 (6)
    domain,        // DOMAIN's fields and pel size
    text,          // TEXT's fields (3 and 3) and character field size
    texture,       // TEXTURE's fields and mask size
    set_colour,    // green, red, blue triples
    select_colour, // up to two colour-map addresses
    blink,         // colour, on, off, delay groups
    incr_point,    // packing count, then the string bytes in octal pairs
    incr_line,     // step size, then the string bytes as three base-4 digits each
    wait,          // WAIT's intervals in tenths of a second
    control,       // a C0 or C1 control without operands
    cursor,        // NSR and its optional row and column
    position,      // APS row, column
    repeat,        // REPEAT count
    definition,    // DEF MACRO, DEFP MACRO, DEF DRCS, DEF TEXTURE and the code defined
    characters,    // MOSAIC, SUPPLEMENT, DRCS, MACRO and their codes
    type,          // TYPE "text
};

// How the language's points become those of the opcode.
enum class Absolute : uint8_t {
    none,     // the opcode takes them as they are
    set_arc,  // SARC: the points at 3, 6, ... are absolute in the language
    arc,      // ARCLA, ARCFA: absolute, the first from the current point
    set_arcs, // SARCLA, SARCFA: all absolute
    rect,     // RECTLA, RECTFA: corners from the current point
    set_rect, // SRECTLA, SRECTFA: set point and corner pairs
    poly,     // POLYLA, POLYFA: vertices from the current point
    set_poly, // SPOLYLA, SPOLYFA: set point and vertices
};

struct KeywordForm {
    std::string_view name;
    Form form;
    uint8_t code = 0;     // opcode, control (C0, or C1 as its 8-bit byte)
    GSet set = GSet::pdi; // the characters forms: their set
    Absolute absolute = Absolute::none;
    bool relative = false; // the language adds the current point to its points
};

// The form of a keyword (upper case), or none.
const KeywordForm* keyword_form(std::string_view name);

// The keyword the language writes for an opcode, for a control and for the
// characters of a set; none when it has none.
const KeywordForm* opcode_form(uint8_t opcode);
const KeywordForm* control_form(uint8_t code);
const KeywordForm* characters_form(GSet set);

} // namespace naplps
