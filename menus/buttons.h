// Text buttons: a label in the text grid on a filled face inside a three-ring bevel,
// drawn from the shared ButtonLabel at the current text cursor.
#pragma once

#include <string_view>

#include "render/button_face.h"
#include "screen/click_targets.h"

namespace twofold {

struct MenuProgram;

// A button that always stands at the same cell with the same label.
struct ButtonPlace {
  int row = 0;
  int column = 0;
  const char* label = "";
};

// The table's own two text buttons.
inline constexpr ButtonPlace kGoBackButton{29, 3, "Go Back"};
inline constexpr ButtonPlace kOptionsButton{29, 72, "Options"};

// What a press does once drawn: wait until the left button is let go, or return at
// once (the help viewer's scroll buttons, which repeat while held).
enum class ButtonHold { UntilReleased, NoWait };

// Writes ButtonLabel at (row, column) in the current text colour; returns its box.
ButtonBox ButtonGeometry(MenuProgram& program, int row, int column);
void DrawButton(MenuProgram& program);
void PressButton(MenuProgram& program, ButtonHold hold);

// The item of a menu whose buttons stand at column 30, from the clicked cell; 0 when
// the click selects nothing.
int MenuItemAt(int row, int column, int base);

// Sets ButtonLabel, places the cursor, and draws or presses: the calling order every
// menu uses.
void DrawButtonAt(MenuProgram& program, int row, int column, const char* label);
void PressButtonAt(MenuProgram& program, int row, int column, const char* label,
                   ButtonHold hold = ButtonHold::UntilReleased);
void DrawButtonAt(MenuProgram& program, const ButtonPlace& button);
void PressButtonAt(MenuProgram& program, const ButtonPlace& button);

// Where the keyboard layer puts the pointer on a button: the middle of its box. A
// button offered for a wait is a lane of its own.
PixelPoint ButtonTarget(int row, int column, std::string_view label);
void AddButton(ClickTargets& targets, int row, int column, std::string_view label);

}  // namespace twofold
