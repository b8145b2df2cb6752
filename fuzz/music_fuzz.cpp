// The music player: the input is a few music strings, one a line, played one after
// the other so that the state each leaves is what the next starts from.
#include <string_view>

#include "fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace twofold;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  // A long phrase is only long in virtual time; no bound is needed for it.
  FuzzRun run({}, INT64_MAX / 4);
  run.Run([text](Program& program) {
    program.machine.SetGraphicsMode();
    size_t start = 0;
    while (start <= text.size()) {
      const size_t end = std::min(text.find('\n', start), text.size());
      program.machine.PlayMusic(text.substr(start, end - start));
      start = end + 1;
    }
  });
  return 0;
}
