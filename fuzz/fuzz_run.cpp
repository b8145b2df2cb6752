/*
 * Builds a program on an in-memory host, feeds it scripted commands or a constant key, and turns
 * the exception that ends it into a status.
 */
#include "fuzz/fuzz_run.h"

namespace twofold {

const FileMap& ShippedFiles() {
  static const FileMap files = ReadDirectoryFiles(TWOFOLD_DATA_DIR);
  return files;
}

// Members are built in declaration order: scripted_ looks at the commands before driver_ moves
// them away, and bounded_ needs keys_ and driver_ to exist.
FuzzRun::FuzzRun(std::vector<ScriptCommand> commands, int64_t longestRunMicroseconds,
                 OnOverrun onOverrun)
    : scripted_(!commands.empty()),
      driver_(std::move(commands), ScriptEnd{}, snapshots_),
      bounded_(scripted_ ? static_cast<HeadlessInput&>(driver_) : keys_, longestRunMicroseconds,
               onOverrun),
      host_(bounded_, HeadlessSetup{kNoonMicroseconds, HeadlessFiles::InMemory, false}),
      program_(std::make_unique<Program>(host_)) {
  files() = ShippedFiles();
}

int FuzzRun::Run(const std::function<void(Program&)>& step) {
  try {
    step(*program_);
  } catch (const ProgramEnd& end) {
    return end.status;
  }
  return -1;
}

void KeyAtEveryPoll::Poll(int64_t, std::vector<HostEvent>& out) {
  out.push_back(HostEvent::KeyPress(' '));
}

}  // namespace twofold
