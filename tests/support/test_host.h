// The headless host as the unit tests use it: files in memory, a queue of input events
// handed out at the next poll (or at their moment), and a record of every tone and
// present. The clock's and the files' fields go by the short names the tests use.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"

namespace twofold::testing {

using RecordedTone = PlayedTone;

// Events queued by a test: pending ones at the next poll, timed ones from their moment.
class QueuedInput final : public HeadlessInput {
 public:
  std::deque<HostEvent> pendingEvents;
  std::multimap<int64_t, HostEvent> timedEvents;
  int polls = 0;
  bool inputWait = false;

  void Poll(int64_t now, std::vector<HostEvent>& out) override {
    ++polls;
    Release(now);
    while (!pendingEvents.empty()) {
      out.push_back(pendingEvents.front());
      pendingEvents.pop_front();
    }
  }
  int64_t WakeAtMicroseconds(int64_t now) override {
    Release(now);
    if (!pendingEvents.empty()) return now;
    return timedEvents.empty() ? INT64_MAX : timedEvents.begin()->first;
  }
  void NoteInputWait(bool waiting) override { inputWait = waiting; }

 private:
  void Release(int64_t now) {
    while (!timedEvents.empty() && timedEvents.begin()->first <= now) {
      pendingEvents.push_back(timedEvents.begin()->second);
      timedEvents.erase(timedEvents.begin());
    }
  }
};

// The input lives in a base of its own so that it exists before the host that keeps it.
struct QueuedInputHolder {
  QueuedInput queuedInput;
};

class TestHost : private QueuedInputHolder, public HeadlessHost {
 public:
  TestHost() : TestHost(queuedInput) {}
  // Driven by another input: the queue, its polls and its wait flag then stay unused.
  explicit TestHost(HeadlessInput& input)
      : HeadlessHost(input, HeadlessSetup{kNoonMicroseconds, HeadlessFiles::InMemory, false}) {}
  TestHost(const TestHost&) = delete;
  TestHost& operator=(const TestHost&) = delete;

  int64_t& timeOfDayAtZero = clock().timeOfDayAtZero;
  int64_t& now = clock().now;
  int64_t& readingStepMicroseconds = clock().pollStepMicroseconds;
  std::deque<HostEvent>& pendingEvents = queuedInput.pendingEvents;
  std::multimap<int64_t, HostEvent>& timedEvents = queuedInput.timedEvents;
  FileMap& files = memoryFiles().files;
  bool& readOnly = memoryFiles().readOnly;
  WriteResult& writeFailure = memoryFiles().writeFailure;  // what a write gets then
  const std::vector<std::string>& problems = HeadlessHost::problems();
  const int& polls = queuedInput.polls;
  const bool& inputWait = queuedInput.inputWait;
  std::vector<RecordedTone> tones;  // every tone queued, as it was queued
  int presents = 0;
  std::vector<int64_t> presentTimes;  // the clock at each present
  bool lastPointerVisible = false;    // as the last present showed it
  int lastPointerX = 0;
  int lastPointerY = 0;
  int waits = 0;  // WaitForEvent calls
  // As the desktop's host when set: an idle wait sleeps to the next event, or to its
  // end, in one piece.
  bool waitsIdleInOnePiece = false;
  int idleWaits = 0;  // WaitIdleForEvent calls that slept

  void WaitForEvent(int64_t deadlineMicroseconds) override {
    ++waits;
    HeadlessHost::WaitForEvent(deadlineMicroseconds);
  }
  bool WaitIdleForEvent(int64_t untilMicroseconds) override {
    if (!waitsIdleInOnePiece) return false;
    ++idleWaits;
    HeadlessHost::WaitForEvent(untilMicroseconds);
    return true;
  }
  void Present(const Frame& frame) override {
    HeadlessHost::Present(frame);
    ++presents;
    presentTimes.push_back(now);
    lastPointerVisible = frame.pointerVisible;
    lastPointerX = frame.pointerX;
    lastPointerY = frame.pointerY;
  }
  void QueueTone(int frequencyHz, int64_t duration) override {
    tones.push_back({frequencyHz, duration});
    HeadlessHost::QueueTone(frequencyHz, duration);
  }

  // Helpers for tests.
  // Moves the last event a helper below queued so that it arrives at a given time.
  void Delay(int64_t atMicroseconds) {
    timedEvents.emplace(atMicroseconds, pendingEvents.back());
    pendingEvents.pop_back();
  }
  void PressKey(uint8_t character, uint8_t scanCode = 0) {
    pendingEvents.push_back(HostEvent::KeyPress(character, scanCode));
  }
  void MovePointer(int x, int y) { pendingEvents.push_back(HostEvent::PositionAt(x, y)); }
  void Motion(int dx, int dy) { pendingEvents.push_back(HostEvent::MotionBy(dx, dy)); }
  void Quit() { pendingEvents.push_back(HostEvent::QuitRequest()); }
  void Button(MouseButton button, bool down) {
    pendingEvents.push_back(HostEvent::ButtonChange(button, down));
  }
};

}  // namespace twofold::testing
