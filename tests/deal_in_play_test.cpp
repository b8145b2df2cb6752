// What "Can this deal be won?" asks of the game in play: whether the table stands where
// the last first deal began, and that deal's seed value.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/game_observer.h"
#include "stats/deal_in_play.h"
#include "stats/first_deal_table.h"

namespace twofold::testing {
namespace {

class CountingObserver final : public GameObserver {
 public:
  int heard = 0;
  void NewDeal(const TableState&, DealKind, const std::string&) override { ++heard; }
  void ReplayedDeal(const TableState&) override { ++heard; }
  void ContinuedGame(const TableState&) override { ++heard; }
  void Moved() override { ++heard; }
  void Won() override { ++heard; }
};

TEST(DealInPlayTest, TheSeedHoldsWhileTheTableStandsWhereTheFirstDealBegan) {
  TableState table;
  table.Board[1] = 52;
  table.StockPile[1] = 7;
  table.NextStockIndex = 2;
  CountingObserver next;
  DealInPlay deal(table, &next);
  EXPECT_EQ(deal.FirstDealAtItsStart(), std::nullopt);

  deal.NewDeal(table, DealKind::Shuffled, "12:00:01.08");
  const std::optional<int> seed = FirstDealSeedOfName("12:00:01.08");
  ASSERT_TRUE(seed.has_value());
  EXPECT_EQ(deal.FirstDealAtItsStart(), seed);
  // A move, then "Go Back" to the start.
  table.Board[2] = table.Board[1];
  table.Board[1] = 0;
  deal.Moved();
  EXPECT_EQ(deal.FirstDealAtItsStart(), std::nullopt);
  table.Board[1] = table.Board[2];
  table.Board[2] = 0;
  EXPECT_EQ(deal.FirstDealAtItsStart(), seed);
  // Flags and undo levels are not the position.
  table.UndoDepth = 3;
  table.GameOver = 1;
  EXPECT_EQ(deal.FirstDealAtItsStart(), seed);
  // A card dealt from the stock moves the position on.
  table.NextStockIndex = 3;
  EXPECT_EQ(deal.FirstDealAtItsStart(), std::nullopt);
  table.NextStockIndex = 2;

  // A deal of no name (not the first from its seed), then the unshuffled deck: the last
  // first deal is no longer on the table.
  TableState other = table;
  other.Board[5] = 13;
  deal.NewDeal(other, DealKind::Shuffled, "");
  table = other;
  EXPECT_EQ(deal.FirstDealAtItsStart(), std::nullopt);
  deal.NewDeal(table, DealKind::Unshuffled, "unshuffled");
  EXPECT_EQ(deal.FirstDealAtItsStart(), std::nullopt);
  EXPECT_EQ(next.heard, 4);
}

}  // namespace
}  // namespace twofold::testing
