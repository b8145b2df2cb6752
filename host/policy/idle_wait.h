// When a wait of the program may outlast its deadline and end only with the next event.
//
// While the program sits settled in its input wait, each pass of its loop says so,
// reads the pointer and waits for the clock's next step; with no button held and no
// input since the pass before, nothing changes until an event comes, and passes that
// are skipped cannot be told from passes that ran. (A press is kept for the program's
// next reading even when the button is already up, so an input in the pass before may
// still be read in this one.) The only waits there that must end on time are those for
// the display's refresh before a present, and those come within a refresh of the last
// present.
#pragma once

#include <cstdint>

namespace twofold {

struct IdleWaitInputs {
  bool settledInInputWait = false;  // as the program last told the host
  int quietPasses = 0;              // passes of the input wait begun since the last input event
  uint8_t heldButtons = 0;          // as the program has been told them
  int64_t nowMicroseconds = 0;
  int64_t lastPresentMicroseconds = 0;  // when the last present began
  int64_t refreshIntervalMicroseconds = 0;
};

bool MayWaitForEventAlone(const IdleWaitInputs& inputs);

}  // namespace twofold
