// A replay script played at a pace a person can follow: a move every half second at
// most, each click of a move a quarter of a second after the one before, and a pause
// that holds the next move until it is lifted or one step is asked for. The script's
// moves are the lines its "# 12. ..." comments head (as twofold-solve writes them);
// in a script with none, every click is a move. Underneath, the replay tool's own
// driver plays each command, so the game sees exactly what twofold-replay gives it;
// only where the replay ends the program once the script has run out, a watch leaves
// the game as it stands for the player to look at, until the player ends it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "host/headless/headless_host.h"
#include "tools/replay/script_driver.h"

namespace twofold::watch {

inline constexpr int64_t kMovePaceMicroseconds = 500000;
inline constexpr int64_t kClickGapMicroseconds = 250000;

// A command the pace holds back until its time: a move's first, or a click within one.
struct WatchStep {
  size_t command = 0;  // its index among the script's commands
  bool startsMove = false;
  std::string words;  // the move's comment, "12. ...", or the click itself
};

std::vector<WatchStep> WatchSteps(std::string_view scriptText,
                                  const std::vector<ScriptCommand>& commands);

class PacedScript final : public HeadlessInput {
 public:
  // onMove hears each move's words as the move begins; onPlayed, once, that the script
  // has run out.
  PacedScript(ScriptDriver& driver, std::vector<WatchStep> steps,
              std::function<void(const std::string&)> onMove, std::function<void()> onPlayed);

  // Space: holds the next move, or lets the moves go on.
  void TogglePause();
  // An arrow: holds the moves after the next one.
  void StepOnce();
  bool paused() const { return paused_; }
  // Every command has run as written.
  bool played() const { return played_; }

  void Poll(int64_t nowMicroseconds, std::vector<HostEvent>& out) override;
  int64_t WakeAtMicroseconds(int64_t nowMicroseconds) override;
  void NoteInputWait(bool waiting) override { driver_.NoteInputWait(waiting); }

 private:
  bool AtHold() const;
  int64_t ReleaseAtMicroseconds() const;
  void Release(int64_t nowMicroseconds);

  ScriptDriver& driver_;
  std::vector<WatchStep> steps_;
  std::function<void(const std::string&)> onMove_;
  std::function<void()> onPlayed_;
  bool played_ = false;
  size_t next_ = 0;  // of steps_, the next held back
  bool paused_ = false;
  int stepsAllowed_ = 0;  // moves a paused watch may still begin
  int64_t lastClickAt_ = INT64_MIN / 2;
  int64_t lastMoveAt_ = INT64_MIN / 2;
};

}  // namespace twofold::watch
