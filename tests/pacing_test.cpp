#include <gtest/gtest.h>

#include "screen/dos_clock.h"
#include "screen/machine.h"
#include "tests/support/test_host.h"

namespace twofold::testing {
namespace {

constexpr int64_t kRefresh = 16667;

int64_t NextStepAfter(const TestHost& host) {
  const int64_t sinceMidnight = MicrosecondsSinceMidnight(host.timeOfDayAtZero, host.now);
  return host.now + MicrosecondsToNextClockTick(sinceMidnight);
}

// Something new on the page at every call.
void DrawSomething(Machine& machine, int step) {
  machine.SetPixel(step % 640, 0, 1 + step % 2);
}

TEST(PacingTest, APollingLoopThatChangesNothingSleepsUntilTheNextClockStep) {
  TestHost host;
  Machine machine(host);
  host.Button(MouseButton::Left, true);
  // The first poll answers at once and shows the first frame; so the next one answers
  // at once too.
  machine.ReadPointerState();
  const int64_t beforeSecond = host.now;
  machine.ReadPointerState();
  EXPECT_LE(host.now - beforeSecond, 2 * host.readingStepMicroseconds);
  for (int i = 0; i < 20; ++i) {
    const int64_t step = NextStepAfter(host);
    // What the loop reads does not change by the sleep.
    EXPECT_EQ(machine.ReadPointerState().buttons, 1);
    EXPECT_GE(host.now, step);
    EXPECT_LE(host.now, step + 2 * host.readingStepMicroseconds);
  }
  EXPECT_LE(host.polls, 2 * 22);
}

// A step drawn and shown, then a poll of each kind, then the first kind again: that
// poll finds nothing new, but the program may be about to draw its next step, so it
// does not sleep; the next quiet poll of its kind does.
TEST(PacingTest, AQuietPollRightAfterABusyOneDoesNotSleep) {
  TestHost host;
  Machine machine(host);
  machine.ReadKey();
  machine.ReadPointerState();
  machine.IdleUntilNextClockStep();
  DrawSomething(machine, 1);
  machine.ReadKey();  // shows the step
  const int64_t before = host.now;
  machine.ReadPointerState();
  machine.ReadKey();
  EXPECT_LE(host.now - before, 4 * host.readingStepMicroseconds);
  const int64_t step = NextStepAfter(host);
  machine.ReadKey();
  EXPECT_GE(host.now, step);
}

// The screen cleared when it is clear is no change: presenting it would only hold the
// next real change back by a refresh.
TEST(PacingTest, ClearingAClearScreenPresentsNothing) {
  TestHost host;
  Machine machine(host);
  machine.ReadPointerState();
  ASSERT_EQ(host.presents, 1);
  machine.ClearScreen();
  machine.ReadPointerState();
  machine.IdleUntilNextClockStep();
  EXPECT_EQ(host.presents, 1);
  const int64_t at = host.now;
  DrawSomething(machine, 1);
  machine.ReadPointerState();
  EXPECT_EQ(host.presents, 2);
  EXPECT_LE(host.presentTimes.back() - at, 2 * host.readingStepMicroseconds);
  // Cleared when it is not clear, it is presented.
  machine.ClearScreen();
  machine.IdleUntilNextClockStep();
  EXPECT_EQ(host.presents, 3);
}

// A host whose present takes a few milliseconds, as a real window's does.
class SlowPresentHost : public TestHost {
 public:
  void Present(const Frame& frame) override {
    TestHost::Present(frame);
    now += 3000;
  }
};

TEST(PacingTest, ATimeTakingPresentDoesNotStretchTheRefreshInterval) {
  SlowPresentHost host;
  Machine machine(host);
  machine.ReadPointerState();
  for (int i = 0; i < 30; ++i) {
    DrawSomething(machine, i);
    machine.ReadPointerState();
  }
  ASSERT_GE(host.presentTimes.size(), 30u);
  for (size_t i = 1; i < host.presentTimes.size(); ++i) {
    const int64_t interval = host.presentTimes[i] - host.presentTimes[i - 1];
    EXPECT_GE(interval, kRefresh) << i;
    EXPECT_LE(interval, kRefresh + 1000) << i;
  }
}

TEST(PacingTest, ASleepingPollWakesForAnEvent) {
  TestHost host;
  Machine machine(host);
  // The first poll shows the first frame, so the one after it answers at once too.
  machine.ReadPointerState();
  machine.ReadPointerState();
  host.Button(MouseButton::Left, true);
  host.Delay(host.now + 10000);
  const int64_t step = NextStepAfter(host);
  ASSERT_GT(step, host.now + 10000 + 1000);
  // The sleep ends at the event, and the poll answers with it.
  EXPECT_EQ(machine.ReadPointerState().buttons, 1);
  EXPECT_LT(host.now, step);
}

TEST(PacingTest, PollingThePointerAndTheKeyboardInTurnSleepsOncePerStep) {
  TestHost host;
  Machine machine(host);
  machine.ReadPointerState();
  machine.ReadKey();
  const int64_t start = host.now;
  for (int i = 0; i < 18; ++i) {
    machine.ReadPointerState();
    machine.ReadKey();
  }
  // 18 passes, one clock step each: about a second, not two.
  EXPECT_GT(host.now - start, 900000);
  EXPECT_LT(host.now - start, 1100000);
}

TEST(PacingTest, ADrawingLoopRunsOneStepPerRefreshAndEveryStepIsShown) {
  TestHost host;
  Machine machine(host);
  machine.ReadPointerState();
  const int presentsBefore = host.presents;
  const int64_t start = host.now;
  for (int i = 0; i < 60; ++i) {
    DrawSomething(machine, i);
    machine.ReadClock();  // a pause of 0 s reads the clock once
    machine.ReadPointerState();
    machine.ReadKey();
  }
  EXPECT_EQ(host.presents - presentsBefore, 60);
  for (size_t i = 1; i < host.presentTimes.size(); ++i) {
    EXPECT_GE(host.presentTimes[i] - host.presentTimes[i - 1], kRefresh) << i;
  }
  // One refresh a step: a second for 60 steps, not the 3.3 s of 60 clock steps.
  EXPECT_LT(host.now - start, 60 * (kRefresh + 1000));
}

TEST(PacingTest, NothingIsPresentedWhenNothingChanged) {
  TestHost host;
  Machine machine(host);
  machine.ReadPointerState();
  EXPECT_EQ(host.presents, 1);
  for (int i = 0; i < 10; ++i) {
    machine.ReadPointerState();
    machine.ReadKey();
    machine.IdleUntilNextClockStep();
    machine.ReadClock();
  }
  EXPECT_EQ(host.presents, 1);
  // A hidden pointer that moves shows nothing new either.
  host.MovePointer(10, 10);
  machine.ReadPointerState();
  EXPECT_EQ(host.presents, 1);
}

TEST(PacingTest, AVisiblePointerThatMovesIsPresented) {
  TestHost host;
  Machine machine(host);
  machine.ShowPointer();
  machine.ReadPointerState();
  const int presentsBefore = host.presents;
  host.MovePointer(100, 200);
  machine.ReadPointerState();
  EXPECT_EQ(host.presents, presentsBefore + 1);
  EXPECT_TRUE(host.lastPointerVisible);
  EXPECT_EQ(host.lastPointerX, 100);
  EXPECT_EQ(host.lastPointerY, 200);
}

TEST(PacingTest, ReadingTheClockNeitherPresentsNorSleeps) {
  TestHost host;
  Machine machine(host);
  machine.ReadPointerState();
  DrawSomething(machine, 1);
  const int64_t before = host.now;
  machine.ReadClock();
  machine.ReadClock();
  EXPECT_EQ(host.presents, 1);
  EXPECT_EQ(host.now, before + 2 * host.readingStepMicroseconds);
}

TEST(PacingTest, IdlingPresentsWhatIsDueAndEndsAtTheNextStep) {
  TestHost host;
  Machine machine(host);
  machine.ReadPointerState();
  // A change drawn just after a present is shown during the idle, once the refresh
  // allows; the idle still lasts to the clock's next step.
  DrawSomething(machine, 1);
  machine.IdleUntilNextClockStep();
  const int64_t step = NextStepAfter(host);
  DrawSomething(machine, 2);
  machine.IdleUntilNextClockStep();
  EXPECT_EQ(host.presents, 3);
  EXPECT_GE(host.now, step);
  EXPECT_LE(host.now, step + 2 * host.readingStepMicroseconds);
}

TEST(PacingTest, WhatWasDrawnIsShownWhileTheSoundPlays) {
  TestHost host;
  Machine machine(host);
  machine.ReadPointerState();
  DrawSomething(machine, 1);
  machine.PlayMusic("l4c");
  EXPECT_EQ(host.presents, 2);
  EXPECT_LT(host.presentTimes.back(), 500000);
}

TEST(PacingTest, ClosingTheWindowEndsTheProgramNormally) {
  TestHost host;
  Machine machine(host);
  host.Quit();
  int status = -1;
  try {
    machine.ReadPointerState();
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace twofold::testing
