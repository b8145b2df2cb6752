// "instr.dat": one quoted line, "(ON) " or "(OFF)", that decides whether the help viewer
// opens at start-up.
#include <array>

#include "menus/exit_menu.h"
#include "menus/menu_program.h"

namespace twofold {

namespace {

constexpr const char* kFlagFile = "instr.dat";

}  // namespace

bool OpensInstructions(const std::string& flag) {
  return flag == kInstructionsOn;
}

void ReadInstructionsFlag(MenuProgram& program) {
  Machine& machine = program.machine;
  machine.OpenFile(kFlagFile, FilePurpose::ReadRecords);
  program.menus.InstructionsFlag = machine.ReadTextField();
  machine.CloseFile();
}

// The file is replaced whole, so a missing old file is simply written anew and no
// interrupted write can leave half a flag behind.
void WriteInstructionsFlag(MenuProgram& program) {
  Machine& machine = program.machine;
  machine.OpenFile(kFlagFile, FilePurpose::WriteRecords);
  const std::array<RecordField, 1> line = {program.menus.InstructionsFlag};
  machine.WriteRecord(line);
  machine.CloseFile();
}

}  // namespace twofold
