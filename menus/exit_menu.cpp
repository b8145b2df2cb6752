#include "menus/exit_menu.h"

#include <string>

#include "engine/program.h"
#include "input/input_wait.h"
#include "menus/buttons.h"
#include "menus/game_menu.h"
#include "menus/settings_file.h"

namespace twofold {

namespace {

constexpr int kButtonColumn = 30;
constexpr int kFlagRow = 13;
constexpr int kSaveRow = 15;
constexpr int kExitRow = 17;
constexpr int kReturnRow = 19;
constexpr const char* kSaveLabel = "  save settings and exit  ";
// Shown while the save button is held; it differs from the label drawn.
constexpr const char* kSavingLabel = "   save settings on exit  ";
constexpr const char* kExitLabel = "           exit           ";
constexpr const char* kReturnLabel = "  return to options menu  ";

std::string FlagLabel(const Program& program) {
  return "opening instructions " + program.menus.InstructionsFlag;
}

void DrawExitMenu(Program& program) {
  Machine& machine = program.machine;
  machine.ClearScreen();
  machine.SetTextColour(5);
  DrawButtonAt(program, kFlagRow, kButtonColumn, FlagLabel(program).c_str());
  DrawButtonAt(program, kSaveRow, kButtonColumn, kSaveLabel);
  DrawButtonAt(program, kExitRow, kButtonColumn, kExitLabel);
  DrawButtonAt(program, kReturnRow, kButtonColumn, kReturnLabel);
}

void ToggleInstructionsFlag(Program& program) {
  std::string& flag = program.menus.InstructionsFlag;
  flag = flag == "(OFF)" ? "(ON) " : "(OFF)";
}

// The options menu, entered from here without its entry step. True when it asked for
// this menu again.
bool OptionsMenuAsksAgain(Program& program) {
  TableState& table = program.table;
  PressButtonAt(program, kReturnRow, kButtonColumn, kReturnLabel, 0);
  program.machine.ClearScreen();
  table.StartGameRequested = 0;
  table.ExitMenuRequested = 0;
  OptionsMenu(program, false);
  if (table.StartGameRequested != 0 || table.ExitMenuRequested == 0) return false;
  table.ExitMenuRequested = 0;
  return true;
}

// One showing of the menu; true when it is to be shown again.
bool RunExitMenu(Program& program) {
  Machine& machine = program.machine;
  DrawExitMenu(program);
  for (;;) {
    const Click click = WaitForClick(program, WaitMode::FreshPress);
    // Only the band of the buttons counts; there the row alone selects.
    const bool inBand = click.textColumn >= 28 && click.textColumn <= 55;
    const int row = inBand ? click.textRow : 0;
    if (row == kFlagRow) {
      PressButtonAt(program, kFlagRow, kButtonColumn, FlagLabel(program).c_str(), 0);
      ToggleInstructionsFlag(program);
      DrawButtonAt(program, kFlagRow, kButtonColumn, FlagLabel(program).c_str());
    } else if (row == kSaveRow) {
      PressButtonAt(program, kSaveRow, kButtonColumn, kSavingLabel, 0);
      SaveSettings(program);
      WriteInstructionsFlag(program);
      machine.EndProgram();
    } else if (row == kExitRow) {
      PressButtonAt(program, kExitRow, kButtonColumn, kExitLabel, 0);
      WriteInstructionsFlag(program);
      machine.EndProgram();
    } else if (row == kReturnRow) {
      return OptionsMenuAsksAgain(program);
    } else if (program.settings.soundOn != 0) {
      machine.Beep();
    }
  }
}

}  // namespace

void ExitMenu(Program& program) {
  while (RunExitMenu(program)) {
  }
}

}  // namespace twofold
