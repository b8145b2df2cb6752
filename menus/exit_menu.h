// The exit menu, the normal way out of the program, and the instructions flag.
#pragma once

namespace twofold {

struct Program;

// Ends the program through its two ending items. Returns only after
// "  return to options menu  " and the options menu it then runs have returned; the
// table's requests then tell the caller what follows.
void ExitMenu(Program& program);

void ReadInstructionsFlag(Program& program);
void WriteInstructionsFlag(Program& program);

}  // namespace twofold
