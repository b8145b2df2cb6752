// twofold-solve on the player's own game: the game in progress found in the data home,
// read while a game holds the lock, the winning line in words (--moves) or only its
// next move (--hint), the script's comments in the same words, and every file of the
// player's left as it was.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "host/files/descriptor.h"
#include "tests/solver/solver_test_support.h"

namespace twofold::testing {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

struct Ran {
  int status = -1;
  std::string output;
  std::string errors;
};

// Every file of a directory: its bytes and when it was last written.
std::map<std::string, std::pair<std::string, fs::file_time_type>> Files(const fs::path& directory) {
  std::map<std::string, std::pair<std::string, fs::file_time_type>> files;
  for (const auto& entry : fs::directory_iterator(directory)) {
    files[entry.path().filename().string()] = {Read(entry.path()), entry.last_write_time()};
  }
  return files;
}

class PlayerLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "twofold-player-line-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    play_ = directory_ / "home" / ".local" / "share" / "twofold";
    fs::create_directories(play_);
    for (const auto& entry : fs::directory_iterator(TWOFOLD_DATA_DIR)) {
      fs::copy_file(entry.path(), play_ / entry.path().filename());
    }
  }
  void TearDown() override { fs::remove_all(directory_); }

  // A game the player has begun: the winnable deal, one card dealt.
  void BeginAGame() {
    std::ofstream(play_ / "begin.script") << "key 32\nclick 316 440\nclick 276 264\nidle\n"
                                             "click 608 410\nidle\n";
    const std::string command = "cd '" + play_.string() +
                                "' && '" TWOFOLD_REPLAY_BINARY "' --start " + kWinnableDeal +
                                " begin.script";
    ASSERT_EQ(std::system(command.c_str()), 0);
    fs::remove(play_ / "begin.script");
    std::ofstream(play_ / "stats.csv") << "a record of games the solver must not touch\n";
  }

  // The solver with the player's HOME and no XDG_DATA_HOME, in the test's directory.
  Ran Solve(const std::string& arguments, const std::string& locale = "C.UTF-8") {
    const std::string command = "cd '" + directory_.string() + "' && env -u XDG_DATA_HOME HOME='" +
                                (directory_ / "home").string() + "' LC_ALL=" + locale + " '" +
                                TWOFOLD_SOLVE_BINARY "' " + arguments + " > out.txt 2> err.txt";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Read(directory_ / "out.txt"),
            Read(directory_ / "err.txt")};
  }

  fs::path directory_;
  fs::path play_;
};

TEST_F(PlayerLineTest, TheGameInProgressIsSolvedWhileAGameHoldsItsDirectoryAndNothingChanges) {
  BeginAGame();
  // A game runs there: it holds the directory's lock.
  const Descriptor lock(::open((play_ / ".twofold.lock").c_str(), O_RDWR | O_CREAT, 0644));
  ASSERT_TRUE(lock.valid());
  ASSERT_EQ(::flock(lock.get(), LOCK_EX | LOCK_NB), 0);
  const auto before = Files(play_);

  const Ran hint = Solve("--hint");
  EXPECT_EQ(hint.status, 0) << hint.errors;
  // One line, and nothing more.
  EXPECT_TRUE(hint.output.starts_with("Next: ") && hint.output.size() > 7 &&
              hint.output.find('\n') == hint.output.size() - 1)
      << hint.output;
  EXPECT_EQ(hint.errors, "twofold-solve: the game in progress, as last saved: " +
                             (play_ / "savegame.dat").string() + "\n");

  const Ran moves = Solve("--moves");
  EXPECT_EQ(moves.status, 0) << moves.errors;
  ASSERT_TRUE(moves.output.starts_with("winnable (")) << moves.output;
  const int count = std::stoi(moves.output.substr(10));
  std::istringstream lines(moves.output);
  std::string line;
  int numbered = 0;
  while (std::getline(lines, line)) {
    if (line.starts_with(std::to_string(numbered + 1) + ". ")) ++numbered;
  }
  EXPECT_EQ(numbered, count) << moves.output;
  // The hint is the line's first move; the player had dealt once (62 cards left), so
  // the line's first deal leaves 61.
  EXPECT_NE(moves.output.find("\n1. " + hint.output.substr(6)), std::string::npos);
  const size_t deal = moves.output.find("deal (");
  ASSERT_NE(deal, std::string::npos);
  EXPECT_EQ(moves.output.substr(deal, 15), "deal (61 left)\n") << moves.output;

  EXPECT_EQ(Files(play_), before) << "the player's files changed";
}

TEST_F(PlayerLineTest, TheCardsAreNamedInWordsWhereTheTerminalIsNotUtf8) {
  const Ran symbols = Solve("--deal " + std::string(kWinnableDeal) + " --moves");
  EXPECT_NE(symbols.output.find("\u2665"), std::string::npos) << symbols.output;
  const Ran plain = Solve("--deal " + std::string(kWinnableDeal) + " --moves", "C");
  EXPECT_EQ(plain.output.find('\xE2'), std::string::npos) << plain.output;
  EXPECT_NE(plain.output.find("ace of hearts to the ordered area"), std::string::npos)
      << plain.output;
}

TEST_F(PlayerLineTest, TheScriptNamesEveryMoveInTheWordsOfMoves) {
  const Ran plain =
      Solve("--deal " + std::string(kWinnableDeal) + " --moves --script won.script", "C");
  ASSERT_EQ(plain.status, 0) << plain.errors;
  std::string fromScript;
  std::istringstream script(Read(directory_ / "won.script"));
  std::string line;
  while (std::getline(script, line)) {
    // "# 12. ..." heads each move.
    const size_t dot = line.find(". ");
    if (line.starts_with("# ") && dot != std::string::npos && dot > 2 &&
        line.find_first_not_of("0123456789", 2) == dot) {
      fromScript += line.substr(2) + "\n";
    }
  }
  const size_t first = plain.output.find("\n1. ");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(fromScript, plain.output.substr(first + 1));
}

TEST_F(PlayerLineTest, AHintSaysWhenNoMoveWinsAndWhenTheSearchRanOutFirst) {
  const Ran lost = Solve("--deal " + std::string(kLostDeal) + " --hint");
  EXPECT_EQ(lost.status, 1);
  EXPECT_EQ(lost.output, "no winning move from here\n");
  const Ran slow = Solve("--deal " + std::string(kHardDeal) + " --hint --seconds 0.2");
  EXPECT_EQ(slow.status, 3);
  EXPECT_EQ(slow.output,
            "no hint: the time bound of 0.2 s ran out before a winning line was found\n");
}

TEST_F(PlayerLineTest, WithoutAGameInProgressItSaysWhereItLooked) {
  const Ran none = Solve("--hint");
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.output, "");
  EXPECT_NE(none.errors.find(play_.string() + " holds no savegame.dat"), std::string::npos)
      << none.errors;
  for (const char* both : {"--moves --hint", "--hint --watch", "--study 3 --moves"}) {
    const Ran refused = Solve(both);
    EXPECT_EQ(refused.status, 2) << both;
    EXPECT_NE(refused.errors.find("twofold-solve: "), std::string::npos) << both;
  }
}

}  // namespace
}  // namespace twofold::testing
