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
#include "solver/solver_version.h"
#include "table/table_state.h"
#include "tests/solver/command_fixture.h"
#include "tests/solver/solver_test_support.h"
#include "tools/solve/first_deals.h"
#include "tools/solve/single_solve.h"
#include "tools/solve/study.h"

namespace twofold::testing {
namespace {

namespace fs = std::filesystem;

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
    // The value stands behind the last comma in both kinds of line, numbered and named. std::stoi
    // stops at the carriage return that std::getline leaves at the end.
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
    // A card's code is 13 * suit + rank, and each suit has two foundations side by side that hold
    // their top card's code. Suit 0 gets 13 and 11, King and Jack; suit 1 gets 26 and 26. That
    // stands for 102 of the 104 cards.
    table.Board[kFirstFoundation + 2 * suit] = 13 * suit + 13;
    table.Board[kFirstFoundation + 2 * suit + 1] = 13 * suit + (suit == 0 ? 11 : 13);
  }
  table.Board[1] = 13;  // the King of hearts
  table.DealtPile[1] = 12;
  table.DealtTopIndex = 1;
  // The slot must show the same card as the top of the dealt pile, or the solver refuses the
  // position.
  table.Board[kDealtSlot] = 12;
  // One past the last entry: the stock is used up, so no deal is left to make.
  table.NextStockIndex = kStockSize + 1;
  return table;
}

// Plays the script with the replay tool in a play directory and tells whether the game
// ended won: the game saves the won position before its automatic finish.
void ExpectScriptWins(const fs::path& play, const std::string& script, const std::string& start,
                      const std::string& picture) {
  // Without a start time the game goes on from the savegame.dat in the play directory, which the
  // caller must have put there.
  const std::string startOption = start.empty() ? "" : " --start " + start;
  // The replay runs inside the play directory because the game reads and writes its saved game
  // there.
  const CommandResult replay = RunCommand("cd " + play.string() + " && " + TWOFOLD_REPLAY_BINARY +
                                          startOption + " --shot-end " + picture + " " + script);
  ASSERT_EQ(replay.status, 0) << replay.output;
  // The win is tested on the position that the game itself saved, not on anything the solver or
  // the replay tool says.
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
  // rfind with position 0 looks at the start of the text only, so this asks whether the script
  // begins with that heading.
  EXPECT_EQ(text.rfind("# twofold-solve: a winning line of ", 0), 0u);
  // The heading names the data and the replay tool this solver used.
  EXPECT_NE(text.find("laid out fresh from " +
                      fs::path(TWOFOLD_DATA_DIR).lexically_normal().string() + ":"),
            std::string::npos)
      << text.substr(0, 300);
  // Both sides are brought to normal form, since the build may hand over a path with "." or ".."
  // in it.
  EXPECT_NE(
      text.find("#   " + fs::path(TWOFOLD_REPLAY_BINARY).lexically_normal().string() + " --start "),
      std::string::npos)
      << text.substr(0, 300);
  ExpectScriptWins(PlayDirectory("play"), script, kWinnableDeal, Path("won.png"));
}

TEST_F(CommandTest, AGameFileIsSolvedFromItsPositionAndContinuedInTheGame) {
  const std::string file = Path("position.dat");
  WriteFile(file, GameFileText(OneMoveFromTheWin()));
  const std::string script = Path("won.script");
  const CommandResult solve = RunCommand(Solve(file + " --script " + script));
  ASSERT_EQ(solve.status, 0) << solve.output;
  // One move is enough: once the Queen is on its foundation the position counts as won, with the
  // King still in its column.
  EXPECT_NE(solve.output.find("winnable (1 moves)"), std::string::npos) << solve.output;
  const fs::path play = PlayDirectory("play");
  // The script holds only the moves from this position on, so the game has to start from the same
  // file.
  fs::copy_file(file, play / "savegame.dat");
  ExpectScriptWins(play, script, "", Path("won.png"));
}

TEST_F(CommandTest, VerdictsHaveTheirExitStatuses) {
  // The statuses are 0 for winnable, 1 for not winnable and 3 for unknown; 2 is kept for input
  // that is refused.
  const CommandResult lost = RunCommand(Solve("--deal " + std::string(kLostDeal)));
  EXPECT_EQ(lost.status, 1) << lost.output;
  EXPECT_NE(lost.output.find("not winnable"), std::string::npos) << lost.output;
  // This deal must stay out of reach of both small bounds. A solver that settles it within 0.2
  // seconds or 40 MB needs a harder deal here.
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
  // The label "peak memory: " has 13 characters, so the number starts right behind it, and
  // std::stod stops at the unit. The solver must keep to its bound and not only report that it ran
  // out.
  EXPECT_LE(std::stod(small.output.substr(peak + 13)), 40.0) << small.output;
}

// A generator state and a time of day name the same first deal; a later deal's line,
// from its game file, wins in the game. (Time far beyond what they take, so that a slow
// build settles them too.)
TEST_F(CommandTest, ASeedStateNamesItsDealAsTheGameShufflesIt) {
  // 256 is seed value 1 above eight zero bits, so this state is one that seeding can give, and the
  // time in the next run gives the same seed.
  const CommandResult byState = RunCommand(Solve("--seed-state 256 --seconds 300"));
  // With --search the deal is solved and not looked up in the table of first deals, so both runs
  // come to their verdict by searching.
  const CommandResult byTime = RunCommand(Solve("--deal 01:56:16.74 --seconds 300 --search"));
  ASSERT_EQ(byState.status, 0) << byState.output;
  ASSERT_EQ(byTime.status, 0) << byTime.output;
  // The second line, the verdict.
  const auto verdict = [](const std::string& output) {
    // Starts behind the first newline and ends before the second.
    const size_t second = output.find('\n') + 1;
    return output.substr(second, output.find('\n', second) - second);
  };
  for (const CommandResult* run : {&byState, &byTime}) {
    EXPECT_TRUE(run->output.starts_with("deal: seed state 256 (seed value 1, a first deal)\n"))
        << run->output;
  }
  EXPECT_TRUE(verdict(byState.output).starts_with("winnable (")) << byState.output;
  EXPECT_TRUE(verdict(byTime.output).starts_with("winnable (")) << byTime.output;
  const std::string script = Path("won.script");
  // State 2 has a low bit set, which seeding never leaves, so no start time names this deal and it
  // is called a later one.
  const CommandResult later = RunCommand(Solve("--seed-state 2 --seconds 300 --script " + script));
  ASSERT_EQ(later.status, 0) << later.output;
  EXPECT_TRUE(later.output.starts_with("deal: seed state 2 (a later deal of a run of the game)\n"))
      << later.output;
  const fs::path play = PlayDirectory("play");
  // With no start time to deal from, the line is played from the game file that the solver wrote
  // beside the script.
  fs::copy_file(Path("seed-state-2.dat"), play / "savegame.dat");
  ExpectScriptWins(play, script, "", Path("won.png"));
}

// A case either replaces one line, with cutAfter at 0, or cuts the file, with line at 0.
// Replacements are written without a line ending, which the test adds.
struct Damage {
  const char* name;
  int line;  // the line replaced; 0: the file cut after line cutAfter
  const char* replacement;
  int cutAfter;
  const char* message;
  // GoogleTest finds this function by the argument's type and prints the case's name in its
  // reports; otherwise it would print the bytes of the struct.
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
    // std::getline takes away only the newline, so an untouched line still has its carriage return
    // and needs just "\n". A replacement needs both characters.
    text += n == damage.line ? std::string(damage.replacement) + "\r\n" : line + "\n";
  }
  const std::string file = Path("damaged.dat");
  WriteFile(file, text);
  const CommandResult solve = RunCommand(Solve(file));
  EXPECT_EQ(solve.status, 2) << solve.output;
  EXPECT_NE(solve.output.find(damage.message), std::string::npos) << solve.output;
}

// The damage is set against the position one move from the win. A stock count of 65 means used up,
// so 66 is too much. A count of 1 leaves all 64 cards to deal onto a pile that already holds one.
// A King in slot 2 is the third, after the one in slot 1 and the one under a full foundation. Slot
// 21 is row 3 of column 1, whose row 2 is empty.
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
  // A file that cannot be read is refused like a damaged one, so it can never be mistaken for the
  // verdict "not winnable", which is status 1.
  EXPECT_EQ(solve.status, 2);
  EXPECT_NE(solve.output.find("cannot read"), std::string::npos) << solve.output;
}

TEST_F(CommandTest, BadOptionsAreRefused) {
  // These are unknown options, missing or unreadable values and options that do not go together.
  // Where a number is at fault, --unshuffled names a deal, so that the number is the only thing
  // wrong.
  for (const std::string arguments :
       {"--deal 12:00:00 --unshuffled", "--frobnicate", "--seconds", "--seconds soon --unshuffled",
        "--memory 0 --unshuffled", "--memory 8 --unshuffled", "--deal 25:00:00",
        "--study 10 --script x.script", "--study 4 --trace", "a.dat b.dat", "--merge out.csv",
        "--check t.csv --seconds 2", "--resume --unshuffled", "--all-first-deals --seed 4",
        "--study 4 --resume --force", "--study 4 --moves"}) {
    SCOPED_TRACE(arguments);
    const CommandResult solve = RunCommand(Solve(arguments));
    EXPECT_EQ(solve.status, 2) << solve.output;
    EXPECT_NE(solve.output.find("twofold-solve: "), std::string::npos) << solve.output;
  }
}

// Bounds that would switch themselves off, overflow or ask for more than a machine has.
TEST_F(CommandTest, BoundsOutsideTheirRangesAreRefusedAtOnce) {
  // Several values stand just past an end: 65537 seeds of 65,536, shard 4 of 4 where the last is
  // 3, and state 16777216, which is 2 to the power of 24. 1e400 is too large for a double, and nan
  // fails each comparison, so a plain range test could let it through.
  for (const std::string arguments : {"--seconds nan --unshuffled",
                                      "--seconds inf --unshuffled",
                                      "--seconds 1e400 --unshuffled",
                                      "--seconds 1e7 --unshuffled",
                                      "--seconds -1 --unshuffled",
                                      "--seconds 0 --unshuffled",
                                      "--seconds 0x10 --unshuffled",
                                      "--retry-seconds nan --study 2",
                                      "--memory 4294967296 --unshuffled",
                                      "--memory 2000000 --unshuffled",
                                      "--threads 1000 --study 2",
                                      "--study 2000000000",
                                      "--first-deals 65537",
                                      "--all-first-deals --shard 4/4",
                                      "--all-first-deals --shard 1/0",
                                      "--all-first-deals --shard 1",
                                      "--seed-state 16777216",
                                      "--seed-state -1",

                                      "--check t.csv --sample 0",
                                      "--cost t.csv --nodes 0"}) {
    SCOPED_TRACE(arguments);
    const CommandResult solve = RunCommand(Solve(arguments));
    EXPECT_EQ(solve.status, 2) << solve.output;
    // The message must begin with the option at fault, which is stricter than the test above.
    EXPECT_NE(solve.output.find("twofold-solve: --"), std::string::npos) << solve.output;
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
  EXPECT_NE(study.output.find("distinct deals: "), std::string::npos) << study.output;
  const std::string text = ReadFile(csv);
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "seed,time,same_as,verdict,moves,states,seconds,peak_mb,bound_seconds,bound_mb,solver,"
            "line");
  const std::vector<std::string> rows = CsvRows(csv);
  ASSERT_EQ(rows.size(), 6u);
  // The study was given no --seed, and the rows must match a draw with seed 1, so that is the
  // default.
  const std::vector<int64_t> starts = solve::StudyStartTimes(6, 1);
  for (size_t i = 0; i < rows.size(); ++i) {
    // Rows stand in the order of the draw, although two threads solve the deals and may finish
    // them in another order.
    EXPECT_EQ(Field(rows[i], 0), std::to_string(solve::SeedValueAt(starts[i]))) << rows[i];
    EXPECT_EQ(Field(rows[i], 1), solve::TimeOfDayName(starts[i])) << rows[i];
    EXPECT_EQ(Field(rows[i], 8), "0.5") << rows[i];
    EXPECT_EQ(Field(rows[i], 9), "128") << rows[i];
    EXPECT_EQ(Field(rows[i], 10), std::to_string(solver::kSolverVersion)) << rows[i];
    // Both directions are asked: a winnable row must have a line, and any other row must have
    // none.
    EXPECT_EQ(Field(rows[i], 3) == "winnable", !Field(rows[i], 11).empty()) << rows[i];
  }
}

// The row with one of its columns replaced.
std::string WithField(const std::string& row, int column, const std::string& value) {
  // Counts commas to find the column, so 0 is the first. The last column runs to the end of the
  // row, where find gives npos and nothing follows the new value.
  size_t start = 0;
  for (int i = 0; i < column; ++i) start = row.find(',', start) + 1;
  const size_t end = row.find(',', start);
  return row.substr(0, start) + value + (end == std::string::npos ? "" : row.substr(end));
}

TEST_F(CommandTest, AStudyStoppedMidwayKeepsTheRowsOfItsFirstDeals) {
  const std::string csv = Path("study.csv");
  const pid_t study = ::fork();
  ASSERT_GE(study, 0);
  // The child becomes the solver. It gets here past execl only if that fails, and then leaves at
  // once without running the test program's own clean-up.
  if (study == 0) {
    ::execl(TWOFOLD_SOLVE_BINARY, TWOFOLD_SOLVE_BINARY, "--study", "200", "--threads", "2",
            "--seconds", "0.2", "--memory", "128", "--out", csv.c_str(), nullptr);
    ::_exit(127);
  }
  // Long enough for a few rows, far too short for 200 deals.
  for (int tries = 0; tries < 600 && CsvRows(csv).size() < 3; ++tries) {
    // At most 600 waits of 50 milliseconds, 30 seconds in all, before the test goes on with the
    // rows there are.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  ::kill(study, SIGKILL);
  int status = 0;
  ::waitpid(study, &status, 0);
  // A study that ended by itself would have an exit status and no signal, and the test would then
  // say nothing about stopping midway.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the study ended before it was stopped";
  const std::vector<std::string> rows = CsvRows(csv);
  ASSERT_GE(rows.size(), 3u);
  ASSERT_LT(rows.size(), 200u);
  const std::vector<int64_t> starts = solve::StudyStartTimes(200, 1);
  // The rows must be the first ones of the draw without a gap, since a resume takes them up from
  // there.
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(Field(rows[i], 1), solve::TimeOfDayName(starts[i])) << "row " << i;
    // Eleven commas make twelve columns, so a row written only in part would show here.
    EXPECT_EQ(std::count(rows[i].begin(), rows[i].end(), ','), 11) << rows[i];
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
  const auto marked = [](const std::string& row) { return WithField(row, 5, "123456789"); };
  const std::string header = ReadFile(csv).substr(0, ReadFile(csv).find('\n') + 1);
  // The third row keeps 15 characters and no newline, the fourth is gone. The cut row does not
  // count as a row, hence "2 of its 2 rows kept" below and two deals to solve.
  WriteFile(csv,
            header + marked(whole[0]) + "\n" + marked(whole[1]) + "\n" + whole[2].substr(0, 15));
  const CommandResult resumed = RunCommand(Solve(study + " --resume"));
  ASSERT_EQ(resumed.status, 0) << resumed.output;
  EXPECT_NE(resumed.output.find("deals: 4;"), std::string::npos) << resumed.output;
  EXPECT_NE(resumed.output.find(": 2 of its 2 rows kept; 2 deals still to solve; its last "
                                "line, cut short, is left out"),
            std::string::npos)
      << resumed.output;
  const std::vector<std::string> rows = CsvRows(csv);
  ASSERT_EQ(rows.size(), 4u);
  // The made-up count of states is still there, so the row was taken over and not solved again.
  EXPECT_EQ(rows[0], marked(whole[0]));
  EXPECT_EQ(rows[1], marked(whole[1]));
  // Only the time is compared: a second run need not give the same states, seconds or memory.
  for (size_t i = 2; i < rows.size(); ++i) EXPECT_EQ(Field(rows[i], 1), Field(whole[i], 1));
}

TEST_F(CommandTest, AResumedSampleSolvesAgainTheRowsOfOtherBoundsAndSaysSo) {
  const std::string csv = Path("study.csv");
  const std::string study = "--study 3 --threads 3 --memory 128 --out " + csv;
  ASSERT_EQ(RunCommand(Solve(study + " --seconds 0.2")).status, 0);
  const std::vector<std::string> before = CsvRows(csv);
  ASSERT_EQ(before.size(), 3u);
  // One row from an older solver, whatever its bounds.
  std::string text = ReadFile(csv);
  // Only the solver version in column 10 changes. The row's bounds still match, so the version
  // alone must send it back to be solved.
  text.replace(text.find(before[2]), before[2].size(), WithField(before[2], 10, "0"));
  WriteFile(csv, text);
  const CommandResult same = RunCommand(Solve(study + " --seconds 0.2 --resume"));
  ASSERT_EQ(same.status, 0) << same.output;
  EXPECT_NE(same.output.find(": 2 of its 3 rows kept; 1 solved again (solved by another version "
                             "of the solver); 0 deals still to solve"),
            std::string::npos)
      << same.output;
  // A sample's rows must all have the same bounds, so even settled rows are solved again when the
  // time goes from 0.2 to 0.3 seconds. A table of first deals differs: there a larger bound keeps
  // the settled rows.
  const CommandResult other = RunCommand(Solve(study + " --seconds 0.3 --resume"));
  ASSERT_EQ(other.status, 0) << other.output;
  EXPECT_NE(other.output.find(": 0 of its 3 rows kept; 3 solved again (solved with other bounds "
                              "than this run's)"),
            std::string::npos)
      << other.output;
  for (const std::string& row : CsvRows(csv)) EXPECT_EQ(Field(row, 8), "0.3") << row;
}

TEST_F(CommandTest, AStudyIsNotResumedFromTheRowsOfAnotherStudy) {
  const std::string csv = Path("study.csv");
  ASSERT_EQ(RunCommand(Solve("--study 2 --seed 5 --seconds 0.2 --memory 128 --out " + csv)).status,
            0);
  const std::string before = ReadFile(csv);
  // The two seeds draw different deals, so the rows in the table do not belong to this study. It
  // is refused with status 2 before anything is written.
  const CommandResult resumed =
      RunCommand(Solve("--study 2 --seed 6 --seconds 0.2 --memory 128 --resume --out " + csv));
  EXPECT_EQ(resumed.status, 2) << resumed.output;
  EXPECT_NE(resumed.output.find("cannot resume"), std::string::npos) << resumed.output;
  EXPECT_EQ(ReadFile(csv), before) << "the rows of the other study are left as they were";
}

}  // namespace
}  // namespace twofold::testing
