// A BIOS-like keyboard buffer.
#pragma once

#include <cstdint>

namespace twofold {

struct KeyboardBuffer {};

}  // namespace twofold
