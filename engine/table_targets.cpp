#include "engine/table_targets.h"

#include <vector>

#include "menus/buttons.h"
#include "render/board_geometry.h"
#include "render/card_drawing.h"
#include "render/deal_button.h"

namespace twofold {

namespace {

constexpr int kPileRows = 4;  // foundations in each of the two columns

// The middle of the part of the card that shows when another lies below it.
PixelPoint CardTarget(int slot) {
  const PixelPoint origin = SlotOrigin(slot);
  return {origin.x + kStripWidth / 2, origin.y + kStripHeight / 2};
}

PixelPoint TableButtonTarget(const ButtonPlace& button) {
  return ButtonTarget(button.row, button.column, button.label);
}

}  // namespace

ClickTargets TableTargets(const TableState& table) {
  ClickTargets targets;
  targets.layout = LaneLayout::SideBySide;
  for (int column = 1; column <= kColumnCount; ++column) {
    std::vector<PixelPoint> places;
    int slot = column;
    for (int row = 1; row <= table.ColumnHeights[column]; ++row, slot = SlotBelow(slot)) {
      places.push_back(CardTarget(slot));
    }
    const size_t lastCard = places.empty() ? 0 : places.size() - 1;
    if (column == 1 && table.UndoDepth > 0) places.push_back(TableButtonTarget(kGoBackButton));
    AddLane(targets, std::move(places), lastCard);
  }
  std::vector<PixelPoint> left;
  std::vector<PixelPoint> right;
  for (int row = 0; row < kPileRows; ++row) {
    left.push_back(CardTarget(kFirstFoundation + row));
    right.push_back(CardTarget(kFirstFoundation + kPileRows + row));
  }
  left.push_back(CardTarget(kDealtSlot));
  right.push_back(BoxCentre(DealButtonArea()));
  right.push_back(TableButtonTarget(kOptionsButton));
  // Coming sideways, the pointer keeps its height on the piles: every place may be
  // landed on.
  AddLane(targets, std::move(left), 0);
  AddLane(targets, std::move(right), 0);
  return targets;
}

}  // namespace twofold
