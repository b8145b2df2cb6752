// The settings saved through the exit menu are what the next start shows: two runs of
// the whole program in one player's directory, through the replay tool.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "host/host.h"
#include "tests/support/file_bytes.h"
#include "tools/png/png_file.h"

namespace twofold::testing {
namespace {

namespace fs = std::filesystem;

// Start-up, the help viewer left by "game", a new game, then the options menu's colour
// menu and the background's editor: the first click starts it, four more add blue.
constexpr const char* kRecolourAndSave =
    "key 32\nclick 316 440\nclick 276 264\nidle\nclick 572 456\nclick 276 200\n"
    "click 276 232\nclick 396 72\nclick 396 72\nclick 396 72\nclick 396 72\nclick 396 72\n"
    "click 276 296\nclick 276 296\n";
// The title, then whatever comes next waits for a click.
constexpr const char* kStartOnly = "key 32\nidle\n";

class SettingsNextStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "twofold-settings-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    fs::copy(TWOFOLD_DATA_DIR, directory_, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(directory_); }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream(directory_ / name, std::ios::binary) << text;
  }
  std::string Read(const std::string& name) { return ReadFileBytes(directory_ / name); }
  // The script's lines, the second part (if any) after the first.
  int Replay(std::string_view script, std::string_view more = {}) {
    std::string whole(script);
    whole.append(more);
    Write("run.script", whole);
    const std::string command = "cd '" + directory_.string() +
                                "' && '" TWOFOLD_REPLAY_BINARY
                                "' --shot-end end.png --text-end end.txt run.script 2> stderr.txt";
    const int raw = std::system(command.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  }
  // The colour of a pixel of the last run's end picture.
  Rgb6 EndPixel(int x, int y) {
    const auto image = ReadPng((directory_ / "end.png").string());
    EXPECT_TRUE(image.has_value());
    if (!image) return {};
    const size_t at = (static_cast<size_t>(y) * image->width + x) * 3;
    return {image->rgb[at], image->rgb[at + 1], image->rgb[at + 2]};
  }
  static Rgb6 Widened(uint8_t red, uint8_t green, uint8_t blue) {
    return {Level6To8(red), Level6To8(green), Level6To8(blue)};
  }

  fs::path directory_;
};

TEST_F(SettingsNextStartTest, SavedColoursAndFlagAreThereAtTheNextStart) {
  const std::string shipped = Read("zarn.dat");
  ASSERT_EQ(shipped.substr(0, 9), "0,28,12\r\n");
  ASSERT_EQ(Read("instr.dat"), "\"(ON) \"\r\n");

  // The exit menu: the flag switched off, then save.
  EXPECT_EQ(Replay(kRecolourAndSave, "click 276 200\nclick 276 232\nidle\n"), 0);
  EXPECT_EQ(Read("zarn.dat"), "0,28,16\r\n" + shipped.substr(9));
  EXPECT_EQ(Read("instr.dat"), "\"(OFF)\"\r\n");

  // The next start shows no help text and draws its menu on the saved background.
  EXPECT_EQ(Replay(kStartOnly), 0);
  EXPECT_NE(Read("end.txt").find("new game"), std::string::npos) << Read("end.txt");
  EXPECT_EQ(Read("end.txt").find("Page"), std::string::npos);
  EXPECT_EQ(EndPixel(5, 5), Widened(0, 28, 16));
}

TEST_F(SettingsNextStartTest, ExitLeavesTheSettingsFileAsItWas) {
  const std::string shipped = Read("zarn.dat");
  EXPECT_EQ(Replay(kRecolourAndSave, "click 276 264\nidle\n"), 0);
  EXPECT_EQ(Read("zarn.dat"), shipped);
  EXPECT_EQ(Read("instr.dat"), "\"(ON) \"\r\n");

  // The next start opens the help viewer again, in its own colours.
  EXPECT_EQ(Replay(kStartOnly), 0);
  EXPECT_NE(Read("end.txt").find("Page  1"), std::string::npos);
  EXPECT_EQ(EndPixel(5, 5), Widened(10, 20, 30));
}

}  // namespace
}  // namespace twofold::testing
