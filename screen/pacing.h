// When the machine presents the page and when it lets the host sleep.
#pragma once

#include <cstdint>

namespace twofold {

struct Pacing {};

}  // namespace twofold
