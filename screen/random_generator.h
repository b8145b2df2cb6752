// The 24-bit random generator.
#pragma once

#include <cstdint>

namespace twofold {

struct RandomGenerator {};

}  // namespace twofold
