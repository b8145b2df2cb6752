// The 16 DAC registers the page's attributes are shown through.
#pragma once

#include <array>
#include <cstdint>

#include "host/host.h"

namespace twofold {

struct Dac {
  std::array<Rgb6, kAttributeCount> registers{};
  uint64_t version = 0;
};

}  // namespace twofold
