// Plays a mouse script with the keyboard alone, on a program with keyboard play on:
// each click becomes the arrow keys that take the pointer, from where it stands, to the
// offered place nearest the click, then Enter; every other command is played as it
// is, and a key that the layer turns into a click is followed by an idle. What it
// played is kept as script text, so that it can be replayed with
// `twofold-replay --keyboard`.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "screen/machine.h"
#include "tools/replay/script_driver.h"

namespace twofold::testing {

// The arrows that take the pointer to the goal by the fewest steps; nothing when no
// steps reach it.
std::optional<std::vector<PointerStep>> StepsTo(const ClickTargets& targets, PixelPoint from,
                                                PixelPoint goal);

class KeyboardScriptWriter final : public HeadlessInput {
 public:
  KeyboardScriptWriter(std::vector<ScriptCommand> mouseScript, ReplaySnapshots& snapshots);

  // The machine whose places and pointer the clicks are planned from; before it runs.
  void Watch(const Machine& machine) { machine_ = &machine; }

  void Poll(int64_t now, std::vector<HostEvent>& out) override;
  int64_t WakeAtMicroseconds(int64_t now) override { return driver_.WakeAtMicroseconds(now); }
  void NoteInputWait(bool waiting) override { driver_.NoteInputWait(waiting); }

  // The script played so far, one command a line.
  const std::string& scriptText() const { return scriptText_; }
  // For each click played so far, its line in the mouse script and the keys it took
  // (the arrows and the Enter).
  struct PlannedClick {
    int lineNumber = 0;
    int keys = 0;
  };
  const std::vector<PlannedClick>& plannedClicks() const { return plannedClicks_; }
  // Why the script could not be played; empty when all went well.
  const std::string& problem() const;

 private:
  void Play(const std::vector<ScriptCommand>& commands);
  void FeedDriver();
  void PlanClick();

  std::vector<ScriptCommand> mouseScript_;
  size_t next_ = 0;
  std::optional<ScriptCommand> pendingClick_;  // its idle has been given to the driver
  ScriptDriver driver_;
  const Machine* machine_ = nullptr;
  std::string scriptText_;
  std::vector<PlannedClick> plannedClicks_;
  std::string problem_;
};

}  // namespace twofold::testing
