// Text buttons: a label in the text grid on a filled face inside a three-ring bevel,
// drawn from the shared ButtonLabel at the current text cursor.
#pragma once

namespace twofold {

struct Program;

struct ButtonBox {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
};

// state 0 raised, 1 pressed; any other state draws nothing.
void DrawBevel(Program& program, int state, int width, int height, int left, int top);
// Writes ButtonLabel at (row, column) in the current text colour; returns its box.
ButtonBox ButtonGeometry(Program& program, int row, int column);
void DrawButton(Program& program);
void PressButton(Program& program, int holdMode);

// The item of a menu whose buttons stand at column 30, from the clicked cell; 0 when
// the click selects nothing.
int MenuItemAt(int row, int column, int base);

// Sets ButtonLabel, places the cursor, and draws or presses: the calling order every
// menu uses.
void DrawButtonAt(Program& program, int row, int column, const char* label);
void PressButtonAt(Program& program, int row, int column, const char* label, int holdMode);

}  // namespace twofold
