// A host for fuzz targets: the headless host's virtual clock and scripted input, with
// the working directory held in memory so that one run costs no disk access, and a
// bound on virtual time so that a program that never ends is reported as a hang.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"

namespace twofold {

// What the host does when virtual time passes the bound: a program that should have
// ended is a hang (abort, so the input is kept); a replay script that asks for hours of
// waiting is only ended, as a player would close the window.
enum class OnOverrun : uint8_t { Abort, Quit };

class FuzzHost final : public Host {
 public:
  FuzzHost(HeadlessInput& input, int64_t longestRunMicroseconds, OnOverrun onOverrun);

  int64_t NowMicroseconds() override { return now_; }
  int64_t TimeOfDayAtZeroMicroseconds() override { return kNoonMicroseconds; }
  int64_t RefreshIntervalMicroseconds() override { return 16667; }

  void PollEvents(std::vector<HostEvent>& out) override;
  void WaitForEvent(int64_t deadlineMicroseconds) override;
  void NoteInputWait(bool waiting) override { input_.NoteInputWait(waiting); }
  void Present(const Frame&) override {}

  void QueueTone(int frequencyHz, int64_t durationMicroseconds) override;
  int64_t SpeakerIdleAtMicroseconds() override;

  FileBytes ReadFile(std::string_view name, size_t maxBytes) override;
  WriteResult ReplaceFile(std::string_view name, std::string_view bytes) override;
  bool FileExists(std::string_view name) override;
  bool RemoveFile(std::string_view name) override;
  void ReportProblem(std::string_view) override { ++problems; }

  std::map<std::string, std::string, std::less<>> files;
  int problems = 0;

 private:
  // Past the bound: aborts, so that libFuzzer keeps the input, or reports the overrun.
  bool Overran() const;

  HeadlessInput& input_;
  int64_t longestRunMicroseconds_ = 0;
  OnOverrun onOverrun_ = OnOverrun::Abort;
  int64_t now_ = 0;
  int64_t speakerIdleAt_ = 0;
};

}  // namespace twofold
