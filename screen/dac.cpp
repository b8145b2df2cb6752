/*
 * Each write to the registers here also raises the version, even when the colours stay the same.
 */
#include "screen/dac.h"

namespace twofold {

void ResetDac(Dac& dac) {
  dac.registers = kDefaultDacRegisters;
  ++dac.version;
}

void SetDacColour(Dac& dac, int registerIndex, int red, int green, int blue) {
  if (registerIndex < 0 || registerIndex >= kAttributeCount) return;
  // Masking wraps rather than clamps: 64 becomes 0 and -1 becomes 63.
  const auto level = [](int value) { return static_cast<uint8_t>(value & 0x3F); };
  dac.registers[static_cast<size_t>(registerIndex)] = {level(red), level(green), level(blue)};
  ++dac.version;
}

}  // namespace twofold
