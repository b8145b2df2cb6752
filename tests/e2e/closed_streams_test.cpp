// Started with standard streams closed, as some launchers start programs, the game and
// the replay tool still work: nothing they open afterwards (an X connection above all)
// lands on descriptors 0 to 2, where lines meant for standard error would go into it.
#include <gtest/gtest.h>

#include "tests/e2e/window_test.h"

namespace twofold::testing {
namespace {

class ClosedStreamsTest : public BothPointersTest {};
TWOFOLD_IN_BOTH_POINTER_MODES(ClosedStreamsTest);
class ReplayClosedStreamsTest : public WindowTest {};

TEST_P(ClosedStreamsTest, TheGameReachesItsMenuAndEndsWhenItsWindowCloses) {
  for (const std::vector<int>& closed : {std::vector<int>{2}, std::vector<int>{0, 1, 2}}) {
    SCOPED_TRACE("closed: " + std::to_string(closed.size()) + " of the standard streams");
    GameLaunch launch = Launch();
    launch.closedFds = closed;
    // Without an audio device the audio library writes to standard error.
    launch.audioDriver = "alsa";
    const WindowRun run = PlayInWindow("to_game_menu.script", launch);
    ASSERT_TRUE(run.status.has_value());
    EXPECT_TRUE(run.closedAtEnd);
    EXPECT_EQ(Describe(*run.status), "exit status 0") << run.report;
  }
}

TEST_F(ReplayClosedStreamsTest, TheReplayToolsLinesNeverLandInAFileOfItsDirectory) {
  // The settings file missing: the game's report of it is a line on standard error.
  const std::filesystem::path directory = scratch_.path() / "replay";
  std::filesystem::remove(directory / "zarn.dat");
  WriteFileBytes(scratch_.path() / "wait.script", "wait 1\n");
  for (const std::vector<int>& closed : {std::vector<int>{2}, std::vector<int>{0, 1, 2}}) {
    SCOPED_TRACE("closed: " + std::to_string(closed.size()) + " of the standard streams");
    LaunchOptions launch;
    launch.argv = {TWOFOLD_REPLAY_BINARY, (scratch_.path() / "wait.script").string()};
    launch.workingDirectory = directory.string();
    launch.closedFds = closed;
    const CommandResult replay = RunCommand(launch, 120);
    ASSERT_TRUE(replay.status.has_value()) << "the replay did not end";
    EXPECT_EQ(Describe(*replay.status), "exit status 0");
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      EXPECT_EQ(ReadFileBytes(entry.path()).find("File not found"), std::string::npos)
          << entry.path();
    }
  }
}

}  // namespace
}  // namespace twofold::testing
