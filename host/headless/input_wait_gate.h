// When a scripted click may land: once for each entry of the program into its input
// wait, while it still sits there settled. Every scripted input of the headless host
// (the replay tool's script, the tests' clicks) asks this one gate, so a script through
// several screens never depends on how long a screen takes to draw.
#pragma once

#include <cstdint>

namespace twofold {

class InputWaitGate {
 public:
  // What the program told the host; true when this is a new entry into the wait.
  bool Note(bool waiting) {
    const bool entered = waiting && !waiting_;
    if (entered) ++entries_;
    waiting_ = waiting;
    return entered;
  }
  bool waiting() const { return waiting_; }
  // The program waits, and no click has used this entry yet.
  bool ReadyForClick() const { return waiting_ && entries_ != taken_; }
  // A click (or a left press) has used the present entry.
  void TakeEntry() { taken_ = entries_; }
  // The entry a click used is over: the program left that wait (and may be in a new
  // one), so it has read the press.
  bool TakenEntryEnded() const { return !waiting_ || entries_ != taken_; }

 private:
  bool waiting_ = false;
  uint64_t entries_ = 0;
  uint64_t taken_ = 0;
};

}  // namespace twofold
