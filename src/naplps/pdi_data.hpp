#pragma once
#include "naplps/encoder.hpp"
#include "naplps/pen.hpp"
#include "naplps/script.hpp"
#include "naplps/sets.hpp"

#include <optional>
#include <string>
#include <vector>

// The operand data of the PDI keywords, from the numbers written after
// them, in the domain in force.
namespace naplps {

// Appends the 6-bit data of the command to data and moves the pen as the
// language moves its current point; a refusal when a value cannot be coded.
std::optional<Refusal> pdi_data(const Command& c, const Domain& domain, Pen& pen,
                                std::vector<uint8_t>& data, std::vector<std::string>& warnings);

// A unit coordinate as a fraction of 2^-bits: none when it is finer or
// outside [-1, 1).
std::optional<int32_t> coordinate_fraction(int32_t units, int bits);

} // namespace naplps
