// What the program tells a listener: each way a game starts with its start position
// and the deal's name, each move and the win; a deal's name lays out the same deal
// again; and a listener changes nothing the game shows or writes.
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/game_file.h"
#include "engine/game_observer.h"
#include "engine/new_deal.h"
#include "screen/dos_clock.h"
#include "tests/support/engine_harness.h"
#include "tests/support/file_bytes.h"
#include "tools/replay/replay_script.h"

namespace twofold::testing {
namespace {

struct Heard {
  std::string event;  // "new", "unshuffled", "replay", "continue", "move", "won"
  std::string dealName;
  TableState position;
};

class RecordingObserver final : public GameObserver {
 public:
  std::vector<Heard> heard;
  void NewDeal(const TableState& start, DealKind kind, const std::string& name) override {
    heard.push_back({kind == DealKind::Shuffled ? "new" : "unshuffled", name, start});
  }
  void ReplayedDeal(const TableState& start) override { heard.push_back({"replay", "", start}); }
  void ContinuedGame(const TableState& position) override {
    heard.push_back({"continue", "", position});
  }
  void Moved() override { heard.push_back({"move", "", {}}); }
  void Won() override { heard.push_back({"won", "", {}}); }

  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    for (const Heard& h : heard) events.push_back(h.event);
    return events;
  }
};

struct ObservedRun : ProgramRun {
  ObservedRun() { program.observer = &observer; }
  RecordingObserver observer;
};

bool SamePosition(const TableState& a, const TableState& b) {
  return GameFileText(a) == GameFileText(b);
}

TEST(GameObserverTest, HearsEachWayAGameStartsWithItsPositionThenEachMove) {
  ObservedRun run;
  ClickNewGameInGameMenu(run.host);  // a new shuffled deal
  ClickDealButton(run.host);         // a card dealt: a move
  ClickOptions(run.host);
  ClickOptionsItem(run.host, 5);
  ClickRestartInGameMenu(run.host);  // the same deal again
  run.host.script.push_back(IdleCommand());
  run.host.Key(27);
  ClickOptions(run.host);
  ClickOptionsItem(run.host, 5);
  ClickContinueInGameMenu(run.host);  // Esc waiting: the unshuffled deck instead
  ClickOptions(run.host);
  ClickOptionsItem(run.host, 5);
  ClickContinueInGameMenu(run.host);  // the unshuffled deck's saved game
  EXPECT_EQ(run.Run(), 0);
  const std::vector<Heard>& heard = run.observer.heard;
  ASSERT_EQ(run.observer.Events(),
            (std::vector<std::string>{"new", "move", "replay", "unshuffled", "continue"}));
  // The start positions are the ones the game files hold.
  EXPECT_EQ(heard[0].position.NextStockIndex, 2);
  EXPECT_EQ(GameFileText(heard[0].position), run.host.files.at("strtgame.dat"));
  EXPECT_TRUE(SamePosition(heard[2].position, heard[0].position));
  EXPECT_TRUE(SamePosition(heard[3].position, OrderedLayout()));
  EXPECT_EQ(heard[3].dealName, "unshuffled");
  EXPECT_TRUE(SamePosition(heard[4].position, OrderedLayout()));
  // The first shuffle after start-up is named by the time the seed was read at (the
  // clock's step that shows at noon began at 11:59:59.9886); the replay by nothing.
  EXPECT_EQ(heard[0].dealName, "11:59:59.99");
  EXPECT_EQ(heard[2].dealName, "");
}

// A later shuffle is named by the generator's state as it begins: shuffled from that
// state, the same deal comes again.
TEST(GameObserverTest, AShuffleIsNamedByItsFreshSeedsTimeOrElseByTheGeneratorsState) {
  ObservedRun run;
  run.host.Key(27);
  ClickNewGameInGameMenu(run.host);  // the unshuffled deck draws no random number
  ClickOptions(run.host);
  ClickOptionsItem(run.host, 5);
  ClickNewGameInGameMenu(run.host);  // so this shuffle is still the seed's first
  ClickOptions(run.host);
  ClickOptionsItem(run.host, 5);
  ClickNewGameInGameMenu(run.host);  // but this one is not
  EXPECT_EQ(run.Run(), 0);
  ASSERT_EQ(run.observer.Events(), (std::vector<std::string>{"unshuffled", "new", "new"}));
  EXPECT_EQ(run.observer.heard[1].dealName, "11:59:59.99");
  const std::string later = run.observer.heard[2].dealName;
  ASSERT_FALSE(later.empty());
  ASSERT_TRUE(std::all_of(later.begin(), later.end(), [](char c) { return c >= '0' && c <= '9'; }))
      << later;
  const unsigned long state = std::stoul(later);
  EXPECT_LT(state, 1ul << 24);

  // The deal that state shuffles, as twofold-solve --seed-state lays it out.
  const GamePosition again = ShuffledDeal(RandomGenerator{static_cast<uint32_t>(state)});
  EXPECT_EQ(static_cast<const GamePosition&>(run.observer.heard[2].position), again);
  EXPECT_NE(static_cast<const GamePosition&>(run.observer.heard[1].position), again);
}

// The first new deal of a game started at any moment, laid out again by a game started
// at its name's time (as twofold-replay --start and twofold-solve --deal do).
TEST(GameObserverTest, ADealsNameLaysOutTheSameDealAgain) {
  const int64_t starts[] = {kNoonMicroseconds + 123456, int64_t{5} * 3600 * 1000000 + 987654321,
                            int64_t{86399} * 1000000 + 930000};
  for (const int64_t start : starts) {
    SCOPED_TRACE(start);
    ObservedRun first;
    first.host.timeOfDayAtZero = start;
    ClickNewGameInGameMenu(first.host);
    EXPECT_EQ(first.Run(), 0);
    ASSERT_EQ(first.observer.Events(), (std::vector<std::string>{"new"}));
    const std::string name = first.observer.heard[0].dealName;
    const std::optional<int64_t> named = ParseTimeOfDay(name);
    ASSERT_TRUE(named.has_value()) << name;

    ObservedRun again;
    again.host.timeOfDayAtZero = *named;
    ClickNewGameInGameMenu(again.host);
    EXPECT_EQ(again.Run(), 0);
    ASSERT_EQ(again.observer.Events(), (std::vector<std::string>{"new"}));
    EXPECT_EQ(again.observer.heard[0].dealName, name);
    EXPECT_TRUE(SamePosition(again.observer.heard[0].position, first.observer.heard[0].position));
  }
}

TEST(GameObserverTest, AWholeGameIsHeardMoveByMoveToTheWin) {
  ObservedRun run;
  run.host.script.clear();  // the script brings its own key for the title
  const auto parsed = ParseScript(ReadFileBytes(std::filesystem::path(TWOFOLD_SOURCE_DIR) /
                                                "tests" / "replays" / "engine_whole_game.script"));
  for (const ScriptCommand& command : std::get<std::vector<ScriptCommand>>(parsed)) {
    run.host.script.push_back(command);
  }
  EXPECT_EQ(run.Run(), 0);
  const std::vector<std::string> events = run.observer.Events();
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events.front(), "unshuffled");
  EXPECT_EQ(events.back(), "won");
  const auto moves = std::count(events.begin(), events.end(), "move");
  EXPECT_EQ(moves, static_cast<long>(events.size()) - 2);
  EXPECT_GT(moves, 150);
}

// The same script with and without a listener: the same pictures, text and files.
TEST(GameObserverTest, AListenerChangesNothingTheGameShowsOrWrites) {
  auto play = [](ProgramRun& run) {
    ClickNewGameInGameMenu(run.host);
    ClickDealButton(run.host);
    run.host.ClickSlot(129);
    run.host.ClickSlot(121);
    ClickOptions(run.host);
    ClickOptionsItem(run.host, 5);
    ClickRestartInGameMenu(run.host);
    EXPECT_EQ(run.Run(), 0);
  };
  ProgramRun plain;
  ObservedRun heard;
  play(plain);
  play(heard);
  EXPECT_FALSE(heard.observer.heard.empty());
  EXPECT_TRUE(plain.program.machine.page().pixels == heard.program.machine.page().pixels);
  EXPECT_EQ(plain.program.machine.TextGridSnapshot(), heard.program.machine.TextGridSnapshot());
  EXPECT_EQ(plain.host.files, heard.host.files);
  EXPECT_EQ(plain.host.tones.size(), heard.host.tones.size());
  EXPECT_EQ(plain.host.now, heard.host.now);
}

TEST(DealNameClockTest, TheFirstHundredthShowingEveryReadingOfTheDayShowsIt) {
  const int64_t ticksPerDay = ClockTickAt(kMicrosecondsPerDay - 1) + 1;
  for (int64_t tick = 0; tick < ticksPerDay; ++tick) {
    const ClockReading reading = ClockReadingAtTick(tick);
    const int64_t first = FirstHundredthShowing(reading);
    ASSERT_EQ(first % 10000, 0) << tick;
    ASSERT_EQ(ClockReadingAt(first), reading) << tick;
    // Later in the same hundredth's step, as a game reads it after its first polls.
    if (first + 20000 < kMicrosecondsPerDay) {
      ASSERT_EQ(ClockReadingAt(first + 20000), reading) << tick;
    }
    if (first >= 10000) {
      ASSERT_NE(ClockReadingAt(first - 10000), reading) << tick;
    }
  }
  EXPECT_EQ(HundredthsText(FirstHundredthShowing(ClockReadingAt(kNoonMicroseconds))),
            "11:59:59.99");
  EXPECT_EQ(HundredthsText(((23 * 60 + 59) * 60 + 59) * 1000000LL + 999999), "23:59:59.99");
  EXPECT_EQ(HundredthsText(7 * 1000000LL + 50000), "00:00:07.05");
}

}  // namespace
}  // namespace twofold::testing
