#pragma once
#include "naplps/decoder.hpp"
#include "naplps/operands.hpp"
#include "naplps/script.hpp"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// NAPLPS (ANSI X3.110-1983) streams and the picture script: import writes
// the script lines of a stream, export the stream of script lines, so that
// export(import(stream)) is the stream again, byte for byte.
//
// Script forms beyond the keywords' own operands (all ignored by playback):
//   RAW 1B 25 41       bytes kept as they are, where no keyword says them
//   * [SI]             a coding note: shifts, designations (ESC 2/8 4/2),
//                      NUL, SDC, the controls that draw nothing
//   ... * [1 byte]     the command's operand data is that long (a short operand)
//   * [7-bit]          the stream is coded in 7 bits (SO/SI, ESC Fe)
// A script without them exports in the canonical coding: 8 bits, PDIs in
// columns 10-15, C1 controls as single bytes, operands at DOMAIN's lengths.
//
// To draw a stream, decode it (decoder.hpp): decode(bytes), or a Decoder for
// one instruction at a time, gives each instruction with the bytes it took,
// and operands_of(in.code, in.domain, in.data) (operands.hpp) a PDI's
// operands as numbers. A script, RAW lines and notes included, is a stream
// again through export_script.
namespace naplps {

using LineSink = std::function<void(std::string_view line)>;

// Writes the script lines of a stream (without "\n") to sink; warnings
// (where: a byte offset) go to warnings.
void import_stream(std::span<const uint8_t> bytes, const LineSink& sink,
                   std::vector<Message>& warnings);

struct ImportResult {
    std::vector<std::string> lines;
    std::vector<Message> warnings;
};
ImportResult import_stream(std::span<const uint8_t> bytes);

struct ExportResult {
    std::vector<uint8_t> bytes;            // empty when there are errors
    std::vector<Message> warnings, errors; // where: a line number, 1 for the first line given
};
// Calls its argument with each line of the script in turn, as many times as
// export asks (a script whose DOMAIN lines must be widened is read again).
using LineReader = std::function<void(const std::function<void(std::string_view)>&)>;
ExportResult export_script(const LineReader& lines);
ExportResult export_script(std::span<const std::string_view> lines);

// The bytes a RAW line or a coding note line stands for, in the coding of
// its stream; empty for any other line. For a renderer meeting such a line.
std::vector<uint8_t> line_bytes(std::string_view line, bool seven_bit);

// The instructions the RAW lines of a script stand for, each with the line
// it came from (1 for the first line given): its bytes decoded in the state
// the stream is in there, as export codes the script.
struct RawInstruction {
    int line = 0;
    Instruction in;
};
std::vector<RawInstruction> raw_instructions(const LineReader& lines);

// Script lines that draw an instruction as near as the language can say it
// (points to the script's grid); none for what draws nothing. For drawing a
// RAW line's instructions.
std::vector<std::string> drawing_lines(const Instruction& in);

// Whether the bytes are a NAPLPS stream rather than a picture script.
bool is_naplps(std::span<const uint8_t> bytes);

} // namespace naplps
