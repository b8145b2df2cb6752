// Where every place of the table lies on the screen, and how the pointer's text cell
// becomes a band pair and then a slot.
#pragma once

#include <array>

#include "screen/pixel_point.h"

namespace twofold {

struct TextCell {
  int row = 1;     // 1-30
  int column = 1;  // 1-80
  friend bool operator==(const TextCell&, const TextCell&) = default;
};

// The pointer reduced to a coarse grid: band row 1-15, band column 1-12.
struct BandPair {
  int row = 0;
  int column = 0;
  friend bool operator==(const BandPair&, const BandPair&) = default;
};

// The text cell of the card shown in a slot, for slots 1-129.
TextCell SlotCell(int slot);
// The top-left pixel of a card placed at a text cell.
PixelPoint CellOrigin(TextCell cell);
PixelPoint SlotOrigin(int slot);
BandPair PointerBand(TextCell cell);
// At or below a tableau column's last card the band row becomes that card's row;
// columnHeights is indexed 1-10.
int ClampToColumn(BandPair band, const std::array<int, 11>& columnHeights);
int BandSlot(BandPair band);

}  // namespace twofold
