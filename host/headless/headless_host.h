// The one host with no display and no real time, for everything that is not the
// desktop (the replay tool, the tests, the fuzz targets, the benchmarks): a virtual
// clock, input from a driver, tones, presents and problems recorded, files in the
// working directory or in memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/files/memory_files.h"
#include "host/files/working_directory.h"
#include "host/headless/virtual_clock.h"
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

enum class HeadlessFiles { WorkingDirectory, InMemory };

struct HeadlessSetup {
  int64_t timeOfDayAtZeroMicroseconds = kNoonMicroseconds;
  HeadlessFiles files = HeadlessFiles::WorkingDirectory;
  bool problemsToStandardError = true;  // they are kept in problems() either way
};

class HeadlessHost : public Host {
 public:
  // The clock starts at 0, when the local time of day is timeOfDayAtZeroMicroseconds;
  // files are those of the working directory. A run that holds the working
  // directory's lock hands it over.
  explicit HeadlessHost(HeadlessInput& input,
                        int64_t timeOfDayAtZeroMicroseconds = kNoonMicroseconds,
                        PlayDirectoryLock lock = {});
  HeadlessHost(HeadlessInput& input, const HeadlessSetup& setup, PlayDirectoryLock lock = {});

  int64_t NowMicroseconds() override { return clock_.now; }
  int64_t TimeOfDayAtZeroMicroseconds() override { return clock_.timeOfDayAtZero; }
  int64_t RefreshIntervalMicroseconds() override {
    return VirtualClock::kRefreshIntervalMicroseconds;
  }

  // Each poll moves the clock on by its step.
  void PollEvents(std::vector<HostEvent>& out) override;
  // Jumps the clock to the deadline or to the input's next moment, whichever is first.
  void WaitForEvent(int64_t deadlineMicroseconds) override;
  void NoteInputWait(bool waiting) override { input_.NoteInputWait(waiting); }

  void Present(const Frame&) override { ++presents_; }

  void QueueTone(int frequencyHz, int64_t durationMicroseconds) override;
  int64_t SpeakerIdleAtMicroseconds() override { return clock_.SpeakerIdleAt(); }

  FileBytes ReadFile(std::string_view name, size_t maxBytes) override;
  WriteResult ReplaceFile(std::string_view name, std::string_view bytes) override;
  bool FileExists(std::string_view name) override;
  bool RemoveFile(std::string_view name) override;

  void ReportProblem(std::string_view text) override;

  VirtualClock& clock() { return clock_; }
  // The files of a host set up with HeadlessFiles::InMemory.
  MemoryFiles& memoryFiles() { return memory_; }
  const std::vector<PlayedTone>& tones() const { return tones_; }
  int presents() const { return presents_; }
  const std::vector<std::string>& problems() const { return problems_; }

  static constexpr int64_t kPollStepMicroseconds = 100;
  static constexpr int64_t kRefreshIntervalMicroseconds =
      VirtualClock::kRefreshIntervalMicroseconds;

 private:
  HeadlessInput& input_;
  HeadlessSetup setup_;
  VirtualClock clock_;
  WorkingDirectory directory_;
  MemoryFiles memory_;
  std::vector<PlayedTone> tones_;
  std::vector<std::string> problems_;
  int presents_ = 0;
};

}  // namespace twofold
