/*
 * Runs the menu that ends the program or goes back to the options menu. ExitMenu draws the buttons
 * once, then loops over offering targets, waiting and acting on the row that was clicked. The
 * instructions flag is switched in memory only; both ending items write it out, but the settings
 * are written by the save item alone. Going back writes nothing and keeps the flag as switched.
 */
#include "menus/exit_menu.h"

#include <string>

#include "input/input_wait.h"
#include "menus/buttons.h"
#include "menus/menu_program.h"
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

// Both flag texts are five characters long, so the label has 26 like the other buttons here and
// the button keeps its width when switched.
std::string FlagLabel(const MenuProgram& program) {
  return "opening instructions " + program.menus.InstructionsFlag;
}

void DrawExitMenu(MenuProgram& program) {
  Machine& machine = program.machine;
  machine.ClearScreen();
  machine.SetTextColour(5);
  DrawButtonAt(program, kFlagRow, kButtonColumn, FlagLabel(program).c_str());
  DrawButtonAt(program, kSaveRow, kButtonColumn, kSaveLabel);
  DrawButtonAt(program, kExitRow, kButtonColumn, kExitLabel);
  DrawButtonAt(program, kReturnRow, kButtonColumn, kReturnLabel);
}

ClickTargets ExitMenuTargets(const MenuProgram& program) {
  ClickTargets targets;
  AddButton(targets, kFlagRow, kButtonColumn, FlagLabel(program));
  AddButton(targets, kSaveRow, kButtonColumn, kSaveLabel);
  AddButton(targets, kExitRow, kButtonColumn, kExitLabel);
  AddButton(targets, kReturnRow, kButtonColumn, kReturnLabel);
  return targets;
}

void ToggleInstructionsFlag(MenuProgram& program) {
  std::string& flag = program.menus.InstructionsFlag;
  // The left side is a std::string, so this compares contents. Any text other than "(OFF)" becomes
  // "(OFF)", including one that is neither of the two known texts.
  flag = flag == kInstructionsOff ? kInstructionsOn : kInstructionsOff;
}

}  // namespace

void ExitMenu(MenuProgram& program) {
  Machine& machine = program.machine;
  DrawExitMenu(program);
  for (;;) {
    // Built anew each round because the flag button's label may have changed.
    machine.OfferClickTargets(ExitMenuTargets(program));
    const Click click = WaitForClick(machine, program.settings.mouseSensitivity);
    // Only the band of the buttons counts; there the row alone selects.
    const bool inBand = click.textColumn >= 28 && click.textColumn <= 55;
    // Row 0 belongs to no button, so a click outside the band falls through to the beep, like one
    // between the rows.
    const int row = inBand ? click.textRow : 0;
    if (row == kFlagRow) {
      // The press shows the old label; the flag is switched after it, and the redraw shows the new
      // one.
      PressButtonAt(program, kFlagRow, kButtonColumn, FlagLabel(program).c_str());
      ToggleInstructionsFlag(program);
      DrawButtonAt(program, kFlagRow, kButtonColumn, FlagLabel(program).c_str());
    } else if (row == kSaveRow) {
      PressButtonAt(program, kSaveRow, kButtonColumn, kSavingLabel);
      // Both writes must come before EndProgram, the last step of this branch.
      SaveSettings(program);
      WriteInstructionsFlag(program);
      machine.EndProgram();
    } else if (row == kExitRow) {
      PressButtonAt(program, kExitRow, kButtonColumn, kExitLabel);
      // Settings changed since the last save are not written here, only the flag.
      WriteInstructionsFlag(program);
      machine.EndProgram();
    } else if (row == kReturnRow) {
      PressButtonAt(program, kReturnRow, kButtonColumn, kReturnLabel);
      machine.ClearScreen();
      return;
    } else if (program.settings.soundOn != 0) {
      machine.Beep();
    }
  }
}

}  // namespace twofold
