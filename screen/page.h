// The 640 x 480 page of attributes and the pixel operations on it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "host/host.h"

namespace twofold {

enum class SpriteAction : uint8_t { Copy, And, Or, NotCopy, Xor };

struct Page {
  std::array<uint8_t, kPageWidth * kPageHeight> pixels{};
  uint64_t version = 0;  // bumped by every change, so a host presents only new pages
};

}  // namespace twofold
