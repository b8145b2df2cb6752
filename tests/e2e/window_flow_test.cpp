// The real game in a real window, played through its menus and a few moves by xdotool,
// against the replay tool given the same clicks: the same pictures at every shot, the
// same files written, the same exit status. And the two ways to leave at once (the
// middle button, closing the window), which write nothing.
#include <gtest/gtest.h>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/window_test.h"

namespace twofold::testing {
namespace {

class WindowFlowTest : public WindowTest {};

TEST_F(WindowFlowTest, AGamePlayedInTheWindowShowsAndWritesWhatTheReplayDoes) {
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

TEST_F(WindowFlowTest, TheMiddleButtonEndsTheGameWithNothingWritten) {
  const auto before = FilesIn(scratch_.path() / "window");
  const WindowRun run = ExpectWindowAgreesWithReplay("middle_button.script", 0);
  EXPECT_FALSE(run.closedAtEnd) << "the middle button did not end the game";
  EXPECT_EQ(CompareFiles(FilesIn(scratch_.path() / "window"), before), "");
}

TEST_F(WindowFlowTest, ClosingTheWindowEndsTheGameWithNothingMoreWritten) {
  auto expected = FilesIn(scratch_.path() / "window");
  const WindowRun run = ExpectWindowAgreesWithReplay("card_selected.script", 0);
  EXPECT_TRUE(run.closedAtEnd);
  // Only what the game wrote before the close: the game saved at the start of its turn.
  const auto after = FilesIn(scratch_.path() / "window", {"selected.png"});
  ASSERT_TRUE(after.contains("savegame.dat"));
  expected["savegame.dat"] = after.at("savegame.dat");
  EXPECT_EQ(CompareFiles(after, expected), "");
}

}  // namespace
}  // namespace twofold::testing
