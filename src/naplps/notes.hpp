#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Coding notes: the comments "* [...]" that keep what the picture language
// has no word for but a byte-exact stream needs (shifts, designations, NUL,
// the controls that draw nothing, short operands, the 7-bit coding).
namespace naplps {

struct NoteItem {
    enum class Kind : uint8_t {
        code,       // a control or DELETE: code is its byte (C1 as 8-bit)
        escape,     // ESC and the bytes of bytes (a locking shift, a designation, ...)
        deft_macro, // DEFT MACRO and the code of bytes[0]
        bytes,      // the operand data of the command on the line: count bytes
        seven_bit,  // the stream is coded in 7 bits
    };
    Kind kind = Kind::code;
    uint8_t code = 0;
    std::vector<uint8_t> bytes{};
    int count = 0;
};

// The items of a comment's text (after the "*"), when the whole of it is a
// coding note; none for any other comment.
std::optional<std::vector<NoteItem>> parse_note(std::string_view comment);

// The text of an item as a note writes it.
void append_note_item(std::string& out, const NoteItem& item);

// The name a note gives a control or DELETE byte; empty for those it has
// no name for.
std::string_view code_name(uint8_t code);

} // namespace naplps
