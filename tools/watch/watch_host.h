// The game's real window, played by a script: the program runs on the headless host's
// virtual clock and files (so the script plays exactly as twofold-replay plays it, the
// same deal at the same start time), and that clock is held to the real one, so the
// game moves at its own speed; its frames and sounds go to the window. The window's
// keys steer the pace: Space pauses, an arrow steps, Esc ends; its mouse is not the
// game's (the script's pointer is).
#pragma once

#include <cstdint>
#include <vector>

#include "host/headless/headless_host.h"
#include "host/host.h"
#include "tools/watch/paced_script.h"

namespace twofold::watch {

class WatchHost final : public Host {
 public:
  // window: a host with a real window and real time (the desktop's); its files are
  // not used.
  WatchHost(Host& window, PacedScript& script, int64_t timeOfDayAtZeroMicroseconds);

  int64_t NowMicroseconds() override { return headless_.NowMicroseconds(); }
  int64_t TimeOfDayAtZeroMicroseconds() override { return headless_.TimeOfDayAtZeroMicroseconds(); }
  int64_t RefreshIntervalMicroseconds() override { return headless_.RefreshIntervalMicroseconds(); }

  void PollEvents(std::vector<HostEvent>& out) override;
  void WaitForEvent(int64_t deadlineMicroseconds) override;
  void NoteInputWait(bool waiting) override { headless_.NoteInputWait(waiting); }

  void Present(const Frame& frame) override { window_.Present(frame); }

  void QueueTone(int frequencyHz, int64_t durationMicroseconds) override;
  int64_t SpeakerIdleAtMicroseconds() override { return headless_.SpeakerIdleAtMicroseconds(); }

  FileBytes ReadFile(std::string_view name, size_t maxBytes) override {
    return headless_.ReadFile(name, maxBytes);
  }
  WriteResult ReplaceFile(std::string_view name, std::string_view bytes) override {
    return headless_.ReplaceFile(name, bytes);
  }
  bool FileExists(std::string_view name) override { return headless_.FileExists(name); }
  bool RemoveFile(std::string_view name) override { return headless_.RemoveFile(name); }

  void ReportProblem(std::string_view text) override { headless_.ReportProblem(text); }

  // The player ended the watch (Esc or the window closed) before the script ran out.
  bool endedByPlayer() const { return endedByPlayer_; }

 private:
  // The real moment, on the window's clock, the virtual one stands for.
  int64_t RealMomentOf(int64_t virtualMicroseconds) const {
    return virtualMicroseconds + realMinusVirtual_;
  }
  void TakeWindowEvents(std::vector<HostEvent>& out);

  Host& window_;
  PacedScript& script_;
  HeadlessHost headless_;
  int64_t realMinusVirtual_ = 0;
  bool endedByPlayer_ = false;
};

}  // namespace twofold::watch
