// One fuzz input's run: a fresh program on a fuzz host whose working directory holds
// the shipped files, driven by a few scripted commands, each step caught at the
// program's end as main would catch it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/program.h"
#include "fuzz/fuzz_host.h"
#include "tools/replay/replay_script.h"
#include "tools/replay/script_driver.h"

namespace twofold {

// Every file of the build's data directory, read once.
const FileMap& ShippedFiles();

class NoSnapshots final : public ReplaySnapshots {
 public:
  bool WriteShot(const std::string&) override { return true; }
  bool WriteText(const std::string&) override { return true; }
};

// Input for a step that reads no clicks: a key at every poll, so that a fatal
// report ends at once and nothing else waits on the player.
class KeyAtEveryPoll final : public HeadlessInput {
 public:
  void Poll(int64_t, std::vector<HostEvent>& out) override;
  int64_t WakeAtMicroseconds(int64_t nowMicroseconds) override { return nowMicroseconds; }
  void NoteInputWait(bool) override {}
};

// A fatal report ends only after a key. A run without commands gets a key at every
// poll; a scripted run ends on the Quit the driver sends once the script has run out,
// which the report takes as its key.
class FuzzRun {
 public:
  explicit FuzzRun(std::vector<ScriptCommand> commands = {},
                   int64_t longestRunMicroseconds = 3600LL * 1000000,
                   OnOverrun onOverrun = OnOverrun::Abort);

  // Runs the step and returns the program's exit status, or -1 when the step returned.
  int Run(const std::function<void(Program&)>& step);

  // The program's working directory, in memory.
  FileMap& files() { return host_.memoryFiles().files; }
  Program& program() { return *program_; }

 private:
  NoSnapshots snapshots_;
  bool scripted_ = false;
  KeyAtEveryPoll keys_;
  ScriptDriver driver_;
  BoundedInput bounded_;
  HeadlessHost host_;
  std::unique_ptr<Program> program_;
};

// A fuzz input taken apart: a few leading bytes choose, the rest is the file.
class FuzzBytes {
 public:
  FuzzBytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t TakeByte() {
    if (size_ == 0) return 0;
    --size_;
    return *data_++;
  }
  std::string Rest() const { return {reinterpret_cast<const char*>(data_), size_}; }

 private:
  const uint8_t* data_;
  size_t size_;
};

}  // namespace twofold
