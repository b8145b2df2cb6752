// A host with no display and no real time, for replays and program tests: a virtual
// monotonic clock, input from a driver, tones and presents recorded, files in the
// working directory.
#pragma once

#include <cstdint>
#include <vector>

#include "host/files/working_directory.h"
#include "host/host.h"

namespace twofold {

// Whoever feeds the headless host its input (the replay tool's script, a test).
class HeadlessInput {
 public:
  virtual ~HeadlessInput() = default;
  // The program polls at nowMicroseconds: append the events it gets now.
  virtual void Poll(int64_t nowMicroseconds, std::vector<HostEvent>& out) = 0;
  // The earliest virtual moment at which the input has something to do; a wait of the
  // program ends there. nowMicroseconds or earlier means "poll me now".
  virtual int64_t WakeAtMicroseconds(int64_t nowMicroseconds) = 0;
  virtual void NoteInputWait(bool waiting) = 0;
};

struct PlayedTone {
  int frequencyHz = 0;
  int64_t durationMicroseconds = 0;
  friend bool operator==(const PlayedTone&, const PlayedTone&) = default;
};

inline constexpr int64_t kNoonMicroseconds = 12LL * 3600 * 1000000;

class HeadlessHost final : public Host {
 public:
  // The clock starts at 0, when the local time of day is timeOfDayAtZeroMicroseconds.
  // A run that holds the working directory's lock hands it over.
  explicit HeadlessHost(HeadlessInput& input,
                        int64_t timeOfDayAtZeroMicroseconds = kNoonMicroseconds,
                        PlayDirectoryLock lock = {});

  int64_t NowMicroseconds() override { return now_; }
  int64_t TimeOfDayAtZeroMicroseconds() override { return timeOfDayAtZero_; }
  int64_t RefreshIntervalMicroseconds() override { return kRefreshIntervalMicroseconds; }

  // Each poll moves the clock on by a small step, so that a loop that polls without
  // ever waiting still sees time pass.
  void PollEvents(std::vector<HostEvent>& out) override;
  // Jumps the clock to the deadline or to the input's next moment, whichever is first.
  void WaitForEvent(int64_t deadlineMicroseconds) override;
  void NoteInputWait(bool waiting) override { input_.NoteInputWait(waiting); }

  void Present(const Frame&) override { ++presents_; }

  void QueueTone(int frequencyHz, int64_t durationMicroseconds) override;
  int64_t SpeakerIdleAtMicroseconds() override;

  FileBytes ReadFile(std::string_view name, size_t maxBytes) override;
  WriteResult ReplaceFile(std::string_view name, std::string_view bytes) override;
  bool FileExists(std::string_view name) override;
  bool RemoveFile(std::string_view name) override;

  void ReportProblem(std::string_view text) override;

  const std::vector<PlayedTone>& tones() const { return tones_; }
  int presents() const { return presents_; }

  static constexpr int64_t kPollStepMicroseconds = 100;
  static constexpr int64_t kRefreshIntervalMicroseconds = 16667;

 private:
  HeadlessInput& input_;
  int64_t timeOfDayAtZero_ = kNoonMicroseconds;
  int64_t now_ = 0;
  int64_t speakerIdleAt_ = 0;
  std::vector<PlayedTone> tones_;
  int presents_ = 0;
  WorkingDirectory files_;
};

}  // namespace twofold
