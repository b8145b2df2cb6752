// The 53 pictures, each loaded once at start-up into a zero-filled buffer of fixed
// capacity.
#pragma once

#include <cstdint>

namespace twofold {

struct SpriteSet {};

}  // namespace twofold
