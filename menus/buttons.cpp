/*
 * Draws text buttons raised or pressed, and works out which menu item a click means and where the
 * keyboard layer should aim. Drawing takes its input from shared state, the ButtonLabel and the
 * machine's text cursor, which the functions taking a place set before they call DrawButton or
 * PressButton. Those two write the label, outline the face, flood it up to that outline and then
 * add the bevel. The click and target functions work from their arguments alone and draw nothing.
 */
#include "menus/buttons.h"

#include <string>
#include <string_view>

#include "input/mouse_services.h"
#include "input/wait_seconds.h"
#include "menus/menu_program.h"

namespace twofold {

namespace {

// A state's text attribute also colours the outline and is the border its flood fill stops at, so
// label, outline and fill must agree on it.
constexpr int kRaisedTextAttribute = 5;
constexpr int kButtonFaceAttribute = 2;
constexpr int kPressedTextAttribute = 4;
constexpr int kPressedFaceAttribute = 0;
constexpr float kButtonPauseSeconds = 0.02f;
constexpr int kLeftAlone = 1;

// The letters of the screen font whose closed bowls the face fill cannot reach.
constexpr std::string_view kBowlLetters = "aoOpgbdDq";

// The menus with buttons at column 30 take clicks in the columns of a 25-character
// label's box.
constexpr int kMenuFirstColumn = 28;
constexpr int kMenuLastColumn = 55;

// Writes the label again at the cursor and outlines the face inside its box.
ButtonBox OutlineFace(MenuProgram& program, int outlineAttribute) {
  Machine& machine = program.machine;
  const ButtonBox box =
      ButtonGeometry(program, machine.TextCursorRow(), machine.TextCursorColumn());
  // The outline lies 2 pixels inside the box, so the callers' fill, seeded at 3, starts just
  // within its corner.
  machine.DrawBox(box.left + 2, box.top + 2, box.left + box.width - 2, box.top + box.height - 2,
                  outlineAttribute);
  return box;
}

void FillBowls(MenuProgram& program, const ButtonBox& box) {
  const std::string& label = program.menus.ButtonLabel;
  for (size_t index = 0; index < label.size(); ++index) {
    const int position = static_cast<int>(index) + 1;
    for (const char letter : kBowlLetters) {
      if (label[index] != letter) continue;
      // Positions count from 1 and a cell is 8 pixels wide: the first letter is seeded at left +
      // 12, the fourth at left + 36.
      program.machine.FloodFill(box.left + 4 + 8 * position, box.top + 13, kButtonFaceAttribute,
                                kRaisedTextAttribute);
    }
  }
}

}  // namespace

ButtonBox ButtonGeometry(MenuProgram& program, int row, int column) {
  return LabelBox(program.machine, program.menus.ButtonLabel, row, column);
}

// Does not set the text colour: the label must be written in the raised attribute, or the fill
// would not stop at its strokes.
void DrawButton(MenuProgram& program) {
  const ButtonBox box = OutlineFace(program, kRaisedTextAttribute);
  program.machine.FloodFill(box.left + 3, box.top + 3, kButtonFaceAttribute, kRaisedTextAttribute);
  FillBowls(program, box);
  DrawBevel(program.machine, Bevel::Raised, box.width, box.height, box.left, box.top);
  WaitSeconds(program.machine, kButtonPauseSeconds);
}

// Leaves the button drawn as pressed; showing it raised again is up to the caller.
void PressButton(MenuProgram& program, ButtonHold hold) {
  Machine& machine = program.machine;
  machine.SetTextColour(kPressedTextAttribute);
  const ButtonBox box = OutlineFace(program, kPressedTextAttribute);
  machine.FloodFill(box.left + 3, box.top + 3, kPressedFaceAttribute, kPressedTextAttribute);
  DrawBevel(program.machine, Bevel::Pressed, box.width, box.height, box.left, box.top);
  ShowPointer(machine);
  // The buttons are compared as a whole, so pressing the right one as well (1 + 2 = 3) also ends
  // this wait.
  if (hold == ButtonHold::UntilReleased) {
    // Until the button is let go; a new press meanwhile stays for the next wait.
    while (ReadHeldPointer(machine).buttons == kLeftAlone) {
    }
  }
  HidePointer(machine);
  // Puts back the colour that the next DrawButton counts on.
  machine.SetTextColour(kRaisedTextAttribute);
}

// Items stand on every second row below the base: with base 10, row 12 is item 1 and row 14 is
// item 2, while rows 10 and 13 give 0. There is no upper limit, so the caller has to turn down
// numbers beyond its last item.
int MenuItemAt(int row, int column, int base) {
  if (column < kMenuFirstColumn || column > kMenuLastColumn) return 0;
  const int d = row - base;
  if (d < 0 || d % 2 != 0) return 0;
  return d / 2;
}

void DrawButtonAt(MenuProgram& program, int row, int column, const char* label) {
  program.menus.ButtonLabel = label;
  program.machine.LocateText(row, column);
  DrawButton(program);
}

void PressButtonAt(MenuProgram& program, int row, int column, const char* label, ButtonHold hold) {
  program.menus.ButtonLabel = label;
  program.machine.LocateText(row, column);
  PressButton(program, hold);
}

void DrawButtonAt(MenuProgram& program, const ButtonPlace& button) {
  DrawButtonAt(program, button.row, button.column, button.label);
}

// Passes no hold, so it takes the default and returns only after the left button is let go.
void PressButtonAt(MenuProgram& program, const ButtonPlace& button) {
  PressButtonAt(program, button.row, button.column, button.label);
}

// Uses the label passed in, not the shared ButtonLabel, so targets can be worked out without
// disturbing a button being drawn.
PixelPoint ButtonTarget(int row, int column, std::string_view label) {
  return BoxCentre(LabelArea(static_cast<int>(label.size()), row, column));
}

void AddButton(ClickTargets& targets, int row, int column, std::string_view label) {
  AddPlace(targets, ButtonTarget(row, column, label));
}

}  // namespace twofold
