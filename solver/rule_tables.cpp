#include "solver/rule_tables.h"

#include "table/move_rules.h"
#include "table/win_rules.h"

namespace twofold::solver {

namespace {

// A table with one column of two cards and nothing else: the stock dealt out and the
// dealt pile empty, so that the win test looks at the pair alone.
TablePosition TwoCardColumn(int upper, int lower) {
  TablePosition table;
  table.Board[1] = upper;
  table.Board[1 + kColumns] = lower;
  table.ColumnHeights.fill(1);
  table.ColumnHeights[1] = 2;
  table.NextStockIndex = kStockSize + 1;
  table.DealtTopIndex = 0;
  return table;
}

RuleTables AskTheRules() {
  RuleTables rules;
  for (int m = 1; m < kCardCodes; ++m) {
    rules.foundationTakes[m][0] = !EmptyFoundationRefusal(m);
    for (int other = 1; other < kCardCodes; ++other) {
      rules.goesBelow[m][other] = !TableauRefusal(m, other);
      rules.foundationTakes[m][other] = !FoundationRefusal(m, other);
      TablePosition pair = TwoCardColumn(m, other);
      rules.runLink[m][other] = OrderedStackDepth(pair, 1).has_value();
      rules.winLink[m][other] = IsWon(pair);
    }
  }
  for (int depth = 1; depth < kRows; ++depth) {
    for (int empty = 0; empty <= kColumns; ++empty) {
      rules.enoughSpaces[depth][empty][0] = EnoughSpacesForStack(depth, empty, false);
      rules.enoughSpaces[depth][empty][1] = EnoughSpacesForStack(depth, empty, true);
    }
  }
  return rules;
}

}  // namespace

const RuleTables& Rules() {
  static const RuleTables rules = AskTheRules();
  return rules;
}

}  // namespace twofold::solver
