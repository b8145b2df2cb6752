/*
 * Maps the board both ways between slot numbers and the screen. For drawing, a slot becomes a text
 * cell and then a pixel origin. For the pointer, a text cell becomes a band, whose row can be
 * clamped to the column's height before the band becomes a slot.
 */
#include "render/board_geometry.h"

#include "table/slots.h"

namespace twofold {

namespace {

// Foundations 121-128 in two columns of four, then the dealt pile's top card.
constexpr std::array<TextCell, 9> kPileCells{
    {{1, 64}, {7, 64}, {13, 64}, {19, 64}, {1, 72}, {7, 72}, {13, 72}, {19, 72}, {24, 64}}};

int BandColumn(int textColumn) {
  if (textColumn >= 71) return 12;
  if (textColumn >= 61) return 11;
  return (textColumn + 5) / 6;
}

int PileBandRow(int textRow) {
  if (textRow >= 29) return 15;
  if (textRow >= 24) return 5;
  if (textRow >= 19) return 4;
  return (textRow + 5) / 6;
}

}  // namespace

TextCell SlotCell(int slot) {
  if (slot >= 1 && slot < kFirstFoundation) {
    return {2 * ((slot - 1) / 10) + 1, 6 * ((slot - 1) % 10) + 1};
  }
  if (slot >= kFirstFoundation && slot <= kSlotCount) return kPileCells[slot - kFirstFoundation];
  return {0, 0};  // no place: a card drawn here is refused as off the screen
}

PixelPoint CellOrigin(TextCell cell) {
  return {8 * cell.column - 5, 16 * cell.row - 9};
}

PixelPoint SlotOrigin(int slot) {
  return CellOrigin(SlotCell(slot));
}

BandPair PointerBand(TextCell cell) {
  const int column = BandColumn(cell.column);
  const int row = column <= 10 ? (cell.row + 1) / 2 : PileBandRow(cell.row);
  return {row, column};
}

// A row past the height becomes the height: row 9 with height 5 gives 5, and height 0 gives row 0.
int ClampToColumn(BandPair band, const std::array<int, 11>& columnHeights) {
  if (band.column < 1 || band.column > 10) return band.row;
  const int height = columnHeights[band.column];
  return band.row >= height ? height : band.row;
}

// Tableau slots run ten to a row: band row 4, column 7 gives 37. The last test must follow the
// first column 11 test, whose result it replaces.
int BandSlot(BandPair band) {
  int slot = 10 * band.row + band.column - 10;
  if (band.column == 11) slot = band.row + kLastTableauSlot;
  if (band.column == 12 && band.row < 5) slot = band.row + 124;
  if (band.column == 11 && band.row > 4) slot = 129;
  return slot;
}

}  // namespace twofold
