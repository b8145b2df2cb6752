#include "menus/buttons.h"

#include <array>
#include <string>
#include <string_view>

#include "engine/program.h"
#include "input/mouse_services.h"
#include "input/wait_seconds.h"

namespace twofold {

namespace {

constexpr int kRaisedTextAttribute = 5;
constexpr int kButtonFaceAttribute = 2;
constexpr int kPressedTextAttribute = 4;
constexpr int kPressedFaceAttribute = 0;
constexpr int kButtonHeight = 23;
constexpr float kButtonPauseSeconds = 0.02f;
constexpr int kLeftAlone = 1;

// The letters of the screen font whose closed bowls the face fill cannot reach.
constexpr std::string_view kBowlLetters = "aoOpgbdDq";

// The menus with buttons at column 30 take clicks in the columns of a 25-character
// label's box.
constexpr int kMenuFirstColumn = 28;
constexpr int kMenuLastColumn = 55;

struct RingColours {
  int topLeft = 0;
  int bottomRight = 0;
};

// Rings from the outside in, raised and pressed.
constexpr std::array<RingColours, 3> kRaisedRings{{{7, 8}, {15, 8}, {7, 7}}};
constexpr std::array<RingColours, 3> kPressedRings{{{8, 8}, {8, 7}, {8, 7}}};

// Writes the label again at the cursor and outlines the face inside its box.
ButtonBox OutlineFace(Program& program, int outlineAttribute) {
  Machine& machine = program.machine;
  const ButtonBox box =
      ButtonGeometry(program, machine.TextCursorRow(), machine.TextCursorColumn());
  machine.DrawBox(box.left + 2, box.top + 2, box.left + box.width - 2, box.top + box.height - 2,
                  outlineAttribute);
  return box;
}

void FillBowls(Program& program, const ButtonBox& box) {
  const std::string& label = program.menus.ButtonLabel;
  for (size_t index = 0; index < label.size(); ++index) {
    const int position = static_cast<int>(index) + 1;
    for (const char letter : kBowlLetters) {
      if (label[index] != letter) continue;
      program.machine.FloodFill(box.left + 4 + 8 * position, box.top + 13, kButtonFaceAttribute,
                                kRaisedTextAttribute);
    }
  }
}

}  // namespace

void DrawBevel(Program& program, int state, int width, int height, int left, int top) {
  if (state != 0 && state != 1) return;
  const std::array<RingColours, 3>& rings = state == 0 ? kRaisedRings : kPressedRings;
  Machine& machine = program.machine;
  for (int k = 1; k <= 3; ++k) {
    const int x1 = left + k - 1;
    const int y1 = top + k - 1;
    const int x2 = left + width - k + 1;
    const int y2 = top + height - k + 1;
    const RingColours colours = rings[k - 1];
    // This order decides the corners: the upper right goes to the right edge, both
    // lower corners to the bottom edge.
    machine.DrawLine(x1, y1, x2, y1, colours.topLeft);
    machine.DrawLine(x1, y1, x1, y2, colours.topLeft);
    machine.DrawLine(x2, y1, x2, y2, colours.bottomRight);
    machine.DrawLine(x1, y2, x2, y2, colours.bottomRight);
  }
}

ButtonBox ButtonGeometry(Program& program, int row, int column) {
  Machine& machine = program.machine;
  machine.LocateText(row, column);
  machine.PrintText(program.menus.ButtonLabel);
  const int length = static_cast<int>(program.menus.ButtonLabel.size());
  ButtonBox box;
  box.left = column * 8 - 17;
  box.top = row * 16 - 20;
  box.width = length * 8 + 16;
  box.height = kButtonHeight;
  return box;
}

void DrawButton(Program& program) {
  const ButtonBox box = OutlineFace(program, kRaisedTextAttribute);
  program.machine.FloodFill(box.left + 3, box.top + 3, kButtonFaceAttribute, kRaisedTextAttribute);
  FillBowls(program, box);
  DrawBevel(program, 0, box.width, box.height, box.left, box.top);
  WaitSeconds(program.machine, kButtonPauseSeconds);
}

void PressButton(Program& program, int holdMode) {
  Machine& machine = program.machine;
  machine.SetTextColour(kPressedTextAttribute);
  const ButtonBox box = OutlineFace(program, kPressedTextAttribute);
  machine.FloodFill(box.left + 3, box.top + 3, kPressedFaceAttribute, kPressedTextAttribute);
  DrawBevel(program, 1, box.width, box.height, box.left, box.top);
  ShowPointer(program);
  if (holdMode == 0) {
    // Until the button is let go; a new press meanwhile stays for the next wait.
    while (ReadHeldPointer(program).buttons == kLeftAlone) {
    }
  }
  HidePointer(program);
  machine.SetTextColour(kRaisedTextAttribute);
}

int MenuItemAt(int row, int column, int base) {
  if (column < kMenuFirstColumn || column > kMenuLastColumn) return 0;
  const int d = row - base;
  if (d < 0 || d % 2 != 0) return 0;
  return d / 2;
}

void DrawButtonAt(Program& program, int row, int column, const char* label) {
  program.menus.ButtonLabel = label;
  program.machine.LocateText(row, column);
  DrawButton(program);
}

void PressButtonAt(Program& program, int row, int column, const char* label, int holdMode) {
  program.menus.ButtonLabel = label;
  program.machine.LocateText(row, column);
  PressButton(program, holdMode);
}

}  // namespace twofold
