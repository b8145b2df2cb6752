#include "table/table_moves.h"

#include "table/column_heights.h"
#include "table/move_execution.h"
#include "table/rule_messages.h"

namespace twofold {

namespace {

bool IsColumn(int target) {
  return target >= 1 && target <= kColumnCount;
}

// A click on a tableau place below a column's last card lands on that card.
int ClickedSource(const TablePosition& table, int from) {
  if (!IsTableau(from)) return from;
  const int column = SlotColumn(from);
  return SlotRow(from) > table.ColumnHeights[column] ? LastCardSlot(table, column) : from;
}

// The place a click on the target points at: a column's last card (row 1 when the
// column is empty), a foundation, or the dealt pile, which takes no card.
PointedPlace PointedTarget(const TablePosition& table, int to) {
  if (IsColumn(to)) return {LastCardSlot(table, to), false};
  return {to, to == kDealtSlot};
}

bool IsTarget(int to) {
  return IsColumn(to) || IsFoundation(to) || to == kDealtSlot;
}

// Without Esc a run never goes below its own column, so the rest of it (every card below
// the chosen one) follows into rows of its own and passes row 12 exactly when it is
// longer than the rows left below the target.
bool PassesRowTwelve(const MovePlan& plan, int stackDepth) {
  return IsTableau(plan.targetSlot) && SlotRow(plan.targetSlot) + stackDepth > kRowCount;
}

MoveCheck CheckPlay(const TablePosition& table, Selection selection, int to) {
  if (!IsTarget(to)) return {MoveAnswer::Refused, Refusal{kCantMoveThere}, {}};
  const TargetCheck target = CheckTargetBeforeEsc(table, selection, PointedTarget(table, to));
  if (target.verdict == TargetVerdict::Deselects) return {MoveAnswer::Deselects, {}, {}};
  if (target.verdict == TargetVerdict::Refused) return {MoveAnswer::Refused, target.refusal, {}};
  if (const std::optional<Refusal> refusal = CheckTableauTarget(table, target.plan)) {
    return {MoveAnswer::Refused, *refusal, {}};
  }
  if (PassesRowTwelve(target.plan, selection.stackDepth)) {
    return {MoveAnswer::TakenBack, Refusal{kStackTooLarge}, target.plan};
  }
  return {MoveAnswer::Legal, {}, target.plan};
}

void Push(LegalMoves& out, TableMove move) {
  out.moves[out.count] = move;
  ++out.count;
}

// False when the first click cannot choose the card.
bool AddPlaysFrom(const TablePosition& table, int from, LegalMoves& out) {
  const SourceCheck source = CheckSource(table, from);
  if (source.refusal) return false;
  const Selection selection{from, source.stackDepth};
  for (int to = 1; to <= kColumnCount; ++to) {
    if (CheckPlay(table, selection, to).answer == MoveAnswer::Legal) Push(out, PlayMove(from, to));
  }
  for (int to = kFirstFoundation; to <= kLastFoundation; ++to) {
    if (CheckPlay(table, selection, to).answer == MoveAnswer::Legal) Push(out, PlayMove(from, to));
  }
  return true;
}

}  // namespace

MoveCheck CheckMove(const TablePosition& table, TableMove move) {
  if (move.kind == TableMoveKind::Deal) {
    if (table.NextStockIndex > kStockSize)
      return {MoveAnswer::Refused, Refusal{kAllCardsDealt}, {}};
    return {MoveAnswer::Legal, {}, {}};
  }
  const int from = ClickedSource(table, move.from);
  const SourceCheck source = CheckSource(table, from);
  if (source.refusal) return {MoveAnswer::Refused, *source.refusal, {}};
  return CheckPlay(table, {from, source.stackDepth}, move.to);
}

void ApplyCheckedMove(TablePosition& table, const MoveCheck& check, TableMove move) {
  if (check.answer == MoveAnswer::TakenBack) {
    table.Board[kDealtSlot] = table.DealtPile[table.DealtTopIndex];
    return;
  }
  if (check.answer != MoveAnswer::Legal) return;
  if (move.kind == TableMoveKind::Deal) {
    DealFromStock(table);
    return;
  }
  ExecuteMovePlan(table, check.plan);
  RecomputeColumnHeights(table);
}

MoveAnswer ApplyMove(TablePosition& table, TableMove move) {
  const MoveCheck check = CheckMove(table, move);
  ApplyCheckedMove(table, check, move);
  return check.answer;
}

void GenerateLegalMoves(const TablePosition& table, LegalMoves& out) {
  out.count = 0;
  if (CheckMove(table, DealMove()).answer == MoveAnswer::Legal) Push(out, DealMove());
  AddPlaysFrom(table, kDealtSlot, out);
  // Up each column from its last card: a card the first click cannot choose (an empty
  // place, or a run out of order below it) has none above it that it can.
  for (int column = 1; column <= kColumnCount; ++column) {
    for (int row = table.ColumnHeights[column]; row >= 1; --row) {
      if (!AddPlaysFrom(table, TableauSlot(row, column), out)) break;
    }
  }
}

}  // namespace twofold
