#pragma once
#include <cstdint>

namespace naplps {

// The C0 controls and PDI opcodes that both directions of the coding name.
constexpr uint8_t esc = 0x1B, so = 0x0E, si = 0x0F, ss2 = 0x19, ss3 = 0x1D, nsr = 0x1F;
constexpr uint8_t op_reset = 0x20;

} // namespace naplps
