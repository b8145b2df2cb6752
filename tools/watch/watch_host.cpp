#include "tools/watch/watch_host.h"

#include <algorithm>

#include "screen/keyboard_play.h"

namespace twofold::watch {

namespace {

// A program that fell this far behind the real clock (a busy machine) is not hurried
// to catch up: the clock's tie to real time is taken up again from where it is.
constexpr int64_t kLongestLagMicroseconds = 100000;

}  // namespace

WatchHost::WatchHost(Host& window, PacedScript& script, int64_t timeOfDayAtZeroMicroseconds)
    : window_(window),
      script_(script),
      headless_(script,
                HeadlessSetup{timeOfDayAtZeroMicroseconds, HeadlessFiles::WorkingDirectory, true}) {
  realMinusVirtual_ = window_.NowMicroseconds() - headless_.NowMicroseconds();
}

void WatchHost::TakeWindowEvents(std::vector<HostEvent>& out) {
  std::vector<HostEvent> events;
  window_.PollEvents(events);
  for (const HostEvent& event : events) {
    if (event.kind == HostEvent::Kind::Quit) {
      endedByPlayer_ = true;
      out.push_back(event);
    }
    if (event.kind != HostEvent::Kind::Key) continue;
    if (event.character == ' ') script_.TogglePause();
    if (event.character == 27) {
      endedByPlayer_ = true;
      out.push_back(HostEvent::QuitRequest());
    }
    if (AnswerKeyboardPlayKey({event.character, event.scanCode}).key == KeyboardPlayKey::Step) {
      script_.StepOnce();
    }
  }
}

void WatchHost::PollEvents(std::vector<HostEvent>& out) {
  TakeWindowEvents(out);
  headless_.PollEvents(out);
}

void WatchHost::WaitForEvent(int64_t deadlineMicroseconds) {
  const int64_t now = headless_.NowMicroseconds();
  const int64_t target =
      std::max(now, std::min(deadlineMicroseconds, script_.WakeAtMicroseconds(now)));
  // The virtual clock never runs ahead of the real one: the wait is slept for real,
  // and an event of the window's ends it where the real clock then stands.
  int64_t real = window_.NowMicroseconds();
  if (real - RealMomentOf(now) > kLongestLagMicroseconds) {
    realMinusVirtual_ = real - now;
  }
  if (real < RealMomentOf(target)) {
    window_.WaitForEvent(RealMomentOf(target));
    real = window_.NowMicroseconds();
  }
  headless_.clock().WaitUntil(std::min(target, real - realMinusVirtual_));
}

void WatchHost::QueueTone(int frequencyHz, int64_t durationMicroseconds) {
  headless_.QueueTone(frequencyHz, durationMicroseconds);
  window_.QueueTone(frequencyHz, durationMicroseconds);
}

}  // namespace twofold::watch
