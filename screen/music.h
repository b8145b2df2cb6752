// The music macro language subset the speaker plays.
#pragma once

#include <cstdint>

namespace twofold {

struct MusicState {};

}  // namespace twofold
