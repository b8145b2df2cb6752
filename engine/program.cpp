#include "engine/program.h"

namespace twofold {

int RunProgram(Program& program) {
  try {
    Machine& m = program.machine;
    m.SetGraphicsMode();
    // Start-up and the games follow here as they are built.
    for (;;) {
      m.IdleUntilNextClockStep();
      if (!m.ReadKey().empty()) m.EndProgram();
    }
  } catch (const ProgramEnd& end) {
    return end.status;
  }
}

}  // namespace twofold
