#include "input/wait_seconds.h"

#include <gtest/gtest.h>

#include "screen/machine.h"
#include "tests/support/test_host.h"

namespace twofold::testing {
namespace {

constexpr int64_t kSecond = 1000000;
// Steps of the clock begin at k * 65536 / 1193182 s after midnight.
constexpr int64_t kStepOne = 54926;
constexpr int64_t kStepTwo = 109851;

TEST(WaitSecondsTest, NothingOrLessReturnsAfterOneReading) {
  for (float duration : {0.0f, -1.0f}) {
    TestHost host;
    Machine machine(host);
    WaitSeconds(machine, duration);
    EXPECT_EQ(host.polls, 1) << duration;
    EXPECT_EQ(host.now, host.readingStepMicroseconds) << duration;
  }
}

TEST(WaitSecondsTest, AHundredthRightAfterAStepLastsAWholeStep) {
  TestHost host;
  host.timeOfDayAtZero = 0;  // midnight, the start of a step
  Machine machine(host);
  WaitSeconds(machine, 0.01f);
  EXPECT_GE(host.now, kStepOne);
  EXPECT_LT(host.now, kStepOne + 1000);
  EXPECT_EQ(machine.ReadClock(), (ClockReading{0, 0, 0, 5}));
}

TEST(WaitSecondsTest, ATenthFromAStepLastsTwoSteps) {
  TestHost host;
  host.timeOfDayAtZero = 0;
  Machine machine(host);
  WaitSeconds(machine, 0.1f);
  EXPECT_GE(host.now, kStepTwo);
  EXPECT_LT(host.now, kStepTwo + 1000);
}

TEST(WaitSecondsTest, AWaitAcrossMidnightEndsJustAfterIt) {
  TestHost host;
  // 23:59:59.98; the clock shows the day's last step, 23:59:59.96.
  host.timeOfDayAtZero = 86400 * kSecond - 20000;
  Machine machine(host);
  WaitSeconds(machine, 0.05f);
  // At midnight 86400 - 86399.96 + 0 = 0.04 s have passed: not enough. The next step,
  // 00:00:00.05, ends it.
  EXPECT_EQ(machine.ReadClock(), (ClockReading{0, 0, 0, 5}));
  EXPECT_GE(host.now, 20000 + kStepOne);
  EXPECT_LT(host.now, 20000 + kStepOne + 1000);
}

TEST(WaitSecondsTest, LongWaitsSleepInsteadOfPolling) {
  TestHost host;
  host.timeOfDayAtZero = 0;
  Machine machine(host);
  WaitSeconds(machine, 1.0f);
  EXPECT_GE(host.now, kSecond);
  EXPECT_LT(host.now, kSecond + 60000);
  // About 18 steps; a busy wait would poll thousands of times.
  EXPECT_LT(host.polls, 80);
}

TEST(WaitSecondsTest, TimeOfDayIsSummedInSinglePrecision) {
  EXPECT_EQ(TimeOfDaySeconds({23, 59, 59, 96}), 86399.96f);
  EXPECT_EQ(TimeOfDaySeconds({0, 0, 0, 5}), 0.05f);
  EXPECT_EQ(TimeOfDaySeconds({12, 34, 56, 0}), 45296.0f);
}

}  // namespace
}  // namespace twofold::testing
