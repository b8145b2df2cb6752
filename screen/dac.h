// The 16 DAC registers the page's attributes are shown through.
#pragma once

#include <array>
#include <cstdint>

#include "host/host.h"

namespace twofold {

// What the graphics mode loads: the sixteen classic colours.
inline constexpr std::array<Rgb6, kAttributeCount> kDefaultDacRegisters = {{
    {0, 0, 0},
    {0, 0, 42},
    {0, 42, 0},
    {0, 42, 42},
    {42, 0, 0},
    {42, 0, 42},
    {42, 21, 0},
    {42, 42, 42},
    {21, 21, 21},
    {21, 21, 63},
    {21, 63, 21},
    {21, 63, 63},
    {63, 21, 21},
    {63, 21, 63},
    {63, 63, 21},
    {63, 63, 63},
}};

// 6-bit red, green and blue levels as the program holds them for a register; a settings
// file may give values outside 0-63, which are kept as they are (the register takes
// their low six bits).
struct RgbTriple {
  int red = 0;
  int green = 0;
  int blue = 0;
  friend bool operator==(const RgbTriple&, const RgbTriple&) = default;
};

struct Dac {
  std::array<Rgb6, kAttributeCount> registers = kDefaultDacRegisters;
  uint64_t version = 0;  // bumped by every change
};

void ResetDac(Dac& dac);
// Each level keeps its low 6 bits, as the DAC's data port does. Registers beyond the
// sixteen the page shows change nothing visible and are ignored.
void SetDacColour(Dac& dac, int registerIndex, int red, int green, int blue);

}  // namespace twofold
