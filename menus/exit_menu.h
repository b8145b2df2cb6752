// The exit menu, the normal way out of the program, and the instructions flag.
#pragma once

namespace twofold {

struct Program;

// Ends the program through its two ending items. Returns only after
// "  return to options menu  " and the options menu it then runs: when that menu asks
// for the exit menu again, this menu starts again itself, so on return
// ExitMenuRequested is 0 and StartGameRequested tells whether a game starts (else play
// goes back to the table).
void ExitMenu(Program& program);

void ReadInstructionsFlag(Program& program);
void WriteInstructionsFlag(Program& program);

}  // namespace twofold
