// The replay script parser, and the start time the command line takes; a script that
// parses is then played into the program as the replay tool plays it.
#include <string_view>
#include <variant>

#include "fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace twofold;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ParseTimeOfDay(text);
  auto parsed = ParseScript(text);
  auto* commands = std::get_if<std::vector<ScriptCommand>>(&parsed);
  if (commands == nullptr || commands->empty()) return 0;
  // A script may ask for hours of waiting, and the title animation it waits through
  // costs real time too: past four virtual minutes the run is ended as if the window
  // were closed.
  FuzzRun run(std::move(*commands), 240LL * 1000000, OnOverrun::Quit);
  run.Run([](Program& program) { RunProgram(program); });
  return 0;
}
