// The row of each tableau column's last card, rebuilt from Board when needed.
#pragma once

#include "table/table_state.h"

namespace twofold {

// An empty column and a column of one card both have height 1.
void RecomputeColumnHeights(TablePosition& table);

// The tableau slot of a row (1-12) and a column (1-10).
constexpr int TableauSlot(int row, int column) {
  return kColumnCount * (row - 1) + column;
}
// The tableau row (1-12) of a tableau slot.
constexpr int SlotRow(int slot) {
  return (slot - 1) / 10 + 1;
}
// The tableau column (1-10) of a tableau slot.
constexpr int SlotColumn(int slot) {
  return (slot - 1) % 10 + 1;
}
// The slot of a column's last card (row 1 for an empty column).
int LastCardSlot(const TablePosition& table, int column);

}  // namespace twofold
