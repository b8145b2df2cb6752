/*
 * Searches depth first over whole tables until a move wins, the state bound is passed or no state
 * is left. PlainSearch pops a table, Successors lists the tables one move or one deal away, and
 * StateName names each so that a state is pushed once. MovesFrom copies the table for each target,
 * takes the source cards away, writes them at their new place and has Finish recount the heights
 * and test for the win. Successors recounts the heights first, because the source and target rules
 * read them.
 */
#include "tests/solver/plain_search.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/win.h"
#include "table/column_heights.h"
#include "table/move_rules.h"

namespace twofold::testing {

namespace {

constexpr int kRows = 12;

// The stock's cards are left out: no move changes their order, so NextStockIndex tells which
// remain. The dealt pile varies in length, but equal names have equal lengths and so equal
// DealtTopIndex.
std::string StateName(const TableState& table) {
  std::string name;
  for (int slot = 1; slot <= kSlotCount; ++slot)
    name.push_back(static_cast<char>(table.Board[slot]));
  for (int i = 1; i <= table.DealtTopIndex; ++i)
    name.push_back(static_cast<char>(table.DealtPile[i]));
  name.push_back(static_cast<char>(table.DealtTopIndex));
  name.push_back(static_cast<char>(table.NextStockIndex));
  return name;
}

void TakeFromDealtPile(TableState& table) {
  table.DealtPile[table.DealtTopIndex] = 0;
  --table.DealtTopIndex;
  // Zeros below the taken card are stepped over, so the pile ends on a card or at index 0.
  while (table.DealtTopIndex > 0 && table.DealtPile[table.DealtTopIndex] == 0)
    --table.DealtTopIndex;
  if (table.DealtTopIndex < 0) table.DealtTopIndex = 0;
  table.Board[kDealtSlot] = table.DealtPile[table.DealtTopIndex];
}

struct Successor {
  TableState table;
  bool wins = false;
};

// The cards of a source: the dealt pile's top, or a tableau card with the ordered run
// below it; empty when the game refuses the source.
std::vector<int> SourceCards(TableState& table, int slot) {
  if (slot == kDealtSlot) return {table.Board[kDealtSlot]};
  const int column = SlotColumn(slot);
  const int height = table.ColumnHeights[column];
  // The last card of a column needs no run check; a card above it does.
  if (SlotRow(slot) < height && !OrderedStackDepth(table, slot)) return {};
  std::vector<int> cards;
  for (int s = slot; s <= 120 && table.Board[s] != 0; s += 10) cards.push_back(table.Board[s]);
  return cards;
}

void RemoveSource(TableState& table, int slot, size_t count) {
  if (slot == kDealtSlot) {
    TakeFromDealtPile(table);
    return;
  }
  for (size_t i = 0; i < count; ++i) table.Board[slot + 10 * static_cast<int>(i)] = 0;
}

void Finish(Successor& next) {
  RecomputeColumnHeights(next.table);
  next.wins = CheckForWin(next.table);
}

void MovesFrom(TableState& table, int slot, std::vector<Successor>& out) {
  const std::vector<int> cards = SourceCards(table, slot);
  if (cards.empty()) return;
  const int depth = static_cast<int>(cards.size()) - 1;
  // Counted before the source is taken away, so a column that this move empties does not count.
  const int empties = EmptyColumnCount(table.Board);
  for (int f = kFirstFoundation; f < kDealtSlot; ++f) {
    // The run's last card goes up first, so it is the one tested; of {7, 6, 5} the 5 must fit and
    // the 7 ends on top.
    const int last = cards.back();
    const bool fits = table.Board[f] == 0 ? !EmptyFoundationRefusal(last)
                                          : !FoundationRefusal(last, table.Board[f]);
    if (!fits) continue;
    Successor next{table};
    RemoveSource(next.table, slot, cards.size());
    next.table.Board[f] = cards.front();
    Finish(next);
    out.push_back(next);
  }
  for (int column = 1; column <= 10; ++column) {
    if (slot != kDealtSlot && SlotColumn(slot) == column) continue;
    const bool empty = table.Board[column] == 0;
    const int height = empty ? 0 : table.ColumnHeights[column];
    if (depth > 0 && !EnoughSpacesForStack(depth, empties, empty)) continue;
    if (!empty && TableauRefusal(cards.front(), table.Board[10 * (height - 1) + column])) continue;
    // Row 12 ends at slot 120; a height of 10 and 3 cards would need 13 rows and spill past the
    // tableau.
    if (height + static_cast<int>(cards.size()) > kRows) continue;
    Successor next{table};
    RemoveSource(next.table, slot, cards.size());
    for (size_t i = 0; i < cards.size(); ++i) {
      next.table.Board[10 * (height + static_cast<int>(i)) + column] = cards[i];
    }
    Finish(next);
    out.push_back(next);
  }
}

std::vector<Successor> Successors(TableState& table, Runs runs) {
  std::vector<Successor> out;
  RecomputeColumnHeights(table);
  for (int slot = 1; slot <= 120; ++slot) {
    // The bottom row has no slot beneath it, so slot + 10 is read only up to slot 110.
    const bool last = slot > 110 || table.Board[slot + 10] == 0;
    if (table.Board[slot] != 0 && (last || runs == Runs::Moved)) MovesFrom(table, slot, out);
  }
  if (table.Board[kDealtSlot] != 0) MovesFrom(table, kDealtSlot, out);
  if (table.NextStockIndex <= kStockSize) {
    Successor next{table};
    const int card = table.StockPile[table.NextStockIndex];
    ++next.table.NextStockIndex;
    ++next.table.DealtTopIndex;
    next.table.DealtPile[next.table.DealtTopIndex] = card;
    next.table.Board[kDealtSlot] = card;
    RecomputeColumnHeights(next.table);
    out.push_back(next);  // a deal is no completed move: the win test does not run
  }
  return out;
}

}  // namespace

PlainVerdict PlainSearch(const TableState& start, uint64_t mostStates, Runs runs) {
  std::unordered_set<std::string> seen{StateName(start)};
  std::vector<TableState> open{start};
  while (!open.empty()) {
    TableState table = open.back();
    open.pop_back();
    for (Successor& next : Successors(table, runs)) {
      if (next.wins) return PlainVerdict::Winnable;
      if (!seen.insert(StateName(next.table)).second) continue;
      // The start counts too, and exactly mostStates states are still allowed.
      if (seen.size() > mostStates) return PlainVerdict::TooBig;
      open.push_back(next.table);
    }
  }
  return PlainVerdict::NotWinnable;
}

}  // namespace twofold::testing
