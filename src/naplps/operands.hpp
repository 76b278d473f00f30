#pragma once
#include "naplps/sets.hpp"

#include <cstdint>
#include <span>
#include <vector>

// The operands of a PDI: which kinds each opcode takes, in what order, and
// how each kind is coded in 6-bit data bytes.
namespace naplps {

enum class OperandType : uint8_t {
    fixed,    // one byte of fields
    single,   // an unsigned single-value operand (DOMAIN's single-value length)
    point,    // a multi-value coordinate operand, two's complement fractions
    colour,   // a multi-value colour: green, red and blue fractions
    string,   // one byte of a string operand
    reserved, // a byte the standard reserves after the last operand
};

struct Operand {
    OperandType type = OperandType::fixed;
    uint8_t bytes = 1; // data bytes it took; fewer than full: the rest read as zero
    uint8_t full = 1;  // data bytes of a whole operand of its kind
    // fixed, string, reserved, single: v[0]. point: x, y, z in units of
    // 2^-coordinate_bits. colour: green, red, blue in units of 2^-colour_bits.
    int32_t v[3] = {0, 0, 0};
};

// The bytes a whole operand of the type takes in the domain.
uint8_t operand_size(OperandType type, const Domain& domain);

// The operands of the data of opcode; DOMAIN's own size operand is read at
// the length its first byte sets.
std::vector<Operand> operands_of(uint8_t opcode, const Domain& domain,
                                 std::span<const uint8_t> data);

// The data bytes of an operand (all of its full size), 6 bits each.
void encode_operand(const Operand& operand, const Domain& domain, std::vector<uint8_t>& out);

// The domain in force for the operands after the first byte of opcode.
Domain operand_domain(uint8_t opcode, const Domain& domain, std::span<const uint8_t> data);

} // namespace naplps
