// The real game in a real window, played through its menus and a few moves by xdotool,
// against the replay tool given the same clicks: the same pictures at every shot, the
// same files written, the same exit status. And the two ways to leave at once (the
// middle button, closing the window), which write nothing.
#include <gtest/gtest.h>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/window_test.h"

namespace twofold::testing {
namespace {

class WindowFlowTest : public BothPointersTest {};
TWOFOLD_IN_BOTH_POINTER_MODES(WindowFlowTest);

TEST_P(WindowFlowTest, AGamePlayedInTheWindowShowsAndWritesWhatTheReplayDoes) {
  // A deal of an earlier game is there to be left alone: the unshuffled deck does not
  // replace it.
  PutStartGameFile(scratch_);
  const std::string earlierDeal = ReadFileBytes(scratch_.path() / "window" / "strtgame.dat");
  const WindowRun run = ExpectWindowAgreesWithReplay("main_flow.script", 0);
  EXPECT_FALSE(run.closedAtEnd) << "the game did not end by its exit menu";
  EXPECT_EQ(ReadFileBytes(scratch_.path() / "window" / "strtgame.dat"), earlierDeal);
  // The run did write what the flow implies, so the comparison above compared something.
  const std::string instructions = ReadFileBytes(scratch_.path() / "window" / "instr.dat");
  EXPECT_EQ(instructions, "\"(OFF)\"\r\n");
  EXPECT_TRUE(std::filesystem::exists(scratch_.path() / "window" / "savegame.dat"));
}

TEST_P(WindowFlowTest, NoPressIsLostHoweverShortOnAnyKindOfButton) {
  // Presses of 5 ms in the help viewer's two modes, the menus, on the table and on the
  // colour editor's steps: every one counts, as it does in the replay tool.
  const WindowRun run = ExpectWindowAgreesWithReplay("short_presses.script", 0);
  EXPECT_TRUE(run.closedAtEnd);
  EXPECT_EQ(run.shots.size(), 3u);
}

TEST_P(WindowFlowTest, TheMiddleButtonEndsTheGameWithNothingWritten) {
  const auto before = FilesIn(scratch_.path() / "window");
  const WindowRun run = ExpectWindowAgreesWithReplay("middle_button.script", 0);
  EXPECT_FALSE(run.closedAtEnd) << "the middle button did not end the game";
  EXPECT_EQ(CompareFiles(FilesIn(scratch_.path() / "window"), before), "");
}

TEST_P(WindowFlowTest, ClosingTheWindowEndsTheGameWithNothingMoreWritten) {
  auto expected = FilesIn(scratch_.path() / "window");
  const WindowRun run = ExpectWindowAgreesWithReplay("card_selected.script", 0);
  EXPECT_TRUE(run.closedAtEnd);
  // Only what the game wrote before the close: the game saved at the start of its turn.
  const auto after = FilesIn(scratch_.path() / "window", {"selected.png"});
  ASSERT_TRUE(after.contains("savegame.dat"));
  expected["savegame.dat"] = after.at("savegame.dat");
  EXPECT_EQ(CompareFiles(after, expected), "");
}

TEST_P(WindowFlowTest, ASecondGameInThePlayDirectoryEndsAtOnceAndTheFirstSavesItsSettings) {
  const std::filesystem::path play = scratch_.path() / "window";
  const std::string settings = ReadFileBytes(play / "zarn.dat");
  GameWindow first(display_, Launch(), scratch_.path().string());
  std::string problem;
  ASSERT_TRUE(first.WaitForWindow(problem)) << problem;
  const WindowRun opening =
      RunScriptInWindow(first, Script("to_game_menu.script"), WindowScriptEnd::LeaveRunning);
  ASSERT_TRUE(opening.problems.empty()) << opening.problems.front();

  // A second icon clicked: that game reads nothing, writes nothing and says why.
  LaunchOptions second;
  second.argv = {TWOFOLD_GAME_BINARY};
  second.workingDirectory = play.string();
  second.environment = {{"DISPLAY", display_.name()}, {"SDL_AUDIODRIVER", "dummy"}};
  const auto before = FilesIn(play);
  const CommandResult refused = RunCommand(second, 20);
  ASSERT_TRUE(refused.status.has_value()) << "the second game did not end";
  EXPECT_EQ(Describe(*refused.status), "exit status 1");
  EXPECT_EQ(refused.output, "Twofold is already running in " + play.string() + "\n");
  EXPECT_EQ(CompareFiles(FilesIn(play), before), "");

  // The first game goes on and keeps what it writes.
  const WindowRun run = RunScriptInWindow(first, Script("save_settings_from_game_menu.script"));
  for (const std::string& line : run.problems) ADD_FAILURE() << line;
  ASSERT_TRUE(run.status.has_value());
  EXPECT_EQ(Describe(*run.status), "exit status 0") << first.Report();
  EXPECT_NE(ReadFileBytes(play / "zarn.dat"), settings) << "the hints were not saved switched off";
  for (const auto& entry : std::filesystem::directory_iterator(play)) {
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
  }
}

}  // namespace
}  // namespace twofold::testing
