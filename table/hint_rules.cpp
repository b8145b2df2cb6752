/*
 * Both tests look at the last card of each column through LastCardSlot and compare card codes;
 * they change nothing on the table.
 */
#include "table/hint_rules.h"

#include "table/column_heights.h"

namespace twofold {

namespace {

// Code arithmetic: a King on a foundation matches the next suit's Ace, which every Ace
// matches anyway.
bool GoesOnSomeFoundation(const TablePosition& table, int card) {
  // An empty foundation holds 0, so the card that matches it is code 1, an Ace.
  for (int f = kFirstFoundation; f <= kLastFoundation; ++f) {
    if (card == table.Board[f] + 1) return true;
  }
  return false;
}

}  // namespace

// With no dealt card the code is 0, which fits none of the tests, so there is no hint.
bool DealtCardPlayable(const TablePosition& table) {
  const int dealt = table.Board[kDealtSlot];
  bool hint = false;
  for (int column = 1; column <= kColumnCount; ++column) {
    const int last = table.Board[LastCardSlot(table, column)];
    // A King is left out because the next code is another suit's Ace: 13 would otherwise seem to
    // go on 14. An empty column does not count as a place to play.
    if (last != 0 && dealt % 13 != 0 && last == dealt + 1) hint = true;
  }
  if (GoesOnSomeFoundation(table, dealt)) hint = true;
  if (dealt % 13 == 1) hint = true;
  return hint;
}

bool OrderedMoveAvailable(const TablePosition& table) {
  bool hint = false;
  for (int column = 1; column <= kColumnCount; ++column) {
    const int last = table.Board[LastCardSlot(table, column)];
    if (last == 0) continue;
    if (last % 13 == 1) hint = true;
    if (GoesOnSomeFoundation(table, last)) hint = true;
  }
  return hint;
}

}  // namespace twofold
