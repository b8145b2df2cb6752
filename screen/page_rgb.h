// The page as the eye sees it: 640 x 480 RGB triples, row by row, each attribute shown
// through its DAC register with the levels widened to 8 bits as every host widens them.
#pragma once

#include <cstdint>
#include <vector>

#include "screen/dac.h"
#include "screen/page.h"

namespace twofold {

std::vector<uint8_t> PageToRgb(const Page& page, const Dac& dac);

}  // namespace twofold
