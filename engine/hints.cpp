/*
 * Tests the table for two hints and shows those that apply. Both use the one message line, so the
 * ordered move is written last when both hold.
 */
#include "engine/hints.h"

#include "engine/message_line.h"
#include "engine/program.h"
#include "table/hint_rules.h"
#include "table/rule_messages.h"

namespace twofold {

namespace {

constexpr int kPlayableDealAttribute = 15;
constexpr int kOrderedMoveAttribute = 7;

}  // namespace

void ShowHints(Program& program) {
  const TableState& table = program.table;
  const bool helps = program.settings.helpsOn == 1;
  if (helps && DealtCardPlayable(table)) {
    ShowMessage(program, kPlayableDeal, kPlayableDealAttribute, MessageBeep::Yes);
    // ShowMessage leaves the hint's colour set, so the rule colour is put in place for later text.
    program.machine.SetTextColour(kRuleMessageAttribute);
  }
  if (helps && OrderedMoveAvailable(table)) {
    ShowMessage(program, kOrderedMove, kOrderedMoveAttribute, MessageBeep::Yes);
    program.machine.SetTextColour(kRuleMessageAttribute);
  }
}

}  // namespace twofold
