#include <gtest/gtest.h>

#include "screen/dos_clock.h"
#include "screen/machine.h"
#include "tests/support/test_host.h"

namespace twofold::testing {
namespace {

constexpr int64_t kSecond = 1000000;

int64_t At(int hours, int minutes, int seconds, int microseconds = 0) {
  return ((hours * 60LL + minutes) * 60 + seconds) * kSecond + microseconds;
}

TEST(ClockTest, ReadingsShowTheStartOfTheirStepTruncatedToHundredths) {
  struct Case {
    int64_t sinceMidnight;
    ClockReading expected;
  };
  // Step k starts at k * 65536 / 1193182 s: step 1 at 0.0549254 s, step 786521 (the one
  // holding noon) at 43199.989 s, the last step of the day, 1573042, at 86399.966 s.
  const Case cases[] = {
      {0, {0, 0, 0, 0}},
      {54925, {0, 0, 0, 0}},
      {54926, {0, 0, 0, 5}},
      {At(12, 0, 0), {11, 59, 59, 98}},
      {At(23, 59, 59, 999999), {23, 59, 59, 96}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClockReadingAt(c.sinceMidnight), c.expected) << c.sinceMidnight;
  }
}

TEST(ClockTest, SuccessiveStepsAdvanceByFiveOrSixHundredths) {
  int fives = 0;
  int sixes = 0;
  for (int64_t tick = 1000; tick < 1200; ++tick) {
    const ClockReading a = ClockReadingAtTick(tick);
    const ClockReading b = ClockReadingAtTick(tick + 1);
    const int step = (b.seconds * 100 + b.hundredths) - (a.seconds * 100 + a.hundredths);
    const int wrapped = (step + 6000) % 6000;
    ASSERT_TRUE(wrapped == 5 || wrapped == 6) << tick;
    (wrapped == 5 ? fives : sixes)++;
  }
  // 5.49 hundredths a step on average: about half of each.
  EXPECT_GT(fives, 80);
  EXPECT_GT(sixes, 80);
}

TEST(ClockTest, NextStepIsAWholeStepAwayRightAfterAStepAndMidnightAtTheEnd) {
  // Steps start at 54925.4 and 109850.8 microseconds.
  EXPECT_EQ(MicrosecondsToNextClockTick(0), 54926);
  EXPECT_EQ(MicrosecondsToNextClockTick(54926), 109851 - 54926);
  // From the last step of the day the next one is midnight, not a step past it.
  const int64_t lastStep = At(23, 59, 59, 966000);
  EXPECT_EQ(MicrosecondsToNextClockTick(lastStep), At(24, 0, 0) - lastStep);
  // At the returned time the clock shows the new step.
  for (int64_t t : {int64_t{12345}, At(12, 0, 0), At(23, 59, 59, 990000)}) {
    const int64_t step = t + MicrosecondsToNextClockTick(t);
    EXPECT_EQ(ClockReadingAt(step - 1), ClockReadingAt(t)) << t;
    EXPECT_NE(ClockReadingAt(step % kMicrosecondsPerDay), ClockReadingAt(t)) << t;
  }
}

TEST(ClockTest, TimeOfDayWrapsAtMidnight) {
  EXPECT_EQ(MicrosecondsSinceMidnight(At(23, 0, 0), 2 * 3600 * kSecond), At(1, 0, 0));
  EXPECT_EQ(MicrosecondsSinceMidnight(0, 0), 0);
}

TEST(ClockTest, ClockTextRoundsToTheNearestSecondWithCarries) {
  struct Case {
    ClockReading reading;
    const char* text;
  };
  const Case cases[] = {
      {{12, 34, 56, 49}, "12:34:56"}, {{12, 34, 56, 50}, "12:34:57"},
      {{12, 34, 59, 70}, "12:35:00"}, {{12, 59, 59, 50}, "13:00:00"},
      {{23, 59, 59, 50}, "00:00:00"}, {{0, 0, 0, 0}, "00:00:00"},
      {{9, 5, 7, 10}, "09:05:07"},
  };
  for (const Case& c : cases) EXPECT_EQ(ClockTextOf(c.reading), c.text);
}

TEST(ClockTest, MachineReadsTheHostsTimeOfDay) {
  TestHost host;
  host.timeOfDayAtZero = At(12, 34, 56, 500000);
  Machine machine(host);
  // 12:34:56.5 lies in the step that starts at 12:34:56.48...; 30 s later in the one
  // that starts at 12:35:26.47...
  EXPECT_EQ(machine.ReadClock(), (ClockReading{12, 34, 56, 48}));
  EXPECT_EQ(machine.ClockText(), "12:34:56");
  host.now += 30 * kSecond;
  EXPECT_EQ(machine.ReadClock(), (ClockReading{12, 35, 26, 47}));
}

}  // namespace
}  // namespace twofold::testing
