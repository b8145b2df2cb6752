#include "tools/solve/move_clicks.h"

#include "render/board_geometry.h"

namespace twofold::solve {

namespace {

constexpr int kDealButtonX = 608;
constexpr int kDealButtonY = 410;

// The middle of the text cell right of a slot's corner cell, as a player points.
std::string ClickOnSlot(int slot) {
  const TextCell cell = SlotCell(slot);
  return "click " + std::to_string(8 * cell.column + 4) + " " + std::to_string(16 * cell.row - 8) +
         "\n";
}

int TableauSlot(int row, int column) {
  return solver::kColumns * (row - 1) + column + 1;
}

// Any point at or below a column's last card names that card, or the place below it (or
// row 1 of an empty column): the last row is always such a point.
std::string ClickOnColumn(int column) {
  return ClickOnSlot(TableauSlot(solver::kRows, column));
}

}  // namespace

std::string MoveClicks(const WalkedMove& move) {
  if (move.kind == solver::MoveKind::Deal) {
    return "click " + std::to_string(kDealButtonX) + " " + std::to_string(kDealButtonY) + "\n";
  }
  const std::string source = move.fromColumn == kFromTheDealtPile ? ClickOnSlot(kDealtSlot)
                             : move.fromRow == 0
                                 ? ClickOnColumn(move.fromColumn)
                                 : ClickOnSlot(TableauSlot(move.fromRow, move.fromColumn));
  if (move.toColumn == kToTheOrderedArea) {
    return source + ClickOnSlot(kFirstFoundation + move.orderedPlace);
  }
  return source + ClickOnColumn(move.toColumn);
}

}  // namespace twofold::solve
