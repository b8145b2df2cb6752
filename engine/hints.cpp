#include "engine/hints.h"

#include "engine/message_line.h"
#include "engine/program.h"
#include "table/column_heights.h"
#include "table/rule_messages.h"

namespace twofold {

namespace {

constexpr int kPlayableDealAttribute = 15;
constexpr int kOrderedMoveAttribute = 7;

// Code arithmetic: a King on a foundation matches the next suit's Ace, which every Ace
// matches anyway.
bool GoesOnSomeFoundation(const TableState& table, int card) {
  for (int f = kFirstFoundation; f <= kLastFoundation; ++f) {
    if (card == table.Board[f] + 1) return true;
  }
  return false;
}

}  // namespace

bool DealtCardPlayable(const TableState& table) {
  const int dealt = table.Board[kDealtSlot];
  bool hint = false;
  for (int column = 1; column <= 10; ++column) {
    const int last = table.Board[LastCardSlot(table, column)];
    if (last != 0 && dealt % 13 != 0 && last == dealt + 1) hint = true;
  }
  if (GoesOnSomeFoundation(table, dealt)) hint = true;
  if (dealt % 13 == 1) hint = true;
  return hint;
}

bool OrderedMoveAvailable(const TableState& table) {
  bool hint = false;
  for (int column = 1; column <= 10; ++column) {
    const int last = table.Board[LastCardSlot(table, column)];
    if (last == 0) continue;
    if (last % 13 == 1) hint = true;
    if (GoesOnSomeFoundation(table, last)) hint = true;
  }
  return hint;
}

void ShowHints(Program& program) {
  const TableState& table = program.table;
  const bool helps = program.settings.helpsOn == 1;
  if (helps && DealtCardPlayable(table)) {
    ShowMessage(program, kPlayableDeal, kPlayableDealAttribute, MessageBeep::Yes);
    program.machine.SetTextColour(kRuleMessageAttribute);
  }
  if (helps && OrderedMoveAvailable(table)) {
    ShowMessage(program, kOrderedMove, kOrderedMoveAttribute, MessageBeep::Yes);
    program.machine.SetTextColour(kRuleMessageAttribute);
  }
}

}  // namespace twofold
