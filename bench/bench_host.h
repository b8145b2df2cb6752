// The headless host as the benchmarks use it: no input, so the virtual clock jumps to
// every deadline, and the shipped data files read once into memory. Waits cost no real
// time, so what a benchmark measures is the drawing and the machine's own bookkeeping.
#pragma once

#include <cstdint>
#include <vector>

#include "host/headless/headless_host.h"

namespace twofold::bench {

class NoInput final : public HeadlessInput {
 public:
  void Poll(int64_t, std::vector<HostEvent>&) override {}
  int64_t WakeAtMicroseconds(int64_t) override { return INT64_MAX; }
  void NoteInputWait(bool) override {}
};

struct NoInputHolder {
  NoInput noInput;
};

class BenchHost final : private NoInputHolder, public HeadlessHost {
 public:
  BenchHost()
      : HeadlessHost(noInput, HeadlessSetup{kNoonMicroseconds, HeadlessFiles::InMemory, false}) {
    memoryFiles().files = ReadDirectoryFiles(TWOFOLD_DATA_DIR);
  }
};

}  // namespace twofold::bench
