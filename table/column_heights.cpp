/*
 * Finds each column's last card by walking down from row 1 to the first gap; cards beneath a gap
 * are not counted.
 */
#include "table/column_heights.h"

namespace twofold {

void RecomputeColumnHeights(TablePosition& table) {
  for (int column = 1; column <= 10; ++column) {
    int row = 1;
    for (;;) {
      const int slot = TableauSlot(row, column);
      if (!HasSlotBelow(slot)) break;
      if (table.Board[slot] == 0 || table.Board[SlotBelow(slot)] == 0) break;
      ++row;
    }
    table.ColumnHeights[column] = row;
  }
}

// Height 3 in column 4 gives 10 * 2 + 4 = 24.
int LastCardSlot(const TablePosition& table, int column) {
  return 10 * (table.ColumnHeights[column] - 1) + column;
}

}  // namespace twofold
