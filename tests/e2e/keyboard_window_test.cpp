// Keyboard play in the real window: with --keyboard the whole game of the unshuffled
// deck is won from the keyboard alone, as the replay tool wins it, and the desktop
// game's record of games keeps it; without it the same keys do what they always did.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "engine/table_targets.h"
#include "table/column_heights.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/window_test.h"
#include "tests/support/engine_harness.h"

namespace twofold::testing {
namespace {

namespace fs = std::filesystem;

// The keyboard golden replay up to its last key, the Enter that wins the game; the
// win's celebration is not waited out.
std::string WinningKeys() {
  const std::string whole =
      ReadFileBytes(fs::path(TWOFOLD_SOURCE_DIR) / "tests/replays/keyboard_whole_game.script");
  const size_t lastEnter = whole.rfind("\nkey 13\n");
  if (lastEnter == std::string::npos) return {};
  return whole.substr(0, lastEnter) + "\nkey 13\nwait 2\n";
}

// Where keyboard_pointer_on_a_column.script leaves the pointer: on the third column,
// at its last card.
PixelRect PointerOnTheThirdColumn() {
  TableState table = OrderedLayout();
  RecomputeColumnHeights(table);
  const ClickTargets targets = TableTargets(table);
  const TargetLane& third = targets.lanes.at(2);
  const PixelPoint place = third.places.at(third.home);
  return PointerArea(place.x, place.y);
}

class KeyboardWindowTest : public BothPointersTest {
 protected:
  GameLaunch KeyboardLaunch() const {
    GameLaunch launch = Launch();
    launch.command.push_back("--keyboard");
    return launch;
  }

  fs::path DataHome() const { return scratch_.path() / "data-home"; }

  // `twofold --stats` of the given binary on the test's data home, with no display.
  CommandResult ShowStats(const std::string& binary) {
    LaunchOptions options;
    options.argv = {binary, "--stats"};
    options.workingDirectory = scratch_.path().string();
    options.environment = {{"XDG_DATA_HOME", DataHome().string()}};
    options.unsetEnvironment = {"DISPLAY", "WAYLAND_DISPLAY"};
    options.outputPath =
        (scratch_.path() / ("stats-output-" + std::to_string(++statsRuns_))).string();
    return RunCommand(options, 60);
  }

  int statsRuns_ = 0;
};
TWOFOLD_IN_BOTH_POINTER_MODES(KeyboardWindowTest);

// The game takes a minute or two in real time: it is played in the default pointer
// mode only, which a keyboard player never leaves (nothing is clicked).
class KeyboardWholeGameWindowTest : public KeyboardWindowTest {};
INSTANTIATE_TEST_SUITE_P(Pointer, KeyboardWholeGameWindowTest,
                         ::testing::Values(PointerMode::Seamless), PointerModeName);

TEST_P(KeyboardWindowTest, ThePointerIsDrawnOnThePlaceTheArrowsTakeItTo) {
  WindowRun run;
  PlayPathBothWays(E2eScriptPath("keyboard_pointer_on_a_column.script"), 0, run, KeyboardLaunch(),
                   {{"--keyboard"}, WindowKeys::KeyboardPlay, {PointerOnTheThirdColumn()}});
  ASSERT_EQ(run.shots.size(), 1u);
  // Only the window draws the pointer, and there.
  const auto replayed = ReadPng((scratch_.path() / "replay" / run.shots[0].path).string());
  ASSERT_TRUE(replayed.has_value());
  EXPECT_NE(CompareImages(run.shots[0].page, *replayed, {run.shots[0].pointer}), "");
}

TEST_P(KeyboardWindowTest, TheSettingsFileSwitchesKeyboardPlayOnAndTheRecordOff) {
  fs::create_directories(scratch_.path() / "config" / "twofold");
  WriteFileBytes(scratch_.path() / "config" / "twofold" / "window.conf",
                 "keyboard = on\nstats = off\n");
  WindowRun run;
  PlayPathBothWays(E2eScriptPath("keyboard_pointer_on_a_column.script"), 0, run, Launch(),
                   {{"--keyboard"}, WindowKeys::KeyboardPlay, {PointerOnTheThirdColumn()}});
  EXPECT_EQ(run.shots.size(), 1u);
  EXPECT_TRUE(run.closedAtEnd);
  EXPECT_FALSE(fs::exists(DataHome() / "twofold"));
}

TEST_P(KeyboardWholeGameWindowTest, TheWholeGameIsWonFromTheKeyboardAloneAndRecorded) {
  const fs::path script = scratch_.path() / "winning_keys.script";
  const std::string keys = WinningKeys();
  ASSERT_FALSE(keys.empty());
  WriteFileBytes(script, keys);
  WindowRun run;
  PlayPathBothWays(script.string(), 0, run, KeyboardLaunch(),
                   {{"--keyboard"}, WindowKeys::KeyboardPlay, {}});

  // One line, the unshuffled deck won; whether it could be won is asked by --stats.
  const std::string record = ReadFileBytes(DataHome() / "twofold" / "stats.csv");
  std::istringstream lines(record);
  std::string format;
  std::string header;
  std::string game;
  std::string extra;
  std::getline(lines, format);
  std::getline(lines, header);
  std::getline(lines, game);
  EXPECT_FALSE(std::getline(lines, extra)) << record;
  EXPECT_NE(game.find(",unshuffled,unshuffled,"), std::string::npos) << game;
  EXPECT_TRUE(game.ends_with(",won,,")) << game;

  // A game beside no solver cannot tell whether the deal could be won, and leaves the
  // verdict to be asked later.
  const fs::path alone = scratch_.path() / "alone" / "games" / "twofold";
  fs::create_directories(alone.parent_path());
  fs::copy_file(TWOFOLD_GAME_BINARY, alone);
  const CommandResult unjudged = ShowStats(alone.string());
  EXPECT_TRUE(unjudged.Succeeded()) << unjudged.output;
  EXPECT_NE(unjudged.output.find("games:                  1\n"
                                 "wins:                   1\n"
                                 "win rate:               100.0 %\n"
                                 "current winning streak: 1\n"
                                 "longest winning streak: 1\n"),
            std::string::npos)
      << unjudged.output;
  EXPECT_NE(unjudged.output.find("  not judged:           1 (could not tell: twofold-solve was "
                                 "not found)\n"),
            std::string::npos)
      << unjudged.output;
  EXPECT_EQ(ReadFileBytes(DataHome() / "twofold" / "stats.csv"), record);

  // The game of the build has the solver beside it, which settles the deal at once.
  const CommandResult judged = ShowStats(TWOFOLD_GAME_BINARY);
  EXPECT_TRUE(judged.Succeeded()) << judged.output;
  EXPECT_NE(judged.output.find("  could be won:         1 (of 1 the solver settled)\n"
                               "  of those, won:        1\n"),
            std::string::npos)
      << judged.output;
  EXPECT_EQ(judged.output.find("not judged"), std::string::npos) << judged.output;
  EXPECT_TRUE(ReadFileBytes(DataHome() / "twofold" / "stats.csv").ends_with(",won,,yes\n"));
}

TEST_P(KeyboardWindowTest, WithoutKeyboardPlayAnArrowEndsTheTitleAndDoesNothingAtTheTable) {
  const WindowRun run = ExpectWindowAgreesWithReplay("arrows_without_keyboard_play.script", 0);
  ASSERT_EQ(run.shots.size(), 3u);
  EXPECT_EQ(run.shots[1].path, "table.png");
  EXPECT_EQ(CompareImages(run.shots[2].page, run.shots[1].page), "");
}

TEST_P(KeyboardWindowTest, ADamagedRecordIsKeptAsideWithOneLineAndANewOneStarts) {
  const fs::path record = DataHome() / "twofold" / "stats.csv";
  fs::create_directories(record.parent_path());
  const std::string damaged = "started,how,deal\nnot a record of games\n";
  WriteFileBytes(record, damaged);
  // A game left at the table when the window closes is kept open.
  const WindowRun run = ExpectWindowAgreesWithReplay("unshuffled_table.script", 0);
  EXPECT_TRUE(run.closedAtEnd);
  EXPECT_EQ(ReadFileBytes(record.string() + ".bad"), damaged);
  const std::string kept = ReadFileBytes(record);
  EXPECT_TRUE(
      kept.starts_with("# twofold record of games, format 2\n"
                       "started,how,deal,start,moves,seconds,result,end,winnable\n"))
      << kept;
  EXPECT_NE(kept.find(",unshuffled,unshuffled,"), std::string::npos) << kept;
  EXPECT_NE(kept.find(",open,"), std::string::npos) << kept;
  std::istringstream output(run.output);
  int lines = 0;
  for (std::string line; std::getline(output, line);) {
    if (line.find("stats.csv") != std::string::npos) {
      ++lines;
      EXPECT_NE(line.find("stats.csv.bad"), std::string::npos) << line;
    }
  }
  EXPECT_EQ(lines, 1) << run.output;
}

}  // namespace
}  // namespace twofold::testing
