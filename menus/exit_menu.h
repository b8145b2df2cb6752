// The exit menu, the normal way out of the program, and the instructions flag.
#pragma once

#include <string>

namespace twofold {

struct MenuProgram;

// Ends the program through its two ending items. Returns only after
// "  return to options menu  ", pressed, with the screen cleared for that menu.
void ExitMenu(MenuProgram& program);

// The flag's two texts. "instr.dat" may hold another, which reads as off and is shown
// and written back as it stands until the player switches it.
inline constexpr const char* kInstructionsOn = "(ON) ";
inline constexpr const char* kInstructionsOff = "(OFF)";
bool OpensInstructions(const std::string& flag);

void ReadInstructionsFlag(MenuProgram& program);
void WriteInstructionsFlag(MenuProgram& program);

}  // namespace twofold
