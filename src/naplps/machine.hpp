#pragma once
#include "naplps/sets.hpp"

#include <array>
#include <cstdint>

// The code extension of a NAPLPS stream, one byte at a time: escape
// sequences, shifts, the controls that take argument bytes, and the macro
// and DRCS definitions. Each byte fed gives the steps it completes; a
// machine is a small value, so the encoder copies one to try a coding.
namespace naplps {

enum class Step : uint8_t {
    opcode,      // a PDI opcode 0x20-0x3F
    data,        // numeric data 0-63 of the PDI set
    ignored,     // NUL, a transmission or device control: no effect, a PDI goes on
    character,   // a character of a G set (a two-byte one with its second byte)
    control,     // a C0 or C1 control, with its argument bytes
    shift,       // SI, SO, SS2, SS3 or a locking shift (ESC 6/14 ...)
    designation, // ESC I F (or ESC $ ...) giving a G slot a set
    null,        // what the standard executes as nothing: DELETE, an unknown or
                 // cut escape sequence, a control in error
};

// What one step found, with the bytes [start, end) it took.
struct StepInfo {
    Step step = Step::null;
    uint8_t code = 0;              // opcode, data, character, control (C0 0x00-0x1F, C1 0x80-0x9F),
                                   // shift (SI, SO, SS2, SS3, or the final byte of ESC Fs)
    uint8_t code2 = 0;             // second byte of a two-byte character
    GSet set = GSet::other;        // character, designation
    uint8_t slot = 0;              // character: the slot it came from; designation: the slot given
    std::array<uint8_t, 2> args{}; // control: argument bytes as received
    uint8_t arg_count = 0;
    bool escape_coded = false; // a C1 control coded as ESC Fe
    uint32_t start = 0, end = 0;
};

// What a definition does with the codes it holds.
enum class Definition : uint8_t { none, macro, pmacro, tmacro, drcs, texture };

class Machine {
  public:
    // Feeds one byte at offset at; steps() then holds what it completed.
    void feed(uint8_t byte, uint32_t at);
    // The end of the stream: what is still waiting completes.
    void finish(uint32_t at);

    const StepInfo* begin() const { return out_.data(); }
    const StepInfo* end() const { return out_.data() + count_; }

    const Sets& sets() const { return sets_; }
    Definition definition() const { return definition_; }
    // Whether a PDI is open and takes numeric data.
    bool pdi_open() const { return open_opcode_ != 0; }
    // Whether bytes are still waiting: an escape sequence, the argument of a
    // control, the second byte of a character.
    bool waiting() const { return pending_ != Pending::none; }

  private:
    enum class Pending : uint8_t {
        none,
        escape,
        argument, // of DEF MACRO, DEFP MACRO, DEFT MACRO, DEF DRCS, DEF TEXTURE, REPEAT
        aps_row,
        aps_column,
        nsr_row, // the two bytes after NSR may place the cursor
        nsr_column,
        second_byte,
    };

    void step(uint8_t b, uint32_t at);
    void normal(uint8_t b, uint32_t at);
    void c0(uint8_t b, uint32_t at);
    void c1(uint8_t code, uint32_t start, uint32_t end, bool escaped);
    void graphic(uint8_t b, uint32_t at);
    void pdi_byte(uint8_t code, uint32_t at, uint8_t slot);
    void escape_byte(uint8_t b, uint32_t at);
    void escape_done(uint32_t end);
    void locking_shift(uint8_t final, uint32_t end);
    void designate(uint8_t slot, uint8_t final, bool wide, bool two_byte, uint32_t end);
    void argument(uint8_t b, uint32_t at);
    void aps_byte(uint8_t b, uint32_t at);
    void nsr_byte(uint8_t b, uint32_t at);
    void second_byte(uint8_t b, uint32_t at);
    void end_definition();
    void begin_definition(Definition d);
    void reset_sets();
    StepInfo& emit(Step s, uint32_t start, uint32_t end);

    Sets sets_;
    Sets saved_; // the sets a stored macro definition gives back
    Definition definition_ = Definition::none;
    Pending pending_ = Pending::none;
    uint8_t single_shift_ = 0; // 2 or 3: the slot of the next character
    uint8_t open_opcode_ = 0;  // the PDI taking data, or 0
    uint8_t data_seen_ = 0;    // data bytes of it so far (up to 2)
    // The sequence or control waiting for its bytes.
    uint8_t held_code_ = 0;
    std::array<uint8_t, 4> held_{};
    uint8_t held_count_ = 0;
    uint8_t held_slot_ = 0;
    bool held_escaped_ = false;
    uint32_t held_start_ = 0;

    std::array<StepInfo, 6> out_{};
    uint8_t count_ = 0;
};

// Bytes of the C0 set that leave a PDI going.
bool is_ignored_c0(uint8_t b);

} // namespace naplps
