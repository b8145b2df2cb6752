/*
 * Turns a label's place in the text grid into a pixel box and draws a shaded border on it. The box
 * from LabelBox or LabelArea supplies the sizes for DrawBevel, which paints only along the edge,
 * so a label already written inside is kept.
 */
#include "render/button_face.h"

#include <array>

#include "screen/machine.h"

namespace twofold {

namespace {

constexpr int kButtonHeight = 23;

struct RingColours {
  int topLeft = 0;
  int bottomRight = 0;
};

// Rings from the outside in, raised and pressed.
constexpr std::array<RingColours, 3> kRaisedRings{{{7, 8}, {15, 8}, {7, 7}}};
constexpr std::array<RingColours, 3> kPressedRings{{{8, 8}, {8, 7}, {8, 7}}};

}  // namespace

// Edge coordinates are inclusive, so the outer ring is width + 1 pixels across; each further ring
// lies one pixel inside the last.
void DrawBevel(Machine& machine, Bevel bevel, int width, int height, int left, int top) {
  const std::array<RingColours, 3>& rings = bevel == Bevel::Raised ? kRaisedRings : kPressedRings;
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

ButtonBox LabelBox(Machine& machine, std::string_view label, int row, int column) {
  machine.LocateText(row, column);
  machine.PrintText(label);
  return LabelArea(static_cast<int>(label.size()), row, column);
}

// Seven characters at row 25, column 72 give left 559, top 380 and width 72, while the text itself
// starts at pixel (568, 384). Row 1 would put the top at -4.
ButtonBox LabelArea(int length, int row, int column) {
  ButtonBox box;
  box.left = column * 8 - 17;
  box.top = row * 16 - 20;
  box.width = length * 8 + 16;
  box.height = kButtonHeight;
  return box;
}

PixelPoint BoxCentre(const ButtonBox& box) {
  return {box.left + box.width / 2, box.top + box.height / 2};
}

}  // namespace twofold
