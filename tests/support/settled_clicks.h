// A program on the test host whose clicks are handed over one at a time, each once the
// input wait has settled (a fresh press awaited, or the caller's buttons drawn
// released again), so a script through several screens does not depend on how long
// each screen takes to draw. A gesture may hold its button and drag while held. When
// the script has run out, the window is closed.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/program.h"
#include "screen/page_rgb.h"
#include "screen/sprite_set.h"
#include "tests/support/deferred_script.h"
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

// Plays the gestures through the replay tool's own driver: each waits, as a click does,
// until the input wait has settled on an entry no gesture has used, looks (the
// gesture's `before`, run where a script takes a shot), then moves the pointer there,
// presses, drags and releases on time. Once the last gesture is done, the window is
// closed at the next settled wait.
class GestureScript final : public ReplaySnapshots {
 public:
  // The driver's commands for the gestures; each look goes where a script takes a shot.
  std::vector<ScriptCommand> Commands(std::deque<Gesture>& gestures) {
    std::vector<ScriptCommand> commands;
    for (Gesture& gesture : gestures) AddGesture(gesture, commands);
    gestures.clear();
    return commands;
  }

 private:
  static int CellX(int column) { return (column - 1) * 8 + 4; }
  static int CellY(int row) { return (row - 1) * 16 + 8; }
  static ScriptCommand MoveTo(Cell cell) {
    ScriptCommand command;
    command.kind = ScriptCommand::Kind::Move;
    command.x = CellX(cell.column);
    command.y = CellY(cell.row);
    return command;
  }
  static ScriptCommand ButtonCommand(ScriptCommand::Kind kind, MouseButton button) {
    ScriptCommand command;
    command.kind = kind;
    command.button = button;
    return command;
  }

  void AddGesture(Gesture& gesture, std::vector<ScriptCommand>& commands) {
    commands.push_back(IdleCommand());
    if (gesture.before) {
      ScriptCommand look;
      look.kind = ScriptCommand::Kind::Shot;
      look.path = std::to_string(looks_.size());
      looks_.push_back(std::move(gesture.before));
      commands.push_back(look);
    }
    commands.push_back(MoveTo(gesture.cell));
    commands.push_back(ButtonCommand(ScriptCommand::Kind::Down, gesture.button));
    int64_t sincePress = 0;
    for (const auto& [afterMicroseconds, cell] : gesture.drags) {
      commands.push_back(WaitCommand(afterMicroseconds - sincePress));
      commands.push_back(MoveTo(cell));
      sincePress = afterMicroseconds;
    }
    commands.push_back(WaitCommand(gesture.holdMicroseconds - sincePress));
    commands.push_back(ButtonCommand(ScriptCommand::Kind::Up, gesture.button));
  }

  bool WriteShot(const std::string& path) override {
    looks_[std::stoul(path)]();
    return true;
  }
  bool WriteText(const std::string&) override { return true; }

  std::vector<std::function<void()>> looks_;
};

class SettledClickHost : public DeferredScriptHost {
 public:
  std::deque<Gesture> script;    // until the run starts
  std::function<void()> onPoll;  // runs at every poll, to watch the machine

  void StartScript() { StartDriver(gestures_.Commands(script), gestures_); }
  bool ranOut() const { return ScriptRanOut(); }

  void PollEvents(std::vector<HostEvent>& out) override {
    if (onPoll) onPoll();
    TestHost::PollEvents(out);
  }

 private:
  GestureScript gestures_;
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

  // Plays the gestures during the step; the exit status when the step ended the
  // program, -1 when it returned.
  template <typename Step>
  int Run(Step step) {
    host.StartScript();
    return EndStatus(step);
  }
};

}  // namespace twofold::testing
