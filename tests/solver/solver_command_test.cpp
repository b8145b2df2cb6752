// twofold-solve as a player runs it: verdicts and exit statuses, the written script
// played by the replay tool to the win, damaged game files and bad options refused.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/win.h"
#include "tests/solver/solver_test_support.h"
#include "tools/solve/single_solve.h"
#include "tools/solve/study.h"

namespace twofold::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kWinnableDeal = "09:56:21.39";
constexpr const char* kLostDeal = "05:40:48.78";
constexpr const char* kHardDeal = "03:17:41.58";

std::string Solve(const std::string& arguments) {
  return std::string(TWOFOLD_SOLVE_BINARY) + " " + arguments;
}

// A directory of its own for each test, removed at the end.
class CommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    directory_ = fs::temp_directory_path() /
                 ("twofold-solve-test-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(directory_);
    fs::create_directories(directory_);
  }
  void TearDown() override { fs::remove_all(directory_); }
  std::string Path(const std::string& name) const { return (directory_ / name).string(); }
  // A play directory laid out fresh from build/data.
  fs::path PlayDirectory(const std::string& name) const {
    const fs::path play = directory_ / name;
    fs::create_directories(play);
    for (const auto& entry : fs::directory_iterator(TWOFOLD_DATA_DIR)) {
      fs::copy_file(entry.path(), play / entry.path().filename());
    }
    return play;
  }
  fs::path directory_;
};

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A game file's lines as the game writes them.
std::string GameFileText(const TableState& table) {
  std::string text;
  for (int i = 1; i <= kSlotCount; ++i)
    text += std::to_string(i) + "," + std::to_string(table.Board[i]) + "\r\n";
  for (int i = 1; i <= kStockSize; ++i)
    text += std::to_string(i) + "," + std::to_string(table.StockPile[i]) + "\r\n";
  for (int i = 1; i <= kStockSize; ++i)
    text += std::to_string(i) + "," + std::to_string(table.DealtPile[i]) + "\r\n";
  text += "\"pile count\"," + std::to_string(table.NextStockIndex) + "\r\n";
  text += "\"dealt count\"," + std::to_string(table.DealtTopIndex) + "\r\n";
  return text;
}

// The table of a game file, read line by line (for what the replay tool left behind).
TableState TableOfGameFile(const std::string& text) {
  TableState table;
  std::istringstream lines(text);
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n) {
    const int value = std::stoi(line.substr(line.rfind(',') + 1));
    if (n <= kSlotCount)
      table.Board[n] = value;
    else if (n <= kSlotCount + kStockSize)
      table.StockPile[n - kSlotCount] = value;
    else if (n <= kSlotCount + 2 * kStockSize)
      table.DealtPile[n - kSlotCount - kStockSize] = value;
    else if (n == kSlotCount + 2 * kStockSize + 1)
      table.NextStockIndex = value;
    else
      table.DealtTopIndex = value;
  }
  return table;
}

// All but the hearts' last two cards played; the Queen waits on the dealt pile.
TableState OneMoveFromTheWin() {
  TableState table;
  for (int suit = 0; suit < 4; ++suit) {
    table.Board[kFirstFoundation + 2 * suit] = 13 * suit + 13;
    table.Board[kFirstFoundation + 2 * suit + 1] = 13 * suit + (suit == 0 ? 11 : 13);
  }
  table.Board[1] = 13;  // the King of hearts
  table.DealtPile[1] = 12;
  table.DealtTopIndex = 1;
  table.Board[kDealtSlot] = 12;
  table.NextStockIndex = kStockSize + 1;
  return table;
}

// Plays the script with the replay tool in a play directory and tells whether the game
// ended won: the game saves the won position before its automatic finish.
void ExpectScriptWins(const fs::path& play, const std::string& script, const std::string& start,
                      const std::string& picture) {
  const std::string startOption = start.empty() ? "" : " --start " + start;
  const CommandResult replay = RunCommand("cd " + play.string() + " && " + TWOFOLD_REPLAY_BINARY +
                                          startOption + " --shot-end " + picture + " " + script);
  ASSERT_EQ(replay.status, 0) << replay.output;
  TableState saved = TableOfGameFile(ReadFile((play / "savegame.dat").string()));
  EXPECT_TRUE(CheckForWin(saved));
  EXPECT_TRUE(fs::exists(picture));
}

TEST_F(CommandTest, AWinnableDealGivesItsLineAsAScriptThatWinsInTheGame) {
  const std::string script = Path("won.script");
  const CommandResult solve =
      RunCommand(Solve("--deal " + std::string(kWinnableDeal) + " --script " + script));
  ASSERT_EQ(solve.status, 0) << solve.output;
  EXPECT_NE(solve.output.find("winnable ("), std::string::npos) << solve.output;
  EXPECT_NE(solve.output.find("states seen: "), std::string::npos) << solve.output;
  const std::string text = ReadFile(script);
  EXPECT_EQ(text.rfind("# twofold-solve: a winning line of ", 0), 0u);
  EXPECT_NE(text.find("laid out fresh from build/data"), std::string::npos);
  ExpectScriptWins(PlayDirectory("play"), script, kWinnableDeal, Path("won.png"));
}

TEST_F(CommandTest, AGameFileIsSolvedFromItsPositionAndContinuedInTheGame) {
  const std::string file = Path("position.dat");
  WriteFile(file, GameFileText(OneMoveFromTheWin()));
  const std::string script = Path("won.script");
  const CommandResult solve = RunCommand(Solve(file + " --script " + script));
  ASSERT_EQ(solve.status, 0) << solve.output;
  EXPECT_NE(solve.output.find("winnable (1 moves)"), std::string::npos) << solve.output;
  const fs::path play = PlayDirectory("play");
  fs::copy_file(file, play / "savegame.dat");
  ExpectScriptWins(play, script, "", Path("won.png"));
}

TEST_F(CommandTest, VerdictsHaveTheirExitStatuses) {
  const CommandResult lost = RunCommand(Solve("--deal " + std::string(kLostDeal)));
  EXPECT_EQ(lost.status, 1) << lost.output;
  EXPECT_NE(lost.output.find("not winnable"), std::string::npos) << lost.output;
  const CommandResult slow =
      RunCommand(Solve("--deal " + std::string(kHardDeal) + " --seconds 0.2"));
  EXPECT_EQ(slow.status, 3) << slow.output;
  EXPECT_NE(slow.output.find("unknown (the time bound of 0.2 s ran out)"), std::string::npos)
      << slow.output;
  const CommandResult small =
      RunCommand(Solve("--deal " + std::string(kHardDeal) + " --memory 40"));
  EXPECT_EQ(small.status, 3) << small.output;
  EXPECT_NE(small.output.find("unknown (the memory bound of 40 MB ran out)"), std::string::npos)
      << small.output;
  const size_t peak = small.output.find("peak memory: ");
  ASSERT_NE(peak, std::string::npos);
  EXPECT_LE(std::stod(small.output.substr(peak + 13)), 40.0) << small.output;
}

struct Damage {
  const char* name;
  int line;  // the line replaced; 0: the file cut after line cutAfter
  const char* replacement;
  int cutAfter;
  const char* message;
  friend void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }
};

class DamagedFileTest : public CommandTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedFileTest, IsRefusedWithWhatIsWrong) {
  const Damage& damage = GetParam();
  std::istringstream lines(GameFileText(OneMoveFromTheWin()));
  std::string text;
  std::string line;
  for (int n = 1; std::getline(lines, line); ++n) {
    if (damage.cutAfter > 0 && n > damage.cutAfter) break;
    text += n == damage.line ? std::string(damage.replacement) + "\r\n" : line + "\n";
  }
  const std::string file = Path("damaged.dat");
  WriteFile(file, text);
  const CommandResult solve = RunCommand(Solve(file));
  EXPECT_EQ(solve.status, 2) << solve.output;
  EXPECT_NE(solve.output.find(damage.message), std::string::npos) << solve.output;
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, DamagedFileTest,
    ::testing::Values(
        Damage{"EndsEarly", 0, "", 200, "the file ends in line 201"},
        Damage{"CardCodeOnTheTable", 5, "5,60", 0, "line 5 (slot 5) holds 60"},
        Damage{"CardCodeInTheStock", 140, "11,-1", 0, "line 140 (stock entry 11) holds -1"},
        Damage{"CardCodeOnTheDealtPile", 200, "7,53", 0, "line 200 (dealt pile entry 7) holds 53"},
        Damage{"StockCount", 258, "\"pile count\",66", 0, "the stock count 66"},
        Damage{"DealtCount", 259, "\"dealt count\",65", 0, "the dealt count 65"},
        Damage{"NoRoomOnTheDealtPile", 258, "\"pile count\",1", 0, "has no room"},
        Damage{"TwoDeckCount", 2, "2,13", 0, "not two decks: the King of hearts is there 3 times"},
        Damage{"GapInAColumn", 21, "21,30", 0, "column 1 has a card in row 3 below an empty place"},
        Damage{"DealtTopNotShown", 129, "129,0", 0, "slot 129 does not show the dealt pile's top"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(CommandTest, AMissingGameFileIsRefused) {
  const CommandResult solve = RunCommand(Solve(Path("nothing.dat")));
  EXPECT_EQ(solve.status, 2);
  EXPECT_NE(solve.output.find("cannot read"), std::string::npos) << solve.output;
}

TEST_F(CommandTest, BadOptionsAreRefused) {
  for (const std::string arguments :
       {"--deal 12:00:00 --unshuffled", "--frobnicate", "--seconds", "--seconds soon --unshuffled",
        "--memory 0 --unshuffled", "--memory 8 --unshuffled", "--deal 25:00:00",
        "--study 10 --script x.script", "--threads 2 --unshuffled", "a.dat b.dat"}) {
    SCOPED_TRACE(arguments);
    const CommandResult solve = RunCommand(Solve(arguments));
    EXPECT_EQ(solve.status, 2) << solve.output;
    EXPECT_NE(solve.output.find("twofold-solve: "), std::string::npos) << solve.output;
  }
}

TEST_F(CommandTest, AStudyWritesARowADealAndTheWinnabilityWithItsInterval) {
  const std::string csv = Path("study.csv");
  const CommandResult study =
      RunCommand(Solve("--study 6 --threads 2 --seconds 0.5 --memory 128 --out " + csv));
  ASSERT_EQ(study.status, 0) << study.output;
  EXPECT_NE(study.output.find("deals: 6;"), std::string::npos) << study.output;
  EXPECT_NE(study.output.find("95 % interval (Wilson"), std::string::npos) << study.output;
  EXPECT_NE(study.output.find("study: 6 of 6 done"), std::string::npos) << study.output;
  std::istringstream rows(ReadFile(csv));
  std::string row;
  std::getline(rows, row);
  EXPECT_EQ(row, "time,verdict,moves,states,seconds,peak_mb");
  int count = 0;
  while (std::getline(rows, row)) ++count;
  EXPECT_EQ(count, 6);
}

// The data lines of a study's CSV, the header left out.
std::vector<std::string> CsvRows(const std::string& path) {
  std::istringstream text(ReadFile(path));
  std::vector<std::string> rows;
  std::string row;
  std::getline(text, row);
  while (std::getline(text, row)) rows.push_back(row);
  return rows;
}

std::string FirstField(const std::string& row) {
  return row.substr(0, row.find(','));
}

TEST_F(CommandTest, AStudyStoppedMidwayKeepsTheRowsOfItsFirstDeals) {
  const std::string csv = Path("study.csv");
  const pid_t study = ::fork();
  ASSERT_GE(study, 0);
  if (study == 0) {
    ::execl(TWOFOLD_SOLVE_BINARY, TWOFOLD_SOLVE_BINARY, "--study", "200", "--threads", "2",
            "--seconds", "0.2", "--memory", "128", "--out", csv.c_str(), nullptr);
    ::_exit(127);
  }
  // Long enough for a few rows, far too short for 200 deals.
  for (int tries = 0; tries < 600 && CsvRows(csv).size() < 3; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(study, SIGKILL);
  int status = 0;
  ::waitpid(study, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the study ended before it was stopped";
  const std::vector<std::string> rows = CsvRows(csv);
  ASSERT_GE(rows.size(), 3u);
  ASSERT_LT(rows.size(), 200u);
  const std::vector<int64_t> starts = solve::StudyStartTimes(200, 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(FirstField(rows[i]), solve::TimeOfDayName(starts[i])) << "row " << i;
    EXPECT_EQ(std::count(rows[i].begin(), rows[i].end(), ','), 5) << rows[i];
  }
}

TEST_F(CommandTest, AResumedStudySolvesOnlyTheDealsItsCsvLacks) {
  const std::string csv = Path("study.csv");
  const std::string study = "--study 4 --threads 2 --seconds 0.2 --memory 128 --out " + csv;
  ASSERT_EQ(RunCommand(Solve(study)).status, 0);
  const std::vector<std::string> whole = CsvRows(csv);
  ASSERT_EQ(whole.size(), 4u);
  // Two rows kept, marked so that a deal solved again would show, and a third cut short
  // as a stopped study can leave it.
  const auto marked = [](const std::string& row) {
    return row.substr(0, row.find(',', row.find(',') + 1)) + ",0,123456789,0.0001,1.0";
  };
  WriteFile(csv, "time,verdict,moves,states,seconds,peak_mb\n" + marked(whole[0]) + "\n" +
                     marked(whole[1]) + "\n" + whole[2].substr(0, 15));
  const CommandResult resumed = RunCommand(Solve(study + " --resume"));
  ASSERT_EQ(resumed.status, 0) << resumed.output;
  EXPECT_NE(resumed.output.find("deals: 4;"), std::string::npos) << resumed.output;
  const std::vector<std::string> rows = CsvRows(csv);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], marked(whole[0]));
  EXPECT_EQ(rows[1], marked(whole[1]));
  for (size_t i = 2; i < rows.size(); ++i) EXPECT_EQ(FirstField(rows[i]), FirstField(whole[i]));
}

TEST_F(CommandTest, AStudyIsNotResumedFromTheRowsOfAnotherStudy) {
  const std::string csv = Path("study.csv");
  ASSERT_EQ(RunCommand(Solve("--study 2 --seed 5 --seconds 0.2 --memory 128 --out " + csv)).status,
            0);
  const std::string before = ReadFile(csv);
  const CommandResult resumed =
      RunCommand(Solve("--study 2 --seed 6 --seconds 0.2 --memory 128 --resume --out " + csv));
  EXPECT_EQ(resumed.status, 2) << resumed.output;
  EXPECT_NE(resumed.output.find("cannot resume"), std::string::npos) << resumed.output;
  EXPECT_EQ(ReadFile(csv), before) << "the rows of the other study are left as they were";
}

}  // namespace
}  // namespace twofold::testing
