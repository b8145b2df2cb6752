/*
 * Allows the open-ended wait only when all four conditions hold; exactly one refresh after the
 * last present suffices.
 */
#include "host/policy/idle_wait.h"

namespace twofold {

bool MayWaitForEventAlone(const IdleWaitInputs& inputs) {
  return inputs.settledInInputWait && inputs.quietPasses >= 2 && inputs.heldButtons == 0 &&
         inputs.nowMicroseconds >=
             inputs.lastPresentMicroseconds + inputs.refreshIntervalMicroseconds;
}

}  // namespace twofold
