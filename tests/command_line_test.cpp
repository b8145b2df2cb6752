// The game's and the replay tool's --help and --version, in the usual form: on standard
// output, status 0, and nothing read or written where they run; a word they do not
// know is one line on standard error and status 2.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/deal_names.h"
#include "engine/new_deal.h"
#include "stats/game_record.h"
#include "stats/position_text.h"
#include "tests/support/file_bytes.h"

namespace twofold::testing {
namespace {

namespace fs = std::filesystem;

struct Ran {
  int status = -1;
  std::string output;
  std::string errors;
};

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "twofold-command-line-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    fs::create_directory(directory_ / "play");
  }
  void TearDown() override { fs::remove_all(directory_); }

  // Runs the program in an empty directory with no display, so that a program that
  // went on to play would fail instead of showing a window; `environment` is env's
  // NAME=VALUE words.
  Ran Run(const std::string& program, const std::string& arguments,
          const std::string& environment = "") {
    const std::string command = "cd '" + (directory_ / "play").string() +
                                "' && env -u DISPLAY -u WAYLAND_DISPLAY " + environment + " '" +
                                program + "' " + arguments + " > ../out.txt 2> ../err.txt";
    const int raw = std::system(command.c_str());
    Ran ran;
    ran.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    ran.output = ReadFileBytes(directory_ / "out.txt");
    ran.errors = ReadFileBytes(directory_ / "err.txt");
    EXPECT_TRUE(fs::is_empty(directory_ / "play")) << "it wrote where it ran";
    return ran;
  }

  // The game copied into a directory of the scratch one, as a build tree holds it.
  fs::path CopyOfTheGame(const std::string& place) {
    const fs::path game = directory_ / place / "twofold";
    fs::create_directories(game.parent_path());
    fs::copy_file(TWOFOLD_GAME_BINARY, game);
    return game;
  }

  // The data home, its record the fuzz seed's first game (the unshuffled deck) not
  // judged yet; returns the record's text.
  std::string RecordOfOneUnjudgedGame() {
    fs::create_directories(Home() / "twofold");
    const std::string seed =
        ReadFileBytes(fs::path(TWOFOLD_SOURCE_DIR) / "fuzz/seeds/game_record_fuzz/four_games");
    const std::string firstGame = seed.substr(0, seed.find(",won,,yes\n")) + ",won,,\n";
    std::ofstream(Home() / "twofold" / "stats.csv") << firstGame;
    return firstGame;
  }
  fs::path Home() const { return directory_ / "data-home"; }

  fs::path directory_;
};

TEST_F(CommandLineTest, EachProgramShowsItsHelpAndVersionAndRefusesWhatItDoesNotKnow) {
  struct Case {
    const char* program;
    const char* name;
    const char* helpNames;  // an option the help must explain
  };
  for (const Case& c : {Case{TWOFOLD_GAME_BINARY, "twofold", "--integer-scale"},
                        Case{TWOFOLD_REPLAY_BINARY, "twofold-replay", "--shot-end"}}) {
    SCOPED_TRACE(c.name);
    const Ran help = Run(c.program, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.output.starts_with(std::string("Usage: ") + c.name + " ")) << help.output;
    EXPECT_NE(help.output.find(c.helpNames), std::string::npos) << help.output;
    EXPECT_NE(help.output.find("--version"), std::string::npos) << help.output;
    EXPECT_EQ(help.errors, "");

    const Ran version = Run(c.program, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output, std::string(c.name) + " " TWOFOLD_VERSION "\n");
    EXPECT_EQ(version.errors, "");

    const Ran unknown = Run(c.program, "--frobnicate");
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.output, "");
    EXPECT_NE(unknown.errors.find("--frobnicate"), std::string::npos) << unknown.errors;
  }
  // The game also says where its help is.
  EXPECT_NE(Run(TWOFOLD_GAME_BINARY, "--frobnicate").errors.find("twofold --help"),
            std::string::npos);
  const std::string help = Run(TWOFOLD_GAME_BINARY, "--help").output;
  for (const char* option :
       {"--keyboard", "--no-stats", "--stats", "keyboard = on", "stats = off"}) {
    EXPECT_NE(help.find(option), std::string::npos) << option;
  }
}

TEST_F(CommandLineTest, TheGamesSummaryNeedsNoDisplayAndReadsTheDataHome) {
  const fs::path home = directory_ / "data-home";
  const Ran none = Run(TWOFOLD_GAME_BINARY, "--stats --keyboard", "XDG_DATA_HOME=" + home.string());
  EXPECT_EQ(none.status, 0) << none.errors;
  EXPECT_TRUE(none.output.starts_with("games:                  0\n")) << none.output;
  EXPECT_EQ(none.errors, "");
  // Reading a summary of no games makes nothing.
  EXPECT_FALSE(fs::exists(home));

  const Ran nowhere = Run(TWOFOLD_GAME_BINARY, "--stats", "HOME=relative XDG_DATA_HOME=");
  EXPECT_EQ(nowhere.status, 1);
  EXPECT_EQ(nowhere.output, "");
  EXPECT_NE(nowhere.errors.find("no record of games to show"), std::string::npos) << nowhere.errors;
}

// Something else than a plain file at the play directory's lock: the game does not
// start (it would not be alone there), and says which file is at fault. The dummy video
// driver lets it get that far without a display; a game that started anyway would wait
// for a player until `timeout` ended it.
TEST_F(CommandLineTest, TheGameDoesNotStartWhereItsLockIsNoPlainFile) {
  const fs::path play = directory_ / "locked";
  fs::create_directories(play / ".twofold.lock");
  const std::string command = "cd '" + play.string() +
                              "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 '" +
                              TWOFOLD_GAME_BINARY + "' 2> ../err.txt";
  const int raw = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << raw;
  EXPECT_EQ(ReadFileBytes(directory_ / "err.txt"),
            "Twofold cannot lock its play directory: " + (play / ".twofold.lock").string() +
                " is not a plain file (remove it)\n");
}

TEST_F(CommandLineTest, AWindowSettingsFileThatIsNoRegularFileIsNotReadAndSaysSo) {
  // A FIFO with no writer blocked the start for ever before any window or message; the
  // bound only keeps a regression from hanging the suite.
  const fs::path config = directory_ / "config";
  fs::create_directories(config / "twofold");
  ASSERT_EQ(::mkfifo((config / "twofold" / "window.conf").c_str(), 0600), 0);
  const Ran fifo =
      Run("/usr/bin/timeout", "60 '" TWOFOLD_GAME_BINARY "'", "XDG_CONFIG_HOME=" + config.string());
  EXPECT_EQ(fifo.status, 1) << fifo.errors;
  EXPECT_NE(fifo.errors.find("window.conf: not a regular file; not read"), std::string::npos)
      << fifo.errors;
  EXPECT_NE(fifo.errors.find("no display found"), std::string::npos) << fifo.errors;

  fs::remove(config / "twofold" / "window.conf");
  fs::create_directory(config / "twofold" / "window.conf");
  const Ran directory = Run(TWOFOLD_GAME_BINARY, "", "XDG_CONFIG_HOME=" + config.string());
  EXPECT_NE(directory.errors.find("window.conf: not a regular file; not read"), std::string::npos)
      << directory.errors;
}

TEST_F(CommandLineTest, AWindowSettingsFilePast64KiBIsReadToItsLastWholeLineThereAndSaysSo) {
  const fs::path config = directory_ / "config";
  fs::create_directories(config / "twofold");
  std::string text = "pointer = sideways\n";  // a line it names: the file was read
  while (text.size() < 64 * 1024 - 10) text += "# a comment that fills the file up\n";
  text += "scale = wobbly\n";  // across the 64 KiB mark: cut, so not named
  text += "keyboard = maybe\n";
  std::ofstream(config / "twofold" / "window.conf", std::ios::binary) << text;
  const Ran ran = Run(TWOFOLD_GAME_BINARY, "", "XDG_CONFIG_HOME=" + config.string());
  EXPECT_EQ(ran.status, 1);
  EXPECT_NE(ran.errors.find("line 1: not a setting"), std::string::npos) << ran.errors;
  EXPECT_NE(ran.errors.find("window.conf: longer than 64 KiB; only the lines of its first 64 KiB "
                            "are read"),
            std::string::npos)
      << ran.errors;
  // The two bad lines at and past the mark are never read, so never named.
  EXPECT_EQ(ran.errors.find("not a setting"), ran.errors.rfind("not a setting")) << ran.errors;
}

// A program at the path that leaves a mark when it is run and answers "winnable".
void PlantSolver(const fs::path& path, const fs::path& mark) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << "#!/bin/sh\necho \"$0\" >> '" << mark.string() << "'\nexit 0\n";
  fs::permissions(path, fs::perms::owner_all | fs::perms::group_all | fs::perms::others_all);
}

// A clone of the project under a shared temporary directory: the game in its build
// tree, with no solver beside it, and twofold-solve planted two levels above by someone
// else. The summary must never run what it did not put there itself.
TEST_F(CommandLineTest, TheSummaryRunsOnlyTheSolverBesideTheGame) {
  const fs::path game = CopyOfTheGame("clone/build");
  const fs::path mark = directory_ / "ran";
  PlantSolver(directory_ / "bin" / "twofold-solve", mark);
  PlantSolver(directory_ / "games" / "twofold-solve", mark);
  RecordOfOneUnjudgedGame();
  const std::string data = "XDG_DATA_HOME=" + Home().string();

  const Ran planted = Run(game.string(), "--stats", data);
  EXPECT_EQ(planted.status, 0) << planted.errors;
  EXPECT_FALSE(fs::exists(mark)) << ReadFileBytes(mark);
  EXPECT_NE(planted.output.find("twofold-solve was not found"), std::string::npos)
      << planted.output;

  PlantSolver(game.parent_path() / "twofold-solve", mark);
  const Ran beside = Run(game.string(), "--stats", data);
  EXPECT_EQ(beside.status, 0) << beside.errors;
  EXPECT_EQ(ReadFileBytes(mark), (game.parent_path() / "twofold-solve").string() + "\n");
  EXPECT_NE(beside.output.find("could be won:         1 (of 1 the solver settled)"),
            std::string::npos)
      << beside.output;
}

// Another process holds the record's lock and never lets it go: the summary is shown,
// read without the lock, but the verdicts cannot be kept: a clear line, status 1, no
// hang (the wait is bounded).
TEST_F(CommandLineTest, TheSummaryEndsWithALineWhenTheRecordsLockIsNeverLetGo) {
  const fs::path game = CopyOfTheGame("build");
  PlantSolver(game.parent_path() / "twofold-solve", directory_ / "ran");
  const std::string firstGame = RecordOfOneUnjudgedGame();
  const fs::path home = Home();
  const fs::path lock = home / "twofold" / ".stats.csv.lock";
  const int holder = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  const Ran locked = Run(game.string(), "--stats", "XDG_DATA_HOME=" + home.string());
  ::close(holder);
  EXPECT_EQ(locked.status, 1) << locked.errors;
  EXPECT_NE(locked.errors.find("twofold: cannot lock the record of games: " + lock.string() +
                               " is held by another process\n"),
            std::string::npos)
      << locked.errors;
  EXPECT_NE(locked.output.find("  could be won:         1 (of 1 the solver settled)\n"),
            std::string::npos)
      << locked.output;
  EXPECT_EQ(ReadFileBytes(home / "twofold" / "stats.csv"), firstGame);
}

// A later deal of a run is named in the record by the generator's state at its shuffle;
// the build's own solver, beside the game, takes that name (--seed-state) and gives a
// verdict, which the record keeps.
TEST_F(CommandLineTest, TheBuildsSolverJudgesALaterDealByTheGeneratorsState) {
  constexpr uint32_t kState = 8421377;  // low 8 bits not 0: no first deal
  TableState deal;
  static_cast<GamePosition&>(deal) = ShuffledDeal(RandomGenerator{kState});
  GameRecord later;
  later.started = "2026-05-01T14:00:00";
  later.deal = SeedStateDealName(kState);
  later.start = PositionText(deal);
  later.result = GameResult::Lost;
  fs::create_directories(Home() / "twofold");
  std::ofstream(Home() / "twofold" / "stats.csv") << RecordFileText({later});

  const Ran judged = Run(TWOFOLD_GAME_BINARY, "--stats", "XDG_DATA_HOME=" + Home().string());
  EXPECT_EQ(judged.status, 0) << judged.errors;
  EXPECT_EQ(judged.errors.find("could not judge"), std::string::npos) << judged.errors;
  const auto kept = ParseRecordFile(ReadFileBytes(Home() / "twofold" / "stats.csv"));
  ASSERT_TRUE(std::holds_alternative<std::vector<GameRecord>>(kept));
  ASSERT_EQ(std::get<std::vector<GameRecord>>(kept).size(), 1u);
  EXPECT_NE(std::get<std::vector<GameRecord>>(kept)[0].winnable, Winnable::NotJudged);
}

// Ctrl+C while the summary asks the solver: the solver is stopped with it, nothing more
// is asked, the verdicts already found are kept, and the summary ends with the status
// of a command stopped by SIGINT. The solver beside the game answers the unshuffled
// deck at once and stops its parent on the next deal, as a terminal's Ctrl+C does.
TEST_F(CommandLineTest, CtrlCWhileTheSolverWorksKeepsTheVerdictsFound) {
  const fs::path game = CopyOfTheGame("build");
  const fs::path sleeper = directory_ / "sleeper";
  std::ofstream(game.parent_path() / "twofold-solve")
      << "#!/bin/sh\nfor word; do case $word in\n"
      << "  --unshuffled) exit 0 ;;\n"
      << "  11:59:59.99) echo $$ > '" << sleeper.string()
      << "'; kill -INT $PPID; exec sleep 600 ;;\n"
      << "esac; done\nexit 7\n";
  fs::permissions(game.parent_path() / "twofold-solve", fs::perms::owner_all);
  const fs::path home = directory_ / "data-home";
  fs::create_directories(home / "twofold");
  // The seed's first two games, the unshuffled deck and a named deal, neither judged.
  std::istringstream seed(
      ReadFileBytes(fs::path(TWOFOLD_SOURCE_DIR) / "fuzz/seeds/game_record_fuzz/four_games"));
  std::string header;
  std::string unshuffled;
  std::string named;
  std::getline(seed, header);
  std::getline(seed, unshuffled);
  std::getline(seed, named);
  unshuffled.erase(unshuffled.rfind(',') + 1);
  ASSERT_TRUE(named.ends_with(",lost,,")) << named;
  std::ofstream(home / "twofold" / "stats.csv") << header << "\n"
                                                << unshuffled << "\n"
                                                << named << "\n";

  const Ran stopped = Run(game.string(), "--stats", "XDG_DATA_HOME=" + home.string());
  EXPECT_EQ(stopped.status, 130) << stopped.errors;
  EXPECT_NE(stopped.errors.find("twofold: stopped; the verdicts found so far are kept\n"),
            std::string::npos)
      << stopped.errors;
  EXPECT_NE(stopped.output.find("games:                  2\n"), std::string::npos)
      << stopped.output;
  const std::string record = ReadFileBytes(home / "twofold" / "stats.csv");
  EXPECT_NE(record.find(unshuffled + "yes\n"), std::string::npos) << record;
  EXPECT_NE(record.find(named + "\n"), std::string::npos) << record;
  EXPECT_NE(::kill(std::stoi(ReadFileBytes(sleeper)), 0), 0) << "the stopped solver still runs";
}

}  // namespace
}  // namespace twofold::testing
