/*
 * Drives a simulated clock, counted in microseconds, and checks what moves it: a wait jumps to its
 * deadline or to the input's wake time, whichever is earlier, and a poll adds a small fixed step.
 * Times are therefore exact and compared for equality. A scripted input stands on the other side,
 * setting the wake time and recording what the host passes on.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "host/headless/headless_host.h"

namespace twofold::testing {
namespace {

// An input that wants to act at one fixed moment and counts what it is told.
class FixedInput final : public HeadlessInput {
 public:
  // The default lies beyond any deadline, so waits run their full length.
  int64_t wakeAt = INT64_MAX;
  std::vector<int64_t> polledAt;
  bool waiting = false;

  void Poll(int64_t now, std::vector<HostEvent>&) override { polledAt.push_back(now); }
  int64_t WakeAtMicroseconds(int64_t) override { return wakeAt; }
  void NoteInputWait(bool w) override { waiting = w; }
};

TEST(HeadlessHostTest, TheClockMovesOnlyByWaitsAndPolls) {
  FixedInput input;
  // 23 hours are 82,800,000,000 microseconds, too many for a 32-bit int, hence the LL.
  HeadlessHost host(input, 23LL * 3600 * 1000000);
  std::vector<HostEvent> events;
  EXPECT_EQ(host.NowMicroseconds(), 0);
  EXPECT_EQ(host.TimeOfDayAtZeroMicroseconds(), 23LL * 3600 * 1000000);

  host.WaitForEvent(55000);
  EXPECT_EQ(host.NowMicroseconds(), 55000);
  host.WaitForEvent(10000);  // a deadline already past: no change
  EXPECT_EQ(host.NowMicroseconds(), 55000);
  host.PollEvents(events);
  host.PollEvents(events);
  EXPECT_EQ(host.NowMicroseconds(), 55000 + 2 * HeadlessHost::kPollStepMicroseconds);
  // The clock steps by 100 before the input is polled, so the first poll already sees 55100.
  EXPECT_EQ(input.polledAt, (std::vector<int64_t>{55100, 55200}));
}

TEST(HeadlessHostTest, AWaitEndsEarlyWhenTheInputHasSomethingToDo) {
  FixedInput input;
  HeadlessHost host(input);
  input.wakeAt = 30000;
  host.WaitForEvent(1000000);
  EXPECT_EQ(host.NowMicroseconds(), 30000);
  input.wakeAt = 0;  // wants to act at once: the wait returns without moving time
  host.WaitForEvent(1000000);
  EXPECT_EQ(host.NowMicroseconds(), 30000);
  host.NoteInputWait(true);
  EXPECT_TRUE(input.waiting);
}

TEST(HeadlessHostTest, TonesAreRecordedAndTheSpeakerTimelineFollowsThem) {
  FixedInput input;
  HeadlessHost host(input);
  EXPECT_EQ(host.SpeakerIdleAtMicroseconds(), 0);
  host.QueueTone(440, 100000);
  host.QueueTone(0, 50000);
  // A frequency of 0 is a rest and still takes its time: 100000 + 50000.
  EXPECT_EQ(host.SpeakerIdleAtMicroseconds(), 150000);
  host.WaitForEvent(1000000);  // everything has sounded; a new tone starts now
  // The idle time is the later of now and the end of the queue, so the next tone ends at 1000000 +
  // 20000.
  EXPECT_EQ(host.SpeakerIdleAtMicroseconds(), 1000000);
  host.QueueTone(880, 20000);
  EXPECT_EQ(host.SpeakerIdleAtMicroseconds(), 1020000);
  EXPECT_EQ(host.tones(), (std::vector<PlayedTone>{{440, 100000}, {0, 50000}, {880, 20000}}));
}

TEST(HeadlessHostTest, PresentsAreCounted) {
  FixedInput input;
  HeadlessHost host(input);
  Frame frame;
  host.Present(frame);
  host.Present(frame);
  EXPECT_EQ(host.presents(), 2);
}

}  // namespace
}  // namespace twofold::testing
