// The fixture of the window tests: an X server of the test's own, a play directory for
// the window and one for the replay tool, both laid out from build/data/, and the
// comparison of a script played both ways.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/game_window.h"
#include "tests/e2e/virtual_display.h"
#include "tests/e2e/window_page.h"
#include "tests/e2e/window_script.h"

namespace twofold {

// Names the pointer mode in the tests' names and messages.
inline void PrintTo(PointerMode mode, std::ostream* out) {
  *out << (mode == PointerMode::Seamless ? "seamless" : "capture on click");
}

}  // namespace twofold

namespace twofold::testing {

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(scratch_.path().empty());
    std::filesystem::create_directory(scratch_ / "window");
    std::filesystem::create_directory(scratch_ / "replay");
    LayOutShippedData(scratch_ / "window");
    LayOutShippedData(scratch_ / "replay");
    ASSERT_TRUE(display_.started()) << display_.problem();
  }

  std::vector<ScriptCommand> Script(const std::string& name) {
    return ScriptAt(E2eScriptPath(name));
  }
  std::vector<ScriptCommand> ScriptAt(const std::string& path) {
    scriptPath_ = path;
    scriptText_ = ReadFileBytes(scriptPath_);
    auto parsed = ParseScript(scriptText_);
    if (auto* error = std::get_if<ScriptError>(&parsed)) {
      ADD_FAILURE() << path << ":" << error->lineNumber << ": " << error->message;
      return {};
    }
    return std::get<std::vector<ScriptCommand>>(std::move(parsed));
  }

  // How a script is played both ways: the replay tool's options, and how the window
  // takes the script's keys (the game started with the option that matches).
  struct BothWays {
    std::vector<std::string> replayOptions;
    WindowKeys keys = WindowKeys::Plain;
    // Left out of every shot's comparison: where keyboard play put the pointer, which
    // only the window draws.
    std::vector<PixelRect> pointerAreas;
  };

  // Plays the script on the window and in the replay tool, then compares the two.
  WindowRun ExpectWindowAgreesWithReplay(const std::string& name, int expectedStatus) {
    return ExpectWindowAgreesWithReplay(name, expectedStatus, Launch());
  }
  WindowRun ExpectWindowAgreesWithReplay(const std::string& name, int expectedStatus,
                                         const GameLaunch& launch) {
    WindowRun run;
    PlayBothWays(name, expectedStatus, run, launch);
    return run;
  }

  // The game as the tests start it: in the window's play directory, with the test's
  // pointer mode.
  GameLaunch Launch() const {
    GameLaunch launch;
    launch.command = {TWOFOLD_GAME_BINARY};
    launch.workingDirectory = scratch_ / "window";
    launch.pointer = pointerMode_;
    return launch;
  }

  // Plays the script on the window alone; every problem of the run is a failure.
  WindowRun PlayInWindow(const std::string& name, const GameLaunch& launch) {
    WindowRun run;
    const std::vector<ScriptCommand> commands = Script(name);
    if (commands.empty()) return run;
    GameWindow window(display_, launch, scratch_.path().string());
    std::string problem;
    if (!window.WaitForWindow(problem)) {
      ADD_FAILURE() << problem;
      return run;
    }
    run = RunScriptInWindow(window, commands);
    for (const std::string& line : run.problems) ADD_FAILURE() << name << ": " << line;
    return run;
  }

  void PlayBothWays(const std::string& name, int expectedStatus, WindowRun& run,
                    const GameLaunch& launch) {
    PlayPathBothWays(E2eScriptPath(name), expectedStatus, run, launch, BothWays{});
  }
  void PlayPathBothWays(const std::string& path, int expectedStatus, WindowRun& run,
                        const GameLaunch& launch, const BothWays& how) {
    const std::vector<ScriptCommand> commands = ScriptAt(path);
    ASSERT_FALSE(commands.empty());

    const CommandResult replay =
        RunReplay(scriptPath_, scratch_.path() / "replay", how.replayOptions);
    ASSERT_TRUE(replay.status.has_value()) << "the replay did not end";
    EXPECT_EQ(Describe(*replay.status), Describe({true, expectedStatus})) << replay.output;

    GameWindow window(display_, launch, scratch_.path().string());
    std::string problem;
    ASSERT_TRUE(window.WaitForWindow(problem)) << problem;
    run = RunScriptInWindow(window, commands, WindowScriptEnd::CloseWindow, how.keys);
    for (const std::string& line : run.problems) ADD_FAILURE() << path << ": " << line;
    ASSERT_TRUE(run.status.has_value());
    EXPECT_EQ(Describe(*run.status), Describe({true, expectedStatus})) << window.Report();

    for (const WindowShot& shot : run.shots) {
      const auto expected = ReadPng((scratch_.path() / "replay" / shot.path).string());
      ASSERT_TRUE(expected.has_value()) << "the replay wrote no " << shot.path;
      std::vector<PixelRect> ignored = how.pointerAreas;
      ignored.push_back(shot.pointer);
      const std::string difference = CompareImages(shot.page, *expected, ignored);
      if (!difference.empty()) {
        ADD_FAILURE() << shot.path << ": the window shows " << difference
                      << "; both pictures are in " << KeepForLooking(shot, *expected);
      }
    }
    const std::set<std::string> snapshots = SnapshotNames(scriptText_);
    EXPECT_EQ(CompareFiles(FilesIn(scratch_.path() / "window", snapshots),
                           FilesIn(scratch_.path() / "replay", snapshots)),
              "");
  }

  // Failed shots stay in the build directory, where a developer can look at them.
  std::string KeepForLooking(const WindowShot& shot, const RgbImage& expected) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::filesystem::path kept =
        std::filesystem::path(TWOFOLD_BINARY_DIR) / "e2e-failures" / test->name();
    std::filesystem::create_directories(kept);
    WritePng((kept / ("window-" + shot.path)).string(), shot.page);
    WritePng((kept / ("replay-" + shot.path)).string(), expected);
    return kept.string();
  }

  PointerMode pointerMode_ = PointerMode::Seamless;
  ScratchDirectory scratch_{"twofold-e2e"};
  VirtualDisplay display_{1600, 1200};
  std::string scriptPath_;
  std::string scriptText_;
};

// A window test that runs once with each pointer mode: the desktop's pointer as the
// game's, and capture on click. Every script must play the same either way.
class BothPointersTest : public WindowTest, public ::testing::WithParamInterface<PointerMode> {
 protected:
  BothPointersTest() { pointerMode_ = GetParam(); }
};

inline std::string PointerModeName(const ::testing::TestParamInfo<PointerMode>& info) {
  return info.param == PointerMode::Seamless ? "Seamless" : "CaptureOnClick";
}

#define TWOFOLD_IN_BOTH_POINTER_MODES(Suite)                                                      \
  INSTANTIATE_TEST_SUITE_P(Pointer, Suite,                                                        \
                           ::testing::Values(PointerMode::Seamless, PointerMode::CaptureOnClick), \
                           PointerModeName)

// The shuffled deal the replay tool lays out at its default start time, as
// "strtgame.dat" in both play directories.
inline void PutStartGameFile(const ScratchDirectory& scratch) {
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

}  // namespace twofold::testing
