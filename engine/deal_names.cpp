/*
 * Gives a deal its name, from a clock reading or a generator state.
 */
#include "engine/deal_names.h"

namespace twofold {

std::string FreshSeedDealName(const ClockReading& seed) {
  return HundredthsText(FirstHundredthShowing(seed));
}

std::string SeedStateDealName(uint32_t state) {
  return std::to_string(state);
}

}  // namespace twofold
