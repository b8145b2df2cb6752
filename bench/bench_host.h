// A host for benchmarks: a virtual clock that jumps to every deadline, no input, presents
// counted and nothing else, and the shipped data files read once into memory. Waits cost
// no real time, so what a benchmark measures is the drawing and the machine's own
// bookkeeping.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "host/host.h"

namespace twofold::bench {

class BenchHost final : public Host {
 public:
  BenchHost() {
    for (const auto& entry : std::filesystem::directory_iterator(TWOFOLD_DATA_DIR)) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      files_[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in),
                                                  std::istreambuf_iterator<char>()};
    }
  }

  int64_t NowMicroseconds() override { return now_; }
  int64_t TimeOfDayAtZeroMicroseconds() override { return 12LL * 3600 * 1000000; }
  int64_t RefreshIntervalMicroseconds() override { return 16667; }

  void PollEvents(std::vector<HostEvent>&) override { now_ += 100; }
  void WaitForEvent(int64_t deadlineMicroseconds) override {
    if (deadlineMicroseconds > now_) now_ = deadlineMicroseconds;
  }
  void NoteInputWait(bool) override {}
  void Present(const Frame&) override { ++presents_; }

  void QueueTone(int, int64_t durationMicroseconds) override {
    speakerIdleAt_ = std::max(speakerIdleAt_, now_) + durationMicroseconds;
  }
  int64_t SpeakerIdleAtMicroseconds() override { return std::max(speakerIdleAt_, now_); }

  FileBytes ReadFile(std::string_view name, size_t maxBytes) override {
    const auto found = files_.find(std::string(name));
    if (found == files_.end()) return {FileStatus::NotFound, {}};
    return {FileStatus::Ok, found->second.substr(0, maxBytes)};
  }
  WriteResult ReplaceFile(std::string_view, std::string_view) override { return {}; }
  bool FileExists(std::string_view name) override { return files_.count(std::string(name)) != 0; }
  bool RemoveFile(std::string_view) override { return true; }
  void ReportProblem(std::string_view) override {}

  int64_t presents() const { return presents_; }

 private:
  std::map<std::string, std::string> files_;
  int64_t now_ = 0;
  int64_t speakerIdleAt_ = 0;
  int64_t presents_ = 0;
};

}  // namespace twofold::bench
