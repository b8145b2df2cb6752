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

// The shuffled deal the replay tool lays out at its default start time, as
// "strtgame.dat" in both play directories.
void PutStartGameFile(const ScratchDirectory& scratch) {
  std::filesystem::create_directory(scratch / "deal");
  LayOutShippedData(scratch.path() / "deal");
  const CommandResult dealt =
      RunReplay(E2eScriptPath("shuffled_deal.script"), scratch.path() / "deal");
  ASSERT_TRUE(dealt.Succeeded()) << dealt.output;
  const std::string deal = ReadFileBytes(scratch.path() / "deal" / "strtgame.dat");
  ASSERT_FALSE(deal.empty());
  WriteFileBytes(scratch.path() / "window" / "strtgame.dat", deal);
  WriteFileBytes(scratch.path() / "replay" / "strtgame.dat", deal);
}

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
