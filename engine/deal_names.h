// The names a new deal is told to the game's listener by (engine/game_observer.h).
#pragma once

#include <cstdint>
#include <string>

#include "screen/dos_clock.h"

namespace twofold {

// The name of the deal a fresh seed from this reading shuffles first.
std::string FreshSeedDealName(const ClockReading& seed);
// The name of the deal shuffled from this state of the random generator.
std::string SeedStateDealName(uint32_t state);

}  // namespace twofold
