// A program on the test host whose clicks are handed over one at a time, each at the
// moment the input wait has settled (a fresh press awaited, or the caller's buttons
// drawn released again), so a script through several screens does not depend on how
// long each screen takes to draw. A gesture may hold its button and drag while held.
// When the script has run out, the window is closed.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/program.h"
#include "host/headless/input_wait_gate.h"
#include "screen/page_rgb.h"
#include "screen/sprite_set.h"
#include "tests/support/program_rig.h"
#include "tests/support/screenshots.h"
#include "tests/support/test_host.h"
#include "tools/png/png_file.h"

namespace twofold::testing {

inline constexpr int64_t kMs = 1000;

struct Cell {
  int row = 1;
  int column = 1;
};

struct Gesture {
  Cell cell;
  MouseButton button = MouseButton::Left;
  int64_t holdMicroseconds = 30 * kMs;  // from the press to the release
  // Moves while the button is held, each after a time from the press.
  std::vector<std::pair<int64_t, Cell>> drags;
  // Runs when the program is ready for this gesture, before the press: what a player
  // sees at that moment.
  std::function<void()> before;
};

class SettledClickHost : public TestHost {
 public:
  std::deque<Gesture> script;
  std::vector<int64_t> pressTimes;  // of each gesture started
  bool ranOut = false;              // the window was closed after the last gesture
  std::function<void()> onPoll;     // runs at every poll, to watch the machine

  bool timedOut = false;  // the window was closed because nothing waited

  // Each entry into a settled wait takes one gesture, once the last one is released.
  void NoteInputWait(bool waiting) override {
    TestHost::NoteInputWait(waiting);
    gate_.Note(waiting);
    if (gate_.ReadyForClick() && now >= releaseAt_) {
      gate_.TakeEntry();
      StartNextGesture();
    }
  }
  void PollEvents(std::vector<HostEvent>& out) override {
    if (onPoll) onPoll();
    TestHost::PollEvents(out);
    if (now > kLongestRunMicroseconds && !timedOut) {
      timedOut = true;
      Quit();
      TestHost::PollEvents(out);
    }
  }

 private:
  static int CellX(int column) { return (column - 1) * 8 + 4; }
  static int CellY(int row) { return (row - 1) * 16 + 8; }

  void StartNextGesture() {
    if (script.empty()) {
      ranOut = true;
      Quit();
      return;
    }
    Gesture gesture = std::move(script.front());
    script.pop_front();
    if (gesture.before) gesture.before();
    pressTimes.push_back(now);
    MovePointer(CellX(gesture.cell.column), CellY(gesture.cell.row));
    Button(gesture.button, true);
    for (const auto& [afterMicroseconds, cell] : gesture.drags) {
      MovePointer(CellX(cell.column), CellY(cell.row));
      Delay(now + afterMicroseconds);
    }
    releaseAt_ = now + gesture.holdMicroseconds;
    Button(gesture.button, false);
    Delay(releaseAt_);
  }

  static constexpr int64_t kLongestRunMicroseconds = 600LL * 1000 * kMs;

  InputWaitGate gate_;
  int64_t releaseAt_ = 0;
};

struct SettledProgram : ProgramRig<SettledClickHost> {
  SettledProgram() { program->machine.MouseReset(); }

  void Click(int row, int column, std::function<void()> before = {}) {
    Gesture gesture;
    gesture.cell = {row, column};
    gesture.before = std::move(before);
    host.script.push_back(std::move(gesture));
  }
  void Hold(int row, int column, int64_t holdMicroseconds, std::function<void()> before = {}) {
    Gesture gesture;
    gesture.cell = {row, column};
    gesture.holdMicroseconds = holdMicroseconds;
    gesture.before = std::move(before);
    host.script.push_back(std::move(gesture));
  }

  // The exit status when the step ended the program, -1 when it returned.
  template <typename Step>
  int Run(Step step) {
    return EndStatus(step);
  }
};

}  // namespace twofold::testing
