// The machine's pump and pacing: every reading of the mouse, the keyboard or the clock
// first takes the host's events, and the page reaches the host only when something
// shown has changed, at most once per display refresh.
#include <algorithm>
#include <optional>

#include "screen/keyboard_play.h"
#include "screen/machine.h"

namespace twofold {

Machine::Machine(Host& host) : host_(host) {}

void Machine::PumpEvents() {
  events_.clear();
  host_.PollEvents(events_);
  if (events_.empty()) return;
  idleUntilEvent_ = false;
  NoteActivity(pacing_);
  for (const HostEvent& event : events_) ApplyEvent(event);
  events_.clear();
}

void Machine::ApplyEvent(const HostEvent& event) {
  switch (event.kind) {
    case HostEvent::Kind::Motion:
      MoveByMickeys(mouse_, event.dx, event.dy);
      break;
    case HostEvent::Kind::Position:
      MoveTo(mouse_, event.x, event.y);
      break;
    case HostEvent::Kind::ButtonDown:
      PressMouseButton(mouse_, static_cast<int>(event.button));
      break;
    case HostEvent::Kind::ButtonUp:
      ReleaseMouseButton(mouse_, static_cast<int>(event.button));
      break;
    case HostEvent::Kind::Key:
      if (!ApplyKeyboardPlay({event.character, event.scanCode})) {
        PushKey(keyboard_, {event.character, event.scanCode});
      }
      break;
    case HostEvent::Kind::KeyboardPlay:
      keyboardPlay_ = event.keyboardPlayOn;
      break;
    case HostEvent::Kind::Quit:
      throw ProgramEnd{0};
  }
}

bool Machine::ApplyKeyboardPlay(KeyStroke key) {
  // The fatal report waits for any key and offers no place: every key is its own.
  if (!keyboardPlay_ || reportingFatal_) return false;
  const KeyboardPlayAnswer answer = AnswerKeyboardPlayKey(key);
  switch (answer.key) {
    case KeyboardPlayKey::NotTaken:
      return false;
    case KeyboardPlayKey::Step:
      if (const std::optional<PixelPoint> place =
              StepPointer(clickTargets_, {mouse_.x, mouse_.y}, answer.step)) {
        MoveTo(mouse_, place->x, place->y);
      }
      return true;
    case KeyboardPlayKey::Click:
      // A press and its release at once: the driver keeps the press for the next reading.
      PressMouseButton(mouse_, static_cast<int>(MouseButton::Left));
      ReleaseMouseButton(mouse_, static_cast<int>(MouseButton::Left));
      return true;
  }
  return false;
}

FrameKey Machine::CurrentFrameKey() const {
  FrameKey frame;
  frame.pageVersion = page_.version;
  frame.dacVersion = dac_.version;
  frame.pointerVisible = MousePointerVisible(mouse_);
  if (frame.pointerVisible) {
    frame.pointerX = mouse_.x;
    frame.pointerY = mouse_.y;
  }
  return frame;
}

void Machine::Present(const FrameKey& frame) {
  Frame shown;
  shown.attributes = page_.pixels;
  shown.palette = dac_.registers;
  shown.pointerVisible = frame.pointerVisible;
  shown.pointerX = mouse_.x;
  shown.pointerY = mouse_.y;
  // The refresh interval counts from when the frame went out, not from when the host was
  // done with it: otherwise every step of an animation would last a refresh and a present.
  const int64_t presentedAt = host_.NowMicroseconds();
  host_.Present(shown);
  NotePresented(pacing_, frame, presentedAt);
}

void Machine::PresentWhenAllowed() {
  for (;;) {
    const FrameKey frame = CurrentFrameKey();
    if (!PresentDue(pacing_, frame)) return;
    const int64_t allowedAt =
        EarliestPresentMicroseconds(pacing_, host_.RefreshIntervalMicroseconds());
    if (host_.NowMicroseconds() >= allowedAt) {
      Present(frame);
      return;
    }
    host_.WaitForEvent(allowedAt);
    PumpEvents();
  }
}

void Machine::SleepUntil(int64_t deadlineMicroseconds) {
  for (;;) {
    int64_t wakeAt = deadlineMicroseconds;
    const FrameKey frame = CurrentFrameKey();
    if (PresentDue(pacing_, frame)) {
      const int64_t allowedAt =
          EarliestPresentMicroseconds(pacing_, host_.RefreshIntervalMicroseconds());
      if (host_.NowMicroseconds() >= allowedAt) {
        Present(frame);
      } else {
        wakeAt = std::min(wakeAt, allowedAt);
      }
    }
    if (host_.NowMicroseconds() >= deadlineMicroseconds) return;
    host_.WaitForEvent(wakeAt);
    PumpEvents();
  }
}

void Machine::PollInput(InputPollKind kind) {
  PumpEvents();
  const FrameKey frame = CurrentFrameKey();
  const bool quiet = InputPollQuiet(pacing_, kind, frame);
  if (InputPollIdle(pacing_, kind, frame)) {
    // Nothing new since this kind of poll last ran: a loop that only polls would read
    // the same until an event comes or the clock steps, so the host may sleep.
    host_.WaitForEvent(NextClockStepMicroseconds());
    PumpEvents();
    NoteActivity(pacing_);
  }
  PresentWhenAllowed();
  NoteInputPoll(pacing_, kind, CurrentFrameKey(), quiet);
}

int64_t Machine::NextClockStepMicroseconds() {
  const int64_t now = host_.NowMicroseconds();
  const int64_t sinceMidnight = MicrosecondsSinceMidnight(host_.TimeOfDayAtZeroMicroseconds(), now);
  return now + MicrosecondsToNextClockTick(sinceMidnight);
}

int64_t Machine::LatestIdleWakeMicroseconds() {
  constexpr int64_t kLongestIdleWaitMicroseconds = 3600LL * 1000000;
  const int64_t later = host_.NowMicroseconds() + kLongestIdleWaitMicroseconds;
  const int64_t sinceMidnight =
      MicrosecondsSinceMidnight(host_.TimeOfDayAtZeroMicroseconds(), later);
  return later + MicrosecondsToNextClockTick(sinceMidnight);
}

void Machine::IdleUntilNextClockStep() {
  PumpEvents();
  int64_t deadline = NextClockStepMicroseconds();
  const bool idle = idleUntilEvent_ && !PresentDue(pacing_, CurrentFrameKey());
  idleUntilEvent_ = false;
  if (idle) {
    // Every step until the event would only read the same: the host may sleep through
    // them. The wait ends where the pass that sees the event would have ended: at the
    // clock's next step after it, or at the latest wake, which is a step.
    const int64_t latest = LatestIdleWakeMicroseconds();
    if (host_.WaitIdleForEvent(latest)) {
      PumpEvents();
      deadline = host_.NowMicroseconds() >= latest ? latest : NextClockStepMicroseconds();
    }
  }
  SleepUntil(deadline);
  NoteActivity(pacing_);
}

void Machine::NoteInputWait(bool waiting) {
  if (!waiting) clickTargets_.lanes.clear();
  host_.NoteInputWait(waiting);
}

void Machine::NoteIdleUntilEvent() {
  idleUntilEvent_ = true;
}

}  // namespace twofold
