// The whole program on the headless host in the working directory, driven by a replay
// script through the replay tool's own driver, as twofold-replay runs it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/table_state.h"

namespace twofold::solve {

struct ScriptedRun {
  TableState table;  // as the program left it when it ended
  int status = 0;
  std::string error;  // the script's own failure, empty when it ran out as written
};

ScriptedRun RunScript(const std::string& scriptText, int64_t startMicroseconds);

}  // namespace twofold::solve
