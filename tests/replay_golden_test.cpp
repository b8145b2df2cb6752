// Every tests/replays/NAME.script is run by the replay tool, twice, in a fresh working
// directory; its end picture and text must be the same both times and match
// NAME.png and NAME.txt. Scripts named empty_* start in an empty directory, the others
// among the shipped data files; scripts named keyboard_* play with keyboard play on.
// TWOFOLD_UPDATE_REPLAYS=1 rewrites the golden files instead, for a change of look made on purpose.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/file_bytes.h"
#include "tools/png/png_file.h"

namespace twofold::testing {
namespace {

namespace fs = std::filesystem;

// The goldens are read from, and rewritten into, the source tree itself, so an update run changes
// the files that sit beside the scripts.
const fs::path kReplays = fs::path(TWOFOLD_SOURCE_DIR) / "tests" / "replays";

// Directory iteration has no fixed order, so the names are sorted to keep the order of the tests
// the same on every machine.
std::vector<std::string> ScriptNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(kReplays)) {
    if (entry.path().extension() == ".script") names.push_back(entry.path().stem().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Single quotes make the shell take spaces and dollar signs in a path literally. The path itself
// must not hold a single quote, which would end the quoting early.
std::string Quoted(const fs::path& path) {
  std::string quoted = "'";
  quoted += path.string();
  quoted += "'";
  return quoted;
}

struct ReplayRun {
  int status = -1;
  std::string png;
  std::string text;
};

ReplayRun RunScript(const std::string& name, const fs::path& directory) {
  fs::create_directories(directory);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test:
  // "empty_x" matches, "not_empty_x" does not.
  if (name.rfind("empty_", 0) != 0 && fs::exists(TWOFOLD_DATA_DIR)) {
    fs::copy(TWOFOLD_DATA_DIR, directory, fs::copy_options::recursive);
  }
  const std::string keyboard = name.rfind("keyboard_", 0) == 0 ? " --keyboard" : "";
  // The end files have relative names and land in the run's directory because cd comes first. For
  // the same reason the paths of the tool and the script have to be absolute.
  const std::string command = "cd " + Quoted(directory) + " && " + Quoted(TWOFOLD_REPLAY_BINARY) +
                              keyboard + " --shot-end end.png --text-end end.txt " +
                              Quoted(kReplays / (name + ".script"));
  ReplayRun run;
  const int raw = std::system(command.c_str());
  // The raw value is a wait status, not an exit code. A run killed by a signal becomes -1, which
  // the check for status 0 then rejects.
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.png = ReadFileBytes(directory / "end.png");
  run.text = ReadFileBytes(directory / "end.txt");
  return run;
}

class ReplayGoldenTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "twofold-replay-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern must be a writable string, and it holds
    // the real directory name only after this call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
  }
  void TearDown() override { fs::remove_all(scratch_); }
  fs::path scratch_;
};

TEST_P(ReplayGoldenTest, EndsOnTheGoldenPictureAndTextEveryTime) {
  const std::string& name = GetParam();
  // Each run gets its own directory, so nothing the first one writes can change the second.
  const ReplayRun first = RunScript(name, scratch_ / "first");
  const ReplayRun second = RunScript(name, scratch_ / "second");
  // These fatal checks come before the update branch, so a run that failed or wrote nothing cannot
  // replace a golden file.
  ASSERT_EQ(first.status, 0);
  ASSERT_FALSE(first.png.empty());
  ASSERT_FALSE(first.text.empty());
  EXPECT_EQ(first.png, second.png) << "the same script gave two different pictures";
  EXPECT_EQ(first.text, second.text) << "the same script gave two different texts";

  const fs::path goldenPng = kReplays / (name + ".png");
  const fs::path goldenText = kReplays / (name + ".txt");
  if (std::getenv("TWOFOLD_UPDATE_REPLAYS") != nullptr) {
    fs::copy_file(scratch_ / "first" / "end.png", goldenPng, fs::copy_options::overwrite_existing);
    fs::copy_file(scratch_ / "first" / "end.txt", goldenText, fs::copy_options::overwrite_existing);
    GTEST_SKIP() << "golden files rewritten";
  }
  // Against the golden, pictures are compared as decoded pixels, so a PNG packed differently still
  // passes. The two runs above must agree byte for byte.
  const auto expected = ReadPng(goldenPng.string());
  const auto actual = ReadPng((scratch_ / "first" / "end.png").string());
  ASSERT_TRUE(expected.has_value()) << "no golden picture " << goldenPng;
  ASSERT_TRUE(actual.has_value());
  EXPECT_EQ(actual->width, expected->width);
  EXPECT_EQ(actual->height, expected->height);
  EXPECT_TRUE(actual->rgb == expected->rgb) << "the end picture differs from " << goldenPng;
  EXPECT_EQ(first.text, ReadFileBytes(goldenText));
}

// The script name doubles as the test name, so it may hold only letters, digits and underscores,
// as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Replays, ReplayGoldenTest, ::testing::ValuesIn(ScriptNames()),
                         [](const auto& testCase) { return testCase.param; });

}  // namespace
}  // namespace twofold::testing
