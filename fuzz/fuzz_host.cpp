/*
 * Wraps another input and limits the virtual time a run may take. WakeAtMicroseconds cuts long
 * waits short just past the bound, so that the next Poll notices the overrun and aborts or sends a
 * Quit.
 */
#include "fuzz/fuzz_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace twofold {

BoundedInput::BoundedInput(HeadlessInput& input, int64_t longestRunMicroseconds,
                           OnOverrun onOverrun)
    : input_(input), longestRunMicroseconds_(longestRunMicroseconds), onOverrun_(onOverrun) {}

bool BoundedInput::Overran(int64_t nowMicroseconds) const {
  if (nowMicroseconds <= longestRunMicroseconds_) return false;
  if (onOverrun_ == OnOverrun::Quit) return true;
  std::fprintf(stderr, "fuzz host: the program ran past %lld virtual seconds\n",
               static_cast<long long>(longestRunMicroseconds_ / 1000000));
  std::abort();
}

void BoundedInput::Poll(int64_t nowMicroseconds, std::vector<HostEvent>& out) {
  if (Overran(nowMicroseconds)) {
    out.push_back(HostEvent::QuitRequest());
    return;
  }
  input_.Poll(nowMicroseconds, out);
}

int64_t BoundedInput::WakeAtMicroseconds(int64_t nowMicroseconds) {
  // Overran still accepts the bound itself, hence the 1: a bound of 1000 wakes at 1001.
  return std::min(input_.WakeAtMicroseconds(nowMicroseconds), longestRunMicroseconds_ + 1);
}

}  // namespace twofold
