/*
 * Turns a seed's clock reading into the deal's name through the first hundredth showing it.
 */
#include "engine/game_observer.h"

namespace twofold {

std::string FreshSeedDealName(const ClockReading& seed) {
  return HundredthsText(FirstHundredthShowing(seed));
}

}  // namespace twofold
