// A script watched in the game's own window: it shows what the replay tool shows for
// the same script, stays on the last picture until Esc, and the game's files of the
// directory it was started in, or the player's own, are never touched.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "host/files/descriptor.h"
#include "tests/e2e/e2e_support.h"
#include "tests/e2e/window_test.h"

namespace twofold::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kDeal = "09:56:21.39";

// Waits until the watch has said `words` on its standard output, or has ended.
bool WaitForOutput(GameWindow& window, const std::string& words, double timeoutSeconds = 120) {
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::milliseconds(static_cast<int>(timeoutSeconds * 1000));
  while (std::chrono::steady_clock::now() < deadline) {
    if (window.Output().find(words) != std::string::npos) return true;
    if (!window.process().Running()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Every file of a directory and every directory below it, with when it was written.
std::map<std::string, fs::file_time_type> WriteTimes(const fs::path& directory) {
  std::map<std::string, fs::file_time_type> times;
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    times[entry.path().string()] = entry.last_write_time();
  }
  return times;
}

class WatchWindowTest : public WindowTest {};

TEST_F(WatchWindowTest, AWatchedScriptEndsOnTheReplaysPictureAndStaysUntilEsc) {
  const std::string script = E2eScriptPath("watch_two_deals.script");
  const CommandResult replay =
      RunReplay(script, scratch_.path() / "replay", {"--start", kDeal, "--shot-end", "end.png"});
  ASSERT_TRUE(replay.Succeeded()) << replay.output;
  const fs::path started = scratch_.path() / "window";
  const auto before = FilesIn(started);
  const auto times = WriteTimes(started);

  GameLaunch launch = Launch();
  launch.command = {TWOFOLD_GAME_BINARY, "--watch", script, "--start", kDeal};
  GameWindow window(display_, launch, scratch_.path().string());
  std::string problem;
  ASSERT_TRUE(window.WaitForWindow(problem)) << problem;
  ASSERT_TRUE(WaitForOutput(window, "The script is played")) << window.Report();
  const auto expected = ReadPng((scratch_.path() / "replay" / "end.png").string());
  ASSERT_TRUE(expected.has_value());
  const std::vector<PixelRect> pointer{PointerArea(608, 410)};
  // The last picture itself is waited for (a busy machine may show it late), a while.
  std::string shown = "no picture";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    const auto picture = window.Capture(problem);
    const auto page = picture ? FindPage(*picture, problem, pointer) : std::nullopt;
    shown = page ? CompareImages(page->page, *expected, pointer) : problem;
    if (shown.empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  EXPECT_EQ(shown, "");
  EXPECT_TRUE(window.process().Running()) << "the watch ended with its script";

  ASSERT_TRUE(window.Key(27));
  const auto ended = window.WaitForExit(30);
  ASSERT_TRUE(ended.has_value()) << window.Report();
  EXPECT_EQ(Describe(*ended), "exit status 0") << window.Report();
  const std::string output = window.Output();
  EXPECT_NE(output.find("1. deal (62 left)\n2. deal (61 left)\n"), std::string::npos) << output;
  EXPECT_EQ(CompareFiles(FilesIn(started), before), "");
  EXPECT_EQ(WriteTimes(started), times);
}

TEST_F(WatchWindowTest, TheSolversWatchOfTheGameInProgressLeavesThePlayersFilesAsTheyWere) {
  // The player's play directory in the data home, with a game begun there and a record,
  // and a game running in it (it holds the lock).
  const fs::path home = scratch_.path() / "home";
  const fs::path play = home / ".local" / "share" / "twofold";
  fs::create_directories(play);
  LayOutShippedData(play);
  const CommandResult begun =
      RunReplay(E2eScriptPath("watch_two_deals.script"), play, {"--start", kDeal});
  ASSERT_TRUE(begun.Succeeded()) << begun.output;
  WriteFileBytes(play / "stats.csv", "the player's record, left alone\n");
  const Descriptor lock(::open((play / ".twofold.lock").c_str(), O_RDWR | O_CREAT, 0644));
  ASSERT_TRUE(lock.valid());
  ASSERT_EQ(::flock(lock.get(), LOCK_EX | LOCK_NB), 0);
  const auto before = FilesIn(play);
  const auto times = WriteTimes(play);
  const fs::path temporary = scratch_.path() / "tmp";
  fs::create_directory(temporary);

  GameLaunch launch = Launch();
  launch.command = {TWOFOLD_BINARY_DIR "/twofold-solve", "--watch"};
  launch.environment = {{"HOME", home.string()}, {"TMPDIR", temporary.string()}};
  launch.unsetEnvironment = {"XDG_DATA_HOME"};
  GameWindow window(display_, launch, scratch_.path().string());
  std::string problem;
  ASSERT_TRUE(window.WaitForWindow(problem)) << problem;
  // The line goes on from the two deals the player made: its first deal leaves 60.
  ASSERT_TRUE(WaitForOutput(window, "\n2. ")) << window.Report();
  ASSERT_TRUE(window.Key(27));
  const auto ended = window.WaitForExit(30);
  ASSERT_TRUE(ended.has_value()) << window.Report();
  EXPECT_EQ(Describe(*ended), "exit status 0") << window.Report();
  const std::string output = window.Output();
  EXPECT_NE(output.find("the game in progress, as last saved: " + (play / "savegame.dat").string()),
            std::string::npos)
      << output;
  EXPECT_NE(output.find("Ended before the script's end."), std::string::npos) << output;
  EXPECT_EQ(CompareFiles(FilesIn(play), before), "");
  EXPECT_EQ(WriteTimes(play), times);
  // The watch's own directories are gone with it.
  EXPECT_TRUE(fs::is_empty(temporary));
}

}  // namespace
}  // namespace twofold::testing
