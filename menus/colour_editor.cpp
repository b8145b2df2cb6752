/*
 * Lets the player change one palette register step by step while the screen shows the result.
 * ColourEditor draws the step buttons, then loops: it waits for a click or a held press, maps the
 * text column to a button, applies that button's steps to the caller's triple and writes the
 * registers. A click in the colour menu's band ends the loop, and its item number goes back to the
 * caller, so the same click serves as the next menu choice.
 */
#include "menus/colour_editor.h"

#include "input/input_wait.h"
#include "input/wait_seconds.h"
#include "menus/buttons.h"
#include "menus/colour_menu.h"
#include "menus/menu_program.h"
#include "menus/settings_file.h"
#include "render/button_face.h"

namespace twofold {

namespace {

constexpr int kTopLevel = 63;
constexpr int kPromptAttribute = 5;
constexpr int kPercentRow = 3;
constexpr int kLegendRow = 7;
constexpr int kLegendColumn = 28;
constexpr int kClearedBottom = 112;
constexpr int kColourMenuBase = 9;
constexpr float kStepPauseSeconds = 0.01f;

// The colour menu's buttons stand below the editor, rows 11-19 at columns 28-55.
bool OnColourMenu(int row, int column) {
  // The band is wider than the buttons: a label of 25 characters at column 30 covers columns
  // 30-54. Rows between two buttons, such as 12, count as well and end the editor.
  return row >= 11 && row <= 19 && column >= 28 && column <= 55;
}

int StepLevel(int level, int step) {
  // A step of 0 returns before the limits are tested, so a colour the button does not change keeps
  // its level even when that is 64 or -1.
  if (step == 0) return level;
  const int stepped = level + step;
  if (stepped == kTopLevel + 1) return kTopLevel;
  if (stepped == -1) return 0;
  return stepped;
}

void WriteLevel(Machine& machine, int column, const char* label, int level) {
  machine.LocateText(kPercentRow, column);
  machine.PrintText(label);
  machine.PrintNumber(LevelPercent(level));
  // The blank wipes the end of a longer old text. When 100% becomes 98%, the new sign lands on the
  // old last zero and the blank on the old sign.
  machine.PrintText("% ");
}

void WritePercentages(Machine& machine, const RgbTriple& working) {
  machine.SetTextColour(kPromptAttribute);
  WriteLevel(machine, 23, "red:  ", working.red);
  WriteLevel(machine, 36, "green:  ", working.green);
  WriteLevel(machine, 51, "blue:  ", working.blue);
}

void FillStepButtons(Machine& machine) {
  for (int button = 1; button <= 8; ++button) {
    const StepButton& step = kStepButtons[static_cast<size_t>(button)];
    machine.FillBox(step.left, kStepButtonTop, step.left + kStepButtonWidth,
                    kStepButtonTop + kStepButtonHeight, step.fillAttribute);
  }
}

void DrawStepButtonPressed(MenuProgram& program, int button) {
  DrawBevel(program.machine, Bevel::Pressed, kStepButtonWidth, kStepButtonHeight,
            kStepButtons[static_cast<size_t>(button)].left, kStepButtonTop);
}

void SetRegister(Machine& machine, int registerIndex, const RgbTriple& colour) {
  machine.SetDacColour(registerIndex, colour.red, colour.green, colour.blue);
}

// The edited register, then the two registers that follow the background and the
// prompt colour, whichever register is being edited.
void WriteRegisters(MenuProgram& program, int registerIndex, const RgbTriple& working) {
  Machine& machine = program.machine;
  Settings& settings = program.settings;
  SetRegister(machine, registerIndex, working);
  // Only an edit of register 5 or 0 gives a new derived colour; for the others the two writes
  // below repeat the stored ones. Derived colours go into the settings at once, while the edited
  // triple reaches its setting only after the editor returns.
  if (registerIndex == 5) settings.PressedTextColour = PressedTextFor(working);
  if (registerIndex == 0) settings.ButtonFaceColour = ButtonFaceFor(working);
  SetRegister(machine, 4, settings.PressedTextColour);
  SetRegister(machine, 2, settings.ButtonFaceColour);
}

// The step buttons on their row, then the colour menu below, whose buttons end the
// editor.
ClickTargets EditorTargets() {
  ClickTargets targets;
  for (int button = 1; button <= 8; ++button) {
    const ButtonBox box{kStepButtonWidth, kStepButtonHeight,
                        kStepButtons[static_cast<size_t>(button)].left, kStepButtonTop};
    AddPlace(targets, BoxCentre(box));
  }
  // The range binds to a member of the returned temporary, which keeps the whole object alive for
  // the loop, so its lanes can be moved out.
  for (TargetLane& lane : ColourMenuTargets().lanes) targets.lanes.push_back(std::move(lane));
  return targets;
}

}  // namespace

// The hit ranges leave one gap, column 42 between buttons 4 and 5. It gives 0, as does any column
// outside 20-62.
int StepButtonAt(int column) {
  for (int button = 1; button <= 8; ++button) {
    const StepButton& step = kStepButtons[static_cast<size_t>(button)];
    if (column >= step.firstColumn && column <= step.lastColumn) return button;
  }
  return 0;
}

// Each level is held on its own, so a step up and a step down need not cancel out: {63, 10, 0}
// becomes {63, 11, 1} with button 5, and button 4 then makes it {62, 10, 0}.
RgbTriple ApplyStep(const RgbTriple& working, int button) {
  if (button < 1 || button > 8) return working;
  const StepButton& step = kStepButtons[static_cast<size_t>(button)];
  return {StepLevel(working.red, step.redStep), StepLevel(working.green, step.greenStep),
          StepLevel(working.blue, step.blueStep)};
}

int LevelPercent(int level) {
  // Multiplying first matters: in integers, level / 63 would be 0 for every level from 0 to 62.
  return level * 100 / kTopLevel;
}

void DrawStepButtonsRaised(MenuProgram& program) {
  for (int button = 1; button <= 8; ++button) {
    DrawBevel(program.machine, Bevel::Raised, kStepButtonWidth, kStepButtonHeight,
              kStepButtons[static_cast<size_t>(button)].left, kStepButtonTop);
  }
}

int ColourEditor(MenuProgram& program, int registerIndex, RgbTriple& working) {
  Machine& machine = program.machine;
  int lastPressed = 0;

  FillStepButtons(machine);
  DrawStepButtonsRaised(program);
  WritePercentages(machine, working);
  machine.LocateText(kLegendRow, kLegendColumn);
  machine.PrintText("decrease             increase");
  DrawStepButtonsRaised(program);

  int& sensitivity = program.settings.mouseSensitivity;
  machine.OfferClickTargets(EditorTargets());
  // This click only decides whether the loop is entered; it applies no step itself. Steps come
  // from the waits inside the loop.
  Click click = WaitForClick(machine, sensitivity);
  while (!OnColourMenu(click.textRow, click.textColumn)) {
    // Written at the top of the loop, so the result of the last step shows before the next wait.
    WritePercentages(machine, working);
    WaitSeconds(machine, kStepPauseSeconds);
    // A held press comes back at once, so holding a step button repeats its step.
    machine.OfferClickTargets(EditorTargets());
    click = WaitForClick(machine, sensitivity, WaitMode::Repeating,
                         [&program] { DrawStepButtonsRaised(program); });
    // A click on the colour menu also takes this branch; the continue leads to the loop condition,
    // which then ends the editor.
    if (click.textRow != kStepButtonRow) {
      DrawStepButtonsRaised(program);
      continue;
    }
    const int button = StepButtonAt(click.textColumn);
    if (button != 0) {
      // A press that slides to another button raises the old one first, so two buttons never show
      // pressed together.
      if (button != lastPressed) DrawStepButtonsRaised(program);
      DrawStepButtonPressed(program, button);
      lastPressed = button;
      working = ApplyStep(working, button);
    }
    WriteRegisters(program, registerIndex, working);
  }

  // Row 5 starts at y 64 and is 16 high, so y 112 is the bottom of row 7, the legend. The colour
  // menu's buttons from row 11 down stay on screen.
  machine.FillBox(0, 0, kPageWidth, kClearedBottom, 0);
  return MenuItemAt(click.textRow, click.textColumn, kColourMenuBase);
}

}  // namespace twofold
