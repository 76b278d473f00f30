/*
 * Holds one constant table that ties each keyword to its code, operand form and character set, and
 * answers lookups into it from either direction. A name is found by binary search, an opcode or
 * control code by an index table derived from the rows, and a character set by a linear scan. All
 * four lookups return a pointer into the same static table, valid for the whole run and never
 * owned by the caller, or null when no row matches.
 */
#include "naplps/forms.hpp"

#include <algorithm>
#include <array>

namespace naplps {

namespace {

using A = Absolute;
using F = Form;

// In ascending order of the names, for the search.
constexpr KeywordForm forms[] = {
    {"APB", F::control, 0x08},
    {"APD", F::control, 0x0A},
    {"APF", F::control, 0x09},
    {"APH", F::control, 0x1E},
    {"APR", F::control, 0x0D},
    {"APS", F::position, 0x1C},
    {"APU", F::control, 0x0B},
    {"ARCF", F::points, 0x2D, GSet::pdi, A::none, true},
    {"ARCFA", F::points, 0x2D, GSet::pdi, A::arc},
    {"ARCL", F::points, 0x2C, GSet::pdi, A::none, true},
    {"ARCLA", F::points, 0x2C, GSet::pdi, A::arc},
    {"BEL", F::control, 0x07},
    {"BLINK", F::blink, 0x3F},
    {"BLINKSTART", F::control, 0x8E},
    {"BLINKSTOP", F::control, 0x9E},
    {"CAN", F::control, 0x18},
    {"CS", F::control, 0x0C},
    {"DEFDRCS", F::definition, 0x83},
    {"DEFMACRO", F::definition, 0x80},
    {"DEFPMACRO", F::definition, 0x81},
    {"DEFTEXTURE", F::definition, 0x84},
    {"DOMAIN", F::domain, 0x21},
    {"DRCS", F::characters, 0, GSet::drcs},
    {"END", F::control, 0x85},
    {"FIELD", F::points, 0x38, GSet::pdi, A::none, true},
    {"INCRLINE", F::incr_line, 0x3A},
    {"INCRPOINT", F::incr_point, 0x39},
    {"INCRPOLY", F::incr_line, 0x3B},
    {"LINEA", F::points, 0x28},
    {"LINER", F::points, 0x29, GSet::pdi, A::none, true},
    {"MACRO", F::characters, 0, GSet::macro},
    {"MEDIUM", F::control, 0x8B},
    {"MOSAIC", F::characters, 0, GSet::mosaic},
    {"NORMAL", F::control, 0x8C},
    {"NORMALVIDEO", F::control, 0x89},
    {"NSR", F::cursor, 0x1F},
    {"POINTA", F::points, 0x26},
    {"POINTR", F::points, 0x27, GSet::pdi, A::none, true},
    {"POLYF", F::points, 0x35, GSet::pdi, A::none, true},
    {"POLYFA", F::points, 0x35, GSet::pdi, A::poly},
    {"POLYL", F::points, 0x34, GSet::pdi, A::none, true},
    {"POLYLA", F::points, 0x34, GSet::pdi, A::poly},
    {"PSETA", F::points, 0x24},
    {"PSETR", F::points, 0x25, GSet::pdi, A::none, true},
    {"RECTF", F::points, 0x31, GSet::pdi, A::none, true},
    {"RECTFA", F::points, 0x31, GSet::pdi, A::rect},
    {"RECTL", F::points, 0x30, GSet::pdi, A::none, true},
    {"RECTLA", F::points, 0x30, GSet::pdi, A::rect},
    {"REPEAT", F::repeat, 0x86},
    {"REPTEOL", F::control, 0x87},
    {"RESET", F::reset, 0x20},
    {"REVERSEVIDEO", F::control, 0x88},
    {"SARCF", F::points, 0x2F, GSet::pdi, A::set_arc, true},
    {"SARCFA", F::points, 0x2F, GSet::pdi, A::set_arcs},
    {"SARCL", F::points, 0x2E, GSet::pdi, A::set_arc, true},
    {"SARCLA", F::points, 0x2E, GSet::pdi, A::set_arcs},
    {"SCROLLOFF", F::control, 0x98},
    {"SCROLLON", F::control, 0x97},
    {"SELECTCOLOR", F::select_colour, 0x3E},
    {"SETCOLOR", F::set_colour, 0x3C},
    {"SLINEA", F::points, 0x2A},
    {"SLINER", F::points, 0x2B, GSet::pdi, A::none, true},
    {"SMALL", F::control, 0x8A},
    {"SPOLYF", F::points, 0x37, GSet::pdi, A::none, true},
    {"SPOLYFA", F::points, 0x37, GSet::pdi, A::set_poly},
    {"SPOLYL", F::points, 0x36, GSet::pdi, A::none, true},
    {"SPOLYLA", F::points, 0x36, GSet::pdi, A::set_poly},
    {"SRECTF", F::points, 0x33, GSet::pdi, A::none, true},
    {"SRECTFA", F::points, 0x33, GSet::pdi, A::set_rect},
    {"SRECTL", F::points, 0x32, GSet::pdi, A::none, true},
    {"SRECTLA", F::points, 0x32, GSet::pdi, A::set_rect},
    {"SUPPLEMENT", F::characters, 0, GSet::supplementary},
    {"TEXT", F::text, 0x22},
    {"TEXTURE", F::texture, 0x23},
    {"TYPE", F::type, 0, GSet::primary},
    {"UNDERLINESTART", F::control, 0x99},
    {"UNDERLINESTOP", F::control, 0x9A},
    {"WAIT", F::wait, 0x3D},
    {"WHEIGHT", F::control, 0x8D},
    {"WSIZE", F::control, 0x8F},
};

// Checks the number of rows only, not their order: a new row must also go in its sorted place, or
// keyword_form can miss names.
static_assert(std::size(forms) == 80); // the 79 keywords and WAIT

// The keyword of each opcode the language has: the relative forms where
// there are two.
constexpr auto by_opcode = [] {
    // Indexed by the whole opcode, so slots 0x00 to 0x1F stay null.
    std::array<const KeywordForm*, 0x40> table{};
    for (const KeywordForm& f : forms) {
        // Controls lie below 0x20 or from 0x80 up, and the character rows and TYPE have code 0, so
        // the range test drops them and keeps the index below in bounds.
        bool pdi =
            f.code >= 0x20 && f.code < 0x40 && f.form != Form::characters && f.form != Form::type;
        // A relative row replaces one already stored, while another row only fills an empty slot.
        // For 0x2D, ARCF is stored and ARCFA then leaves it alone; LINEA, the sole row for 0x28,
        // is stored though not relative.
        if (pdi && (!table[f.code] || f.relative)) table[f.code] = &f;
    }
    return table;
}();

} // namespace

// The match is exact and case-sensitive.
const KeywordForm* keyword_form(std::string_view name) {
    auto it = std::lower_bound(std::begin(forms), std::end(forms), name,
                               [](const KeywordForm& f, std::string_view n) { return f.name < n; });
    // The search yields the first name not less than the one asked for, so equality must still be
    // tested: "ARC" lands on ARCF and gives null. The end test comes first because a name past
    // WSIZE has no row to read.
    return it != std::end(forms) && it->name == name ? &*it : nullptr;
}

// The upper bound guards the 0x40-entry table, as a uint8_t can reach 0xFF.
const KeywordForm* opcode_form(uint8_t opcode) {
    return opcode >= 0x20 && opcode < 0x40 ? by_opcode[opcode] : nullptr;
}

// The index is built on the first call and reused afterwards.
const KeywordForm* control_form(uint8_t code) {
    static const auto by_code = [] {
        std::array<const KeywordForm*, 256> table{};
        for (const KeywordForm& f : forms) {
            // Without this filter the rows with code 0 would claim slot 0, and PDI opcodes would
            // pass for controls: 0x21 gives null here but DOMAIN from opcode_form.
            bool control = f.form == Form::control || f.form == Form::cursor ||
                           f.form == Form::position || f.form == Form::repeat ||
                           f.form == Form::definition;
            if (control) table[f.code] = &f;
        }
        return table;
    }();
    // With 256 entries, any uint8_t is a valid index.
    return by_code[code];
}

// Testing the form as well as the set matters, since PDI and control rows carry GSet::pdi by
// default and TYPE carries GSet::primary; both sets give null here.
const KeywordForm* characters_form(GSet set) {
    for (const KeywordForm& f : forms)
        if (f.form == Form::characters && f.set == set) return &f;
    return nullptr;
}

} // namespace naplps
