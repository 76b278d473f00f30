#pragma once
#include "naplps/machine.hpp"
#include "naplps/sets.hpp"

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

// A NAPLPS stream as instructions: each PDI with its operand data, each
// control, character, shift and designation with the bytes it took.
namespace naplps {

enum class Kind : uint8_t {
    pdi,         // opcode with its numeric data
    control,     // a C0 or C1 control with its arguments
    character,   // a character of a G set
    shift,       // SI, SO, SS2, SS3, a locking shift
    designation, // ESC I F
    ignored,     // a byte with no effect: NUL, a transmission or device control
    null,        // what the standard executes as nothing (DELETE, an unknown or cut
                 // escape sequence, a control in error)
    data,        // numeric data with no opcode before it
};

struct Instruction {
    Kind kind = Kind::null;
    uint32_t offset = 0, length = 0; // the bytes it took, those it holds inside included
    uint8_t code = 0;       // opcode 0x20-0x3F, control (C0 0x00-0x1F, C1 0x80-0x9F), character,
                            // shift (SI, SO, SS2, SS3 or the final byte of ESC Fs), data value
    uint8_t code2 = 0;      // second byte of a two-byte character
    GSet set = GSet::other; // character: its set; designation: the set given
    uint8_t slot = 0;       // character: the G slot it came from; designation: the slot given
    std::array<uint8_t, 2> args{}; // control: argument bytes as received
    uint8_t arg_count = 0;
    bool escape_coded = false;   // C1 control coded as ESC Fe
    bool interrupted = false;    // pdi: ignored bytes among its data
    Domain domain;               // pdi: the operand lengths in force at its opcode
    std::vector<uint8_t> data{}; // pdi: its numeric data, 6 bits a byte
};

// Reads instructions from a stream, one at a time, in stream order.
class Decoder {
  public:
    explicit Decoder(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    // The next instruction; false at the end of the stream.
    bool next(Instruction& out);

  private:
    void take(const StepInfo& s);
    void close_pdi();
    void push(const StepInfo& s, Kind kind);

    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    bool finished_ = false;
    Machine machine_;
    Instruction pdi_;
    bool pdi_open_ = false;
    std::vector<StepInfo> held_ignored_; // after the open PDI's data so far
    std::deque<Instruction> ready_;
};

// Every instruction of a stream.
std::vector<Instruction> decode(std::span<const uint8_t> bytes);

} // namespace naplps
