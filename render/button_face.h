// What every button face is made of: the box around a label written in the text grid,
// and the three-ring bevel that shows it raised or pressed.
#pragma once

#include <string_view>

#include "screen/pixel_point.h"

namespace twofold {

class Machine;

struct ButtonBox {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
};

enum class Bevel { Raised, Pressed };

void DrawBevel(Machine& machine, Bevel bevel, int width, int height, int left, int top);
// Writes the label at (row, column) in the current text colour; returns its box.
ButtonBox LabelBox(Machine& machine, std::string_view label, int row, int column);
// The box of a label of that many characters at (row, column).
ButtonBox LabelArea(int length, int row, int column);
// The middle of a box: where the keyboard layer puts the pointer on a button.
PixelPoint BoxCentre(const ButtonBox& box);

}  // namespace twofold
