// Positions with a known answer, each checked by the plain exhaustive search as well.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "solver/dead_ends.h"
#include "solver/search.h"
#include "solver/search_state.h"
#include "table/column_heights.h"
#include "tests/solver/plain_search.h"

namespace twofold::testing {
namespace {

using solver::CardCode;
using solver::Move;
using solver::MoveKind;
using solver::Verdict;

constexpr int kHearts = 0;
constexpr int kDiamonds = 1;
constexpr int kClubs = 2;
constexpr int kSpades = 3;

// "QH", "TC", "AS" and the like.
int Card(const std::string& name) {
  const std::string ranks = "A23456789TJQK";
  const std::string suits = "HDCS";
  return CardCode(static_cast<int>(suits.find(name[1])), static_cast<int>(ranks.find(name[0])) + 1);
}

// A table from its columns (row 1 first), each suit's two foundation heights, the dealt
// pile (first card first) and the stock (in the order it is dealt).
struct Layout {
  std::vector<std::vector<std::string>> columns;
  std::array<std::array<int, 2>, 4> foundations{{{13, 13}, {13, 13}, {13, 13}, {13, 13}}};
  std::vector<std::string> dealt;
  std::vector<std::string> stock;

  TableState Table() const {
    TableState table;
    for (size_t c = 0; c < columns.size(); ++c) {
      for (size_t r = 0; r < columns[c].size(); ++r) {
        table.Board[10 * static_cast<int>(r) + static_cast<int>(c) + 1] = Card(columns[c][r]);
      }
    }
    for (int suit = 0; suit < 4; ++suit) {
      for (int pile = 0; pile < 2; ++pile) {
        const int height = foundations[suit][pile];
        table.Board[kFirstFoundation + 2 * suit + pile] = height == 0 ? 0 : CardCode(suit, height);
      }
    }
    for (size_t i = 0; i < dealt.size(); ++i) table.DealtPile[i + 1] = Card(dealt[i]);
    table.DealtTopIndex = static_cast<int>(dealt.size());
    table.Board[kDealtSlot] = table.DealtPile[table.DealtTopIndex];
    table.NextStockIndex = kStockSize + 1 - static_cast<int>(stock.size());
    for (size_t i = 0; i < stock.size(); ++i) {
      table.StockPile[table.NextStockIndex + static_cast<int>(i)] = Card(stock[i]);
    }
    RecomputeColumnHeights(table);
    return table;
  }
};

struct Answer {
  Verdict verdict = Verdict::Unknown;
  std::vector<Move> line;
};

// The solver's answer, which the plain search must share.
Answer Solve(const Layout& layout) {
  const TableState table = layout.Table();
  auto position = solver::PositionFromTable(table);
  EXPECT_TRUE(std::holds_alternative<solver::Position>(position));
  if (!std::holds_alternative<solver::Position>(position)) return {};
  solver::SearchLimits limits;
  limits.memoryBytes = size_t{256} << 20;
  limits.memoryScope = solver::MemoryGauge::Scope::OwnBlocks;
  const solver::SearchResult result = solver::Solve(std::get<solver::Position>(position), limits);
  const PlainVerdict plain = PlainSearch(table, 1000000);
  EXPECT_EQ(plain == PlainVerdict::Winnable, result.verdict == Verdict::Winnable);
  EXPECT_EQ(plain == PlainVerdict::NotWinnable, result.verdict == Verdict::NotWinnable);
  return {result.verdict, result.line};
}

// Every suit but one complete; the dealt Queen of hearts goes onto the foundation (or
// below the King), and the game is won.
TEST(SolverKnownPositionsTest, OneMoveFromTheWin) {
  Layout layout;
  layout.foundations[kHearts] = {13, 11};
  layout.columns = {{"KH"}};
  layout.dealt = {"QH"};
  const Answer answer = Solve(layout);
  EXPECT_EQ(answer.verdict, Verdict::Winnable);
  EXPECT_EQ(answer.line.size(), 1u);
}

TEST(SolverKnownPositionsTest, NeedsACardDealtFromTheStockFirst) {
  Layout layout;
  layout.foundations[kHearts] = {13, 11};
  layout.columns = {{"KH"}};
  layout.stock = {"QH"};
  const Answer answer = Solve(layout);
  ASSERT_EQ(answer.verdict, Verdict::Winnable);
  ASSERT_EQ(answer.line.size(), 2u);
  EXPECT_EQ(answer.line[0].kind, MoveKind::Deal);
}

// Each King lies on its own suit's lower cards (the Queen, for hearts the Ten as well),
// and a King leaves a column only for an empty one or its suit's foundation, which
// needs those very cards. The Jacks of hearts wait for the Tens under the hearts
// Kings. With every column taken nothing can ever move.
Layout KingsOnTheirOwnSuits() {
  Layout layout;
  layout.foundations[kHearts] = {9, 9};
  layout.foundations[kDiamonds] = {11, 11};
  layout.foundations[kSpades] = {11, 11};
  layout.foundations[kClubs] = {11, 11};
  layout.columns = {
      {"TH", "QH", "KH"}, {"TH", "QH", "KH"}, {"QD", "KD"}, {"QD", "KD"}, {"QC", "KC"},
      {"QC", "KC"},       {"QS", "KS"},       {"QS", "KS"}, {"JH"},       {"JH"}};
  return layout;
}

TEST(SolverKnownPositionsTest, LostWhenAKingLiesOnItsOwnSuitsLowerCardsAndNoColumnFrees) {
  EXPECT_EQ(Solve(KingsOnTheirOwnSuits()).verdict, Verdict::NotWinnable);
}

// Lost because of what the dealt pile buries: no column can ever be emptied, and the
// Jack of hearts on top finds neither a free Queen of hearts (both lie below it in the
// pile) nor a foundation built to the ten. The dead-end test sees it at once.
TEST(SolverKnownPositionsTest, LostBecauseTheDealtPileBuriesWhatItsTopNeeds) {
  Layout layout;
  layout.foundations = {{{11, 1}, {13, 0}, {10, 10}, {5, 5}}};
  layout.columns = {{"KC", "JC", "KH"}, {"4H", "KH", "KS"}, {"6S", "JS", "JS"}, {"TS", "2D", "8H"},
                    {"8D", "KS", "TS"}, {"9H", "8S", "7D"}, {"JD", "9S", "4D"}, {"TD", "7S", "7S"},
                    {"QS", "5H", "9S"}, {"5D", "2H", "8S"}};
  layout.dealt = {"AD", "9D", "3H", "QS", "QC", "6D", "QD", "KD", "JC", "6H",
                  "TH", "QC", "KC", "QH", "6S", "QH", "7H", "3D", "JH"};
  const auto position = solver::PositionFromTable(layout.Table());
  ASSERT_TRUE(std::holds_alternative<solver::Position>(position));
  EXPECT_TRUE(DealtPileIsStuck(solver::SearchState(std::get<solver::Position>(position))));
  EXPECT_EQ(Solve(layout).verdict, Verdict::NotWinnable);
}

// The same with both Jacks in one column: the empty column takes a King, its Queen
// follows it, and everything comes free in turn.
TEST(SolverKnownPositionsTest, OneEmptyColumnFreesTheKings) {
  Layout layout = KingsOnTheirOwnSuits();
  layout.columns[8] = {"JH", "JH"};
  layout.columns[9] = {};
  EXPECT_EQ(Solve(layout).verdict, Verdict::Winnable);
}

// The 8-7 of clubs lie on the 6 the clubs foundation needs, and can go only below the
// 9 of clubs, as a run. The free-column table lets a run of two go below a card with
// one empty column and not without; the Kings on their own suits need an empty column
// as well, so without one nothing moves at all.
Layout RunOnTheSixOfClubs(bool emptyColumn) {
  Layout layout = KingsOnTheirOwnSuits();
  layout.foundations[kClubs] = {13, 5};
  layout.columns[4] = {"QS", "KS"};
  layout.columns[5] = {"6C", "8C", "7C"};
  layout.columns[6] = {"KC", "QC", "JC", "TC", "9C"};
  layout.columns[7] = {"QS", "KS"};
  if (emptyColumn) {
    layout.columns[8] = {"JH", "JH"};
    layout.columns[9] = {};
  }
  return layout;
}

TEST(SolverKnownPositionsTest, WonOnlyByMovingARunAsTheFreeColumnTableAllows) {
  const Answer answer = Solve(RunOnTheSixOfClubs(true));
  ASSERT_EQ(answer.verdict, Verdict::Winnable);
  EXPECT_EQ(Solve(RunOnTheSixOfClubs(false)).verdict, Verdict::NotWinnable);
}

// The Jacks of spades can go only below the Queen of spades at the end of the clubs
// run, and with that column twelve rows deep there is no room below it: lost. One row
// less (the 3 of clubs on its foundation) and a Jack goes there, its column empties and
// everything comes free.
Layout TallColumn(int clubsLow) {
  Layout layout;
  layout.foundations[kHearts] = {9, 9};
  layout.foundations[kDiamonds] = {11, 11};
  layout.foundations[kSpades] = {9, 9};
  layout.foundations[kClubs] = {11, clubsLow};
  std::vector<std::string> clubs;
  for (int rank = 13; rank > clubsLow; --rank)
    clubs.push_back(std::string(1, "A23456789TJQK"[rank - 1]) + "C");
  clubs.push_back("QS");
  layout.columns = {{"TH", "QH", "KH"},
                    {"TH", "QH", "KH"},
                    {"QD", "KD"},
                    {"QD", "JH"},
                    {"JH"},
                    {"TS", "QS", "KS", "QC", "KC"},
                    {"TS", "KS", "KD"},
                    {"JS"},
                    clubs,
                    {"JS"}};
  return layout;
}

TEST(SolverKnownPositionsTest, LostOnlyThroughTheTwelveRowLimit) {
  ASSERT_EQ(TallColumn(2).Table().ColumnHeights[9], 12);
  EXPECT_EQ(Solve(TallColumn(2)).verdict, Verdict::NotWinnable);
  ASSERT_EQ(TallColumn(3).Table().ColumnHeights[9], 11);
  EXPECT_EQ(Solve(TallColumn(3)).verdict, Verdict::Winnable);
}

}  // namespace
}  // namespace twofold::testing
