// The record of games as the web page keeps it: stats.csv in memory, handed whole to the
// page's store at every change, what is no record kept aside, a newer one left alone,
// and what the page's summary asks of it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "stats/first_deal_table.h"
#include "stats/game_recorder.h"
#include "stats/page_record.h"
#include "stats/position_text.h"
#include "table/game_file_layout.h"
#include "tests/support/engine_harness.h"

namespace twofold::testing {
namespace {

// Plays the page around a PageRecordStore: both callbacks write into this object's fields, so a
// test can look at kept and reports after any call. They capture this, so the rig has to outlive
// the store and stay where it is in memory.
struct PageStoreRig {
  std::map<std::string, std::string> kept;  // the page's store, as the record put it
  std::vector<std::string> reports;
  PageRecordStore Open(std::map<std::string, std::string> files) {
    // Copied before files is moved from below; the other way round, the rig could start without
    // the files the store was given.
    kept = files;
    return PageRecordStore(
        std::move(files),
        [this](const std::string& name, const std::string& bytes) { kept[name] = bytes; },
        [this](const std::string& line) { reports.push_back(line); });
  }
};

// The unshuffled deck's layout with two places swapped (none for n = 0).
std::string PositionNumber(int n) {
  // The tests tell deals apart by this text, so another n stands for another deal: n = 1 swaps
  // places 1 and 2, n = 3 swaps places 1 and 4.
  TableState table = OrderedLayout();
  if (n > 0) std::swap(table.Board[1], table.Board[1 + n]);
  return PositionText(table);
}

// A lost game that is the same at every call except for deal, start and winnable, so a test's
// games differ just where it says so. The opening keeps its default, which the summary test
// overrides for its continued game.
GameRecord AGame(std::string deal, std::string start, Winnable winnable = Winnable::NotJudged) {
  GameRecord game;
  game.started = "2026-05-01T14:00:00";
  game.deal = std::move(deal);
  game.start = std::move(start);
  game.moves = 12;
  game.seconds = 300;
  game.result = GameResult::Lost;
  game.winnable = winnable;
  return game;
}

std::vector<GameRecord> Games(const std::string& text) {
  auto parsed = ParseRecordFile(text);
  // EXPECT, since ASSERT needs a function returning void. On text that does not parse, the
  // std::get below throws bad_variant_access, which also ends the test as failed.
  EXPECT_TRUE(std::holds_alternative<std::vector<GameRecord>>(parsed));
  return std::get<std::vector<GameRecord>>(parsed);
}

class ClockAtNoon final : public StatsClock {
 public:
  std::string LocalTimeText() override { return "2026-05-01T12:00:00"; }
  int64_t MonotonicMicroseconds() override { return 0; }
};

TEST(PageRecordTest, EveryChangeHandsTheWholeRecordToThePagesStore) {
  PageStoreRig rig;
  PageRecordStore store = rig.Open({});
  ClockAtNoon clock;
  GameRecorder recorder(store, clock);
  const TableState ordered = OrderedLayout();
  recorder.NewDeal(ordered, DealKind::Unshuffled, "unshuffled");
  // The game's line is kept as it begins, open.
  ASSERT_TRUE(rig.kept.contains("stats.csv"));
  std::vector<GameRecord> games = Games(rig.kept["stats.csv"]);
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].result, GameResult::Open);
  recorder.Moved();
  recorder.Won();
  games = Games(rig.kept["stats.csv"]);
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].result, GameResult::Won);
  EXPECT_EQ(games[0].moves, 1);
  // Read returns an optional: the comparison holds only when it has a value and that value equals
  // the games parsed from the page's store.
  EXPECT_EQ(store.Read(), games);
  EXPECT_EQ(rig.kept["stats.csv"], RecordFileText(games));
  EXPECT_TRUE(rig.reports.empty());

  // The next visit reads what the store kept.
  PageStoreRig again;
  PageRecordStore reopened = again.Open(rig.kept);
  EXPECT_EQ(reopened.Read(), games);
}

TEST(PageRecordTest, WhatIsNoRecordIsKeptAsideUnderAFreeNameAndANewOneStarts) {
  PageStoreRig rig;
  PageRecordStore store =
      rig.Open({{"stats.csv", "not a record\n"}, {"stats.csv.bad", "an older one"}});
  // An empty list, not std::nullopt: the record can be written again, unlike in the newer
  // version's case below.
  EXPECT_EQ(store.Read(), std::vector<GameRecord>{});
  EXPECT_EQ(rig.kept["stats.csv.bad.2"], "not a record\n");
  EXPECT_EQ(rig.kept["stats.csv.bad"], "an older one");
  EXPECT_EQ(rig.kept["stats.csv"], "");
  ASSERT_EQ(rig.reports.size(), 1u);
  EXPECT_NE(rig.reports[0].find("kept aside as stats.csv.bad.2, a new record starts"),
            std::string::npos)
      << rig.reports[0];
  ASSERT_TRUE(store.Update(
      [](std::vector<GameRecord>& games) { games.push_back(AGame("", PositionNumber(1))); }));
  EXPECT_EQ(Games(rig.kept["stats.csv"]).size(), 1u);
  EXPECT_EQ(rig.reports.size(), 1u);
}

TEST(PageRecordTest, ANewerVersionsRecordIsLeftAsItIsAndNothingIsRecorded) {
  // One above the format this build knows, computed so that the test still holds when
  // kRecordFormat is raised.
  const std::string newer = std::string(kRecordFormatPrefix) + std::to_string(kRecordFormat + 1) +
                            "\nwhatever it holds\n";
  PageStoreRig rig;
  PageRecordStore store = rig.Open({{"stats.csv", newer}});
  EXPECT_EQ(store.Read(), std::nullopt);
  EXPECT_FALSE(store.Update(
      [](std::vector<GameRecord>& games) { games.push_back(AGame("", PositionNumber(1))); }));
  // Comparing the whole map also shows that no copy was put aside under another name.
  EXPECT_EQ(rig.kept, (std::map<std::string, std::string>{{"stats.csv", newer}}));
  EXPECT_EQ(rig.reports.size(), 1u);  // said once
}

TEST(PageRecordTest, TheSummaryAsksOfEachDealNotJudgedOnceAndKeepsItsVerdict) {
  const std::string ordered = PositionNumber(0);
  const std::string swapped = PositionNumber(1);
  // Not judged and with a start of its own, so its opening is the sole reason for DealsToJudge to
  // pass it over.
  GameRecord continued = AGame("", PositionNumber(3));
  continued.opening = GameOpening::Continued;
  PageStoreRig rig;
  PageRecordStore store = rig.Open({{"stats.csv", RecordFileText({
                                                      AGame("12:00:01.08", ordered),
                                                      AGame("12:00:01.08", ordered),
                                                      AGame("", swapped),
                                                      AGame("", PositionNumber(2), Winnable::No),
                                                      continued,
                                                  })}});
  const std::vector<DealToJudge> deals = DealsToJudge(*store.Read());
  // Five games, two deals: the first two share a start, the fourth has a verdict and the fifth was
  // continued.
  ASSERT_EQ(deals.size(), 2u);
  EXPECT_EQ(deals[0].start, ordered);
  EXPECT_EQ(deals[0].seed, FirstDealSeedOfName("12:00:01.08"));
  EXPECT_EQ(deals[1].start, swapped);
  EXPECT_EQ(deals[1].seed, std::nullopt);
  EXPECT_EQ(StartPositionFile(ordered), GameFileText(OrderedLayout()));
  EXPECT_EQ(StartPositionFile("no position"), std::nullopt);

  // The verdict goes by the start position, so this one call fills games 0 and 1.
  ASSERT_TRUE(KeepVerdictOfDeal(store, ordered, Winnable::Yes));
  // Unknown counts as a verdict too: the deal is not asked about again, as the empty list below
  // shows.
  ASSERT_TRUE(KeepVerdictOfDeal(store, swapped, Winnable::Unknown));
  const std::vector<GameRecord> games = Games(rig.kept["stats.csv"]);
  EXPECT_EQ(games[0].winnable, Winnable::Yes);
  EXPECT_EQ(games[1].winnable, Winnable::Yes);
  EXPECT_EQ(games[2].winnable, Winnable::Unknown);
  EXPECT_EQ(games[3].winnable, Winnable::No);
  EXPECT_TRUE(DealsToJudge(games).empty());
  EXPECT_EQ(PageSummaryText(games), SummaryText(Summarize(games), true, TerminalText::Utf8));
}

}  // namespace
}  // namespace twofold::testing
