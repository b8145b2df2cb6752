// A host for unit tests: a virtual clock that moves only when the machine waits or
// reads, a queue of input events handed out at the next poll, files in memory, and a
// record of every tone and present.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "host/host.h"

namespace twofold::testing {

struct RecordedTone {
  int frequencyHz = 0;
  int64_t durationMicroseconds = 0;
  friend bool operator==(const RecordedTone&, const RecordedTone&) = default;
};

class TestHost : public Host {
 public:
  // Time of day at the clock's zero; noon by default.
  int64_t timeOfDayAtZero = 12LL * 3600 * 1000000;
  int64_t now = 0;
  int64_t readingStepMicroseconds = 100;          // each poll moves time on a little
  std::deque<HostEvent> pendingEvents;            // handed out at the next poll
  std::multimap<int64_t, HostEvent> timedEvents;  // become pending at their time
  std::map<std::string, std::string, std::less<>> files;
  std::vector<RecordedTone> tones;
  int polls = 0;
  int presents = 0;
  std::vector<int64_t> presentTimes;  // the clock at each present
  bool lastPointerVisible = false;    // as the last present showed it
  int lastPointerX = 0;
  int lastPointerY = 0;
  bool inputWait = false;
  std::vector<std::string> problems;

  int64_t NowMicroseconds() override { return now; }
  int64_t TimeOfDayAtZeroMicroseconds() override { return timeOfDayAtZero; }
  int64_t RefreshIntervalMicroseconds() override { return 16667; }

  void PollEvents(std::vector<HostEvent>& out) override {
    ++polls;
    now += readingStepMicroseconds;
    ReleaseTimedEvents();
    while (!pendingEvents.empty()) {
      out.push_back(pendingEvents.front());
      pendingEvents.pop_front();
    }
  }
  void WaitForEvent(int64_t deadline) override {
    ReleaseTimedEvents();
    if (!timedEvents.empty()) deadline = std::min(deadline, timedEvents.begin()->first);
    if (pendingEvents.empty() && deadline > now) now = deadline;
  }
  void NoteInputWait(bool waiting) override { inputWait = waiting; }
  void Present(const Frame& frame) override {
    ++presents;
    presentTimes.push_back(now);
    lastPointerVisible = frame.pointerVisible;
    lastPointerX = frame.pointerX;
    lastPointerY = frame.pointerY;
  }

  void QueueTone(int frequencyHz, int64_t duration) override {
    tones.push_back({frequencyHz, duration});
    speakerIdleAt_ = std::max(speakerIdleAt_, now) + duration;
  }
  int64_t SpeakerIdleAtMicroseconds() override { return std::max(speakerIdleAt_, now); }

  FileBytes ReadFile(std::string_view name, size_t maxBytes) override {
    auto found = files.find(name);
    if (found == files.end()) return {FileStatus::NotFound, {}};
    return {FileStatus::Ok, found->second.substr(0, maxBytes)};
  }
  WriteResult ReplaceFile(std::string_view name, std::string_view bytes) override {
    if (readOnly) return writeFailure;
    files[std::string(name)] = std::string(bytes);
    return {};
  }
  bool FileExists(std::string_view name) override { return files.find(name) != files.end(); }
  bool RemoveFile(std::string_view name) override {
    auto found = files.find(name);
    if (found == files.end() || readOnly) return false;
    files.erase(found);
    return true;
  }
  void ReportProblem(std::string_view text) override { problems.emplace_back(text); }

  bool readOnly = false;
  WriteResult writeFailure{WriteStatus::PermissionDenied, {}};  // what a write gets then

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

 private:
  void ReleaseTimedEvents() {
    while (!timedEvents.empty() && timedEvents.begin()->first <= now) {
      pendingEvents.push_back(timedEvents.begin()->second);
      timedEvents.erase(timedEvents.begin());
    }
  }

  int64_t speakerIdleAt_ = 0;
};

}  // namespace twofold::testing
