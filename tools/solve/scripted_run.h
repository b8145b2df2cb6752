// The whole program on the headless host, driven by a replay script through the replay
// tool's own driver as twofold-replay runs it, with the play directory's files in
// memory.
#pragma once

#include <cstdint>
#include <string>

#include "host/files/memory_files.h"
#include "table/table_state.h"

namespace twofold::solve {

struct ScriptedRun {
  TableState table;  // as the program left it when it ended
  int status = 0;
  std::string error;  // the script's own failure, empty when it ran out as written
};

ScriptedRun RunScript(const std::string& scriptText, int64_t startMicroseconds,
                      const FileMap& files);

}  // namespace twofold::solve
