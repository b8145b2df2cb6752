/*
 * Decides from card codes and counts alone whether a run may be lifted and where a card may go. An
 * empty optional means "no ordered run" from the depth check, but "allowed" from the three refusal
 * checks. Suits are compared by label glyph, ranks by code mod 13.
 */
#include "table/move_rules.h"

#include "table/card_label.h"
#include "table/column_heights.h"
#include "table/rule_messages.h"

namespace twofold {

namespace {

int SuitOf(int code) {
  CardLabelState label;
  CardLabel(code, label);
  return label.SuitGlyph;
}

}  // namespace

std::optional<int> OrderedStackDepth(const TablePosition& table, int slot) {
  const int row = SlotRow(slot);
  const int height = table.ColumnHeights[SlotColumn(slot)];
  // From row 3 in a column of height 6, k runs 0 to 2 and compares rows 3-4, 4-5 and 5-6; the
  // answer is 3.
  for (int k = 0; k <= height - row - 1; ++k) {
    const int upper = table.Board[slot + kColumnCount * k];
    const int lower = table.Board[slot + kColumnCount * (k + 1)];
    if (SuitOf(upper) != SuitOf(lower) || RunRank(upper) - 1 != RunRank(lower)) return {};
  }
  return height - row;
}

int EmptyColumnCount(const BoardArray& board) {
  int count = 0;
  for (int column = 1; column <= 10; ++column) {
    if (board[column] == 0) ++count;
  }
  return count;
}

bool EnoughSpacesForStack(int stackDepth, int emptyColumns, bool intoEmptyColumn) {
  int needed = 0;
  if (intoEmptyColumn) {
    needed = stackDepth == 1 ? 2 : stackDepth <= 3 ? 3 : 4;
  } else {
    needed = stackDepth == 1 ? 1 : stackDepth <= 3 ? 2 : stackDepth <= 6 ? 3 : 4;
  }
  return emptyColumns >= needed;
}

std::optional<Refusal> FoundationRefusal(int m, int f) {
  if (SuitOf(m) != SuitOf(f)) return Refusal{kWrongSuit, false};
  // A King's remainder is 0, which f % 13 + 1 can't equal, so it needs its own test.
  if (m % 13 == 0 && f % 13 != 12) return Refusal{kCardOutOfOrder};
  if (m % 13 != 0 && m % 13 != f % 13 + 1) return Refusal{kCardOutOfOrder};
  return {};
}

std::optional<Refusal> EmptyFoundationRefusal(int m) {
  if (m % 13 != 1) return Refusal{kPlayAnAce};
  return {};
}

std::optional<Refusal> TableauRefusal(int m, int a) {
  // Codes 13 and 14 are neighbours but a King and an Ace.
  if (a - 1 == m && m % 13 != 0) return {};
  if (a - 1 == m) return Refusal{kNoKingOnCard};
  return Refusal{kIllegalMove};
}

}  // namespace twofold
