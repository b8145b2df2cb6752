// Plays a parsed replay script into the headless host, at the program's own pace: each
// command acts at one of the program's polls, clicks land only while the program sits
// in its input wait.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/headless/input_wait_gate.h"
#include "tools/replay/replay_script.h"

namespace twofold {

// Writes what the program shows; false when the file could not be written.
class ReplaySnapshots {
 public:
  virtual ~ReplaySnapshots() = default;
  virtual bool WriteShot(const std::string& path) = 0;
  virtual bool WriteText(const std::string& path) = 0;
};

struct ScriptEnd {
  std::string shotPath;  // written when the script runs out; empty for none
  std::string textPath;
};

inline constexpr int64_t kLongestInputWaitMicroseconds = 600LL * 1000000;

// Commands for scripts written in code (the tests, the fuzz targets).
ScriptCommand ClickCommand(int x, int y);
ScriptCommand KeyCommand(uint8_t character, uint8_t scanCode = 0);
ScriptCommand WaitCommand(int64_t microseconds);
ScriptCommand IdleCommand();

class ScriptDriver final : public HeadlessInput {
 public:
  ScriptDriver(std::vector<ScriptCommand> commands, ScriptEnd end, ReplaySnapshots& snapshots);

  // The program plays with keyboard play on: a key that it turns into a click uses the
  // input wait's entry as a click does.
  void SetKeyboardPlay(bool on) { keyboardPlay_ = on; }
  // More commands, for a script written while it plays; before the last has run.
  void Append(const std::vector<ScriptCommand>& commands);
  // Every command given so far has run.
  bool AllRun() const { return next_ == commands_.size(); }
  // A click's button is down, waiting for the program to read it.
  bool HoldsClick() const { return releasePending_; }
  // The commands from `index` on wait, not yet begun, until the hold is moved on (a
  // watch's pace): the script does not run out while they wait.
  void HoldFrom(size_t index) { holdFrom_ = index; }
  // The command that runs next (the number of commands done).
  size_t nextCommand() const { return next_; }
  // Nothing is under way: the next command has not begun and no click holds its button.
  bool BetweenCommands() const { return !started_ && !releasePending_; }

  void Poll(int64_t nowMicroseconds, std::vector<HostEvent>& out) override;
  int64_t WakeAtMicroseconds(int64_t nowMicroseconds) override;
  void NoteInputWait(bool waiting) override;

  // The driver has asked the program to end (it sent Quit): the script ran out, or
  // failed with error().
  bool quitSent() const { return quitSent_; }
  const std::string& error() const { return error_; }

 private:
  // Runs the current command at this poll; true when the next one may run now too.
  bool Step(int64_t now, std::vector<HostEvent>& out);
  void Finish();
  void EndScript(std::vector<HostEvent>& out);
  void Fail(int lineNumber, std::string message, std::vector<HostEvent>& out);

  std::vector<ScriptCommand> commands_;
  ScriptEnd end_;
  ReplaySnapshots& snapshots_;
  size_t next_ = 0;
  size_t holdFrom_ = SIZE_MAX;
  bool started_ = false;  // the current command has begun
  int64_t startedAt_ = 0;
  bool finishedThisPoll_ = false;
  // A click's press was delivered at clickPressedAt_; it is let go once the program has
  // read it, as a person holds a button until the game answers.
  bool releasePending_ = false;
  int clickLineNumber_ = 0;
  int64_t clickPressedAt_ = 0;
  bool keyboardPlay_ = false;
  InputWaitGate gate_;
  bool quitSent_ = false;
  std::string error_;
};

}  // namespace twofold
