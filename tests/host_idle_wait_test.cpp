/*
 * Checks when the host may wait for an event alone, with one row for each condition that forbids
 * it and two where all conditions hold.
 */
#include <gtest/gtest.h>

#include "host/policy/idle_wait.h"

namespace twofold::testing {
namespace {

TEST(IdleWaitTest, OnlyAQuietSettledInputWaitWithNoPresentDueWaitsForAnEventAlone) {
  struct Case {
    const char* what;
    bool settled;
    int quietPasses;
    // Mouse buttons as bits, 1 for left and 2 for right; either one forbids the wait.
    uint8_t held;
    int64_t now;
    bool alone;
  };
  // The last present began at 1000 us; a refresh lasts 16667 us.
  const Case cases[] = {
      {"settled, quiet, a refresh after the present", true, 2, 0, 17667, true},
      {"settled, quiet for long, long after the present", true, 40, 0, 5000000, true},
      {"not settled: the program is busy", false, 40, 0, 5000000, false},
      {"an input in this pass: it is read at the end of the pass", true, 0, 0, 5000000, false},
      {"an input in the pass before: a press is still to be read", true, 1, 0, 5000000, false},
      {"the left button held", true, 40, 1, 5000000, false},
      {"the right button held: the sensitivity steps with the clock", true, 40, 2, 5000000, false},
      {"within a refresh of the present: a wait for the refresh may come", true, 40, 0, 17666,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The refresh boundary is inclusive: 1000 + 16667 = 17667 may wait, 17666 may not. Two quiet
    // passes are enough, one is not.
    EXPECT_EQ(MayWaitForEventAlone({c.settled, c.quietPasses, c.held, c.now, 1000, 16667}),
              c.alone);
  }
}

}  // namespace
}  // namespace twofold::testing
