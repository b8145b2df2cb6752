/*
 * Converts a page to packed colour bytes by widening the DAC registers once into a table, then
 * looking up each pixel there.
 */
#include "screen/page_rgb.h"

#include <array>

namespace twofold {

std::vector<uint8_t> PageToRgb(const Page& page, const Dac& dac) {
  std::array<std::array<uint8_t, 3>, kAttributeCount> colours{};
  for (size_t i = 0; i < colours.size(); ++i) {
    const Rgb6& level = dac.registers[i];
    colours[i] = {Level6To8(level.red), Level6To8(level.green), Level6To8(level.blue)};
  }
  std::vector<uint8_t> rgb(page.pixels.size() * 3);
  uint8_t* out = rgb.data();
  for (const uint8_t attribute : page.pixels) {
    // The mask keeps the index within 0-15 whatever the byte holds.
    const auto& colour = colours[attribute & 0x0F];
    out[0] = colour[0];
    out[1] = colour[1];
    out[2] = colour[2];
    out += 3;
  }
  return rgb;
}

}  // namespace twofold
