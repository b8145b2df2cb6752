// What "Can this deal be won?" asks of the game in play: the seed value of a first deal
// from its name, and whether the table stands where that deal began.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/game_observer.h"
#include "screen/dos_clock.h"
#include "screen/random_generator.h"
#include "stats/deal_in_play.h"

namespace twofold::testing {
namespace {

int SeedValueOf(const ClockReading& reading) {
  RandomGenerator generator;
  SeedRandomFrom(generator, reading);
  return static_cast<int>(generator.state >> 8 & 0xFFFF);
}

TEST(DealInPlayTest, ADealsNameGivesTheSeedValueItsReadingSeedsWith) {
  // Readings over the whole day, each named as the record names a first deal.
  for (int64_t tick = 0; tick < 1573040; tick += 997) {
    const ClockReading reading = ClockReadingAtTick(tick);
    const std::string name = FreshSeedDealName(reading);
    EXPECT_EQ(SeedValueOfDealName(name), SeedValueOf(reading)) << name;
  }
}

TEST(DealInPlayTest, ANameThatIsNoTimeOfDayGivesNoSeed) {
  for (const char* name :
       {"", "unshuffled", "12:00:01.0", "12:00:01.080", "24:00:00.00", "12:60:00.00", "12:00:60.00",
        "12-00-01.08", "1a:00:01.08", "+2:00:01.08"}) {
    EXPECT_EQ(SeedValueOfDealName(name), std::nullopt) << name;
  }
}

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
  const std::optional<int> seed = SeedValueOfDealName("12:00:01.08");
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
