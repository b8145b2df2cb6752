// The mouse driver: visibility counter, mickey-to-pixel ratio, position and buttons.
#pragma once

#include <cstdint>

namespace twofold {

struct MouseDriver {};

}  // namespace twofold
