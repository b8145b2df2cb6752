// The study of every first deal: rows named by seed value and time of day, shards and
// their merge, the checker that replays each line in the game, and a table that a
// stopped, refused or starved run never loses.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/new_deal.h"
#include "solver/solver_version.h"
#include "stats/first_deal_table.h"
#include "tests/solver/command_fixture.h"
#include "tests/solver/solver_test_support.h"
#include "tools/solve/compact_line.h"
#include "tools/solve/first_deals.h"
#include "tools/solve/single_solve.h"
#include "tools/solve/study_summary.h"
#include "tools/solve/study_table.h"

namespace twofold::testing {
namespace {

namespace fs = std::filesystem;

// A memory bound and a time bound far beyond it: each deal ends on a proof, a win or the
// memory, so that a study run twice, or in shards, settles the same rows alike.
constexpr const char* kBounds = "--seconds 300 --memory 32";
// Seeds 0 to 11. Several tests below write this 12 out in their options and expected messages, so
// a new value must be changed there as well.
constexpr int kDeals = 12;

// Times are in microseconds, so a hundredth of a second is 10,000 and each start must be a
// multiple of it. The 65,536 entries are the values of a sixteen-bit seed, indexed by the seed
// itself.
TEST(FirstDealsTest, EverySeedValueHasAnEarliestTimeOfDayThatGivesIt) {
  const std::vector<std::optional<int64_t>> starts = solve::EarliestStartTimes();
  ASSERT_EQ(starts.size(), 65536u);
  for (int seed = 0; seed < 65536; ++seed) {
    ASSERT_TRUE(starts[seed]) << "seed " << seed << " is given by no reading of the clock";
    const int64_t start = *starts[seed];
    ASSERT_EQ(start % 10000, 0) << seed;
    ASSERT_EQ(solve::SeedValueAt(start), seed) << solve::TimeOfDayName(start);
    // A hundredth earlier the clock shows its step before, which gives another value.
    if (start > 0) {
      ASSERT_NE(solve::SeedValueAt(start - 10000), seed) << seed;
    }
  }
}

// The seed sits above eight low bits: 0xABCD shifted left by 8 gives 0xABCD00. The way back yields
// nothing when a low bit is set, as in 0xABCD01, or when the state needs more than 24 bits, as
// 0x1000000 does.
TEST(FirstDealsTest, SeedingSetsTheGeneratorsUpperSixteenBits) {
  EXPECT_EQ(solve::GeneratorStateOfSeed(0), 0u);
  EXPECT_EQ(solve::GeneratorStateOfSeed(0xABCD), 0xABCD00u);
  EXPECT_EQ(solve::SeedOfGeneratorState(0xABCD00u), 0xABCD);
  EXPECT_FALSE(solve::SeedOfGeneratorState(0xABCD01u)) << "seeding leaves the low bits at 0";
  EXPECT_FALSE(solve::SeedOfGeneratorState(0x1000000u));
}

// The deal a seed value's generator state shuffles, laid out without running the game,
// is the one the game deals when started at the seed value's earliest time.
TEST(FirstDealsTest, ASeedValuesGeneratorStateDealsAsTheGameStartedAtItsTimeDoes) {
  const auto starts = solve::EarliestStartTimes();
  // Both ends of the seed range and a few values between them.
  for (const int seed : {0, 1, 2, 300, 4242, 65535}) {
    SCOPED_TRACE(seed);
    RandomGenerator generator;
    generator.state = solve::GeneratorStateOfSeed(seed);
    TableState shuffled;
    // The cast assigns only the GamePosition part of the table; the members that TableState adds
    // keep their initial values.
    static_cast<GamePosition&>(shuffled) = ShuffledDeal(generator);
    auto position = solver::PositionFromTable(shuffled);
    ASSERT_TRUE(std::holds_alternative<solver::Position>(position));
    const solver::Position& fromState = std::get<solver::Position>(position);
    const solver::Position fromTime = NamedDeal(*starts[seed]);
    EXPECT_EQ(fromState.columns, fromTime.columns);
    EXPECT_EQ(fromState.dealSequence, fromTime.dealSequence);
    EXPECT_EQ(fromState.dealtCount, fromTime.dealtCount);
  }
}

// One study of the first deals run in one process, shared by the tests below.
class CampaignTest : public CommandTest {
 protected:
  // Runs once for the whole suite, since the study is slow. The process id keeps test processes
  // running side by side out of each other's directory. The tests share this one table, so a test
  // that needs a changed table copies it or writes its own and leaves Whole() as it is.
  static void SetUpTestSuite() {
    suite_ = fs::temp_directory_path() / ("twofold-campaign-test-" + std::to_string(::getpid()));
    fs::remove_all(suite_);
    fs::create_directories(suite_);
    const CommandResult study = RunCommand(Solve("--first-deals " + std::to_string(kDeals) + " " +
                                                 kBounds + " --threads 4 --out " + Whole()));
    ASSERT_EQ(study.status, 0) << study.output;
  }
  static void TearDownTestSuite() { fs::remove_all(suite_); }
  static std::string Whole() { return (suite_ / "whole.csv").string(); }
  static fs::path suite_;

  // Shard I of N of the same study.
  std::string Shard(int index, int count, const std::string& bounds = kBounds) const {
    // The suffix keeps a shard with other bounds from overwriting the ordinary shard of the same
    // index and count, which the test of refused merges needs at the same time.
    const std::string out = Path("shard-" + std::to_string(index) + "-of-" + std::to_string(count) +
                                 (bounds == kBounds ? "" : "-foreign") + ".csv");
    const CommandResult run = RunCommand(
        Solve("--first-deals " + std::to_string(kDeals) + " --shard " + std::to_string(index) +
              "/" + std::to_string(count) + " " + bounds + " --threads 2 --out " + out));
    // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that returns
    // void. A failed shard still returns its path, and the merge then fails as well.
    EXPECT_EQ(run.status, 0) << run.output;
    return out;
  }
};

fs::path CampaignTest::suite_;

// The columns that do not depend on how fast the machine was.
std::string Settled(const std::string& row) {
  std::string kept;
  // Columns 5, 6 and 7 (states, seconds and peak_mb) are left out; the verdict, the move count,
  // the bounds, the solver version and the line itself are compared.
  for (const int column : {0, 1, 2, 3, 4, 8, 9, 10, 11}) kept += Field(row, column) + ",";
  return kept;
}

TEST_F(CampaignTest, EachRowIsAFirstDealBySeedValueAndEarliestTime) {
  const std::string text = ReadFile(Whole());
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "seed,time,same_as,verdict,moves,states,seconds,peak_mb,bound_seconds,bound_mb,"
            "solver,line");
  const std::vector<std::string> rows = CsvRows(Whole());
  ASSERT_EQ(rows.size(), static_cast<size_t>(kDeals));
  const auto starts = solve::EarliestStartTimes();
  int winnable = 0;
  for (int seed = 0; seed < kDeals; ++seed) {
    const std::string& row = rows[seed];
    // The row's index is its seed: the first deals are written in seed order, whatever order the
    // four threads finish in.
    EXPECT_EQ(Field(row, 0), std::to_string(seed));
    EXPECT_EQ(Field(row, 1), solve::TimeOfDayName(*starts[seed]));
    EXPECT_EQ(Field(row, 2), "") << "no two of the first deals are alike";
    EXPECT_EQ(Field(row, 8) + " " + Field(row, 9), "300 32");
    EXPECT_EQ(Field(row, 10), std::to_string(solver::kSolverVersion));
    if (Field(row, 3) == "winnable") {
      ++winnable;
      // About two characters a move.
      const double perMove = static_cast<double>(Field(row, 11).size()) / std::stoi(Field(row, 4));
      EXPECT_GT(perMove, 1.0) << row;
      EXPECT_LT(perMove, 2.5) << row;
    }
  }
  // Without a winnable row the length check above would never run and the test would pass without
  // having looked at a line.
  EXPECT_GT(winnable, 0);
}

// Checks the whole table first, where no row may be refused, then a copy with one shortened line,
// then a sample. A refused line gives exit status 1, which keeps it apart from the 2 of a run that
// could not be done.
TEST_F(CampaignTest, TheCheckerWinsEveryLineInTheGameAndRefusesATruncatedOne) {
  const CommandResult check = RunCommand(Solve("--check " + Whole() + " --threads 4"));
  ASSERT_EQ(check.status, 0) << check.output;
  EXPECT_NE(check.output.find(" refused"), std::string::npos) << check.output;
  EXPECT_NE(check.output.find(", 0 refused"), std::string::npos) << check.output;
  // The first winnable row loses its last ten moves (the move count follows, so that only
  // the game can tell).
  std::vector<std::string> rows = CsvRows(Whole());
  std::string text = ReadFile(Whole());
  for (const std::string& row : rows) {
    if (Field(row, 3) != "winnable") continue;
    const std::string line = Field(row, 11);
    // Twenty characters are ten moves at two characters a move.
    const std::string cut = line.substr(0, line.size() - 20);
    const size_t moves = solve::CompactLineMoves(cut);
    // The line is the last column, so everything up to and including the last comma is kept and
    // the shortened line put behind it.
    std::string damaged = row.substr(0, row.rfind(',') + 1) + cut;
    // The number is searched with a comma on each side, hence the size + 2. The first match is the
    // moves column: before it stand only the seed, which has no comma in front, the time, same_as
    // and the verdict.
    damaged.replace(damaged.find("," + Field(row, 4) + ","), Field(row, 4).size() + 2,
                    "," + std::to_string(moves) + ",");
    text.replace(text.find(row), row.size(), damaged);
    // One damaged row is enough, and the count of exactly 1 refused below depends on it.
    break;
  }
  const std::string table = Path("cut.csv");
  WriteFile(table, text);
  const CommandResult refused = RunCommand(Solve("--check " + table));
  EXPECT_EQ(refused.status, 1) << refused.output;
  EXPECT_NE(refused.output.find("refused: its line, played in the game"), std::string::npos)
      << refused.output;
  EXPECT_NE(refused.output.find(", 1 refused"), std::string::npos) << refused.output;
  // A random part, as the test suite checks the published table.
  const CommandResult part = RunCommand(Solve("--check " + Whole() + " --sample 2 --seed 3"));
  // The seed fixes which two lines are drawn, so the sample is the same in each run.
  EXPECT_EQ(part.status, 0) << part.output;
  EXPECT_NE(part.output.find("checked 2 of the "), std::string::npos) << part.output;
}

// The four shards run with two threads each and the whole study with four, so this also shows that
// the thread count changes no settled column. Seconds, states and peak memory may differ, which is
// why the rows go through Settled.
TEST_F(CampaignTest, MergedShardsAreTheStudyRunInOneProcess) {
  std::string merge = "--merge " + Path("merged.csv");
  for (int i = 0; i < 4; ++i) merge += " " + Shard(i, 4);
  const CommandResult merged =
      RunCommand(Solve(merge + " --first-deals " + std::to_string(kDeals)));
  ASSERT_EQ(merged.status, 0) << merged.output;
  const std::vector<std::string> whole = CsvRows(Whole());
  const std::vector<std::string> rows = CsvRows(Path("merged.csv"));
  ASSERT_EQ(rows.size(), whole.size());
  for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(Settled(rows[i]), Settled(whole[i]));
}

TEST_F(CampaignTest, AMissingDoubledOrForeignShardIsRefusedAndNoTableWritten) {
  const std::vector<std::string> shards = {Shard(0, 3), Shard(1, 3), Shard(2, 3)};
  // One megabyte more than the other shards is enough to make it a shard of another study, as each
  // row carries its bounds.
  const std::string foreign = Shard(1, 3, "--seconds 300 --memory 33");
  struct Case {
    const char* name;
    std::vector<std::string> shards;
    const char* message;
  };
  // Seeds are dealt out to the shards in turn: shard 1 of 3 holds 1, 4, 7 and 10. Without it the
  // first missing seed is therefore 1, and 4 of the 12 rows are missing.
  const Case cases[] = {
      {"missing", {shards[0], shards[2]}, "seed 1 is in no shard (4 of the study's 12 rows"},
      {"doubled", {shards[0], shards[1], shards[1], shards[2]}, "seed 1 is in "},
      {"foreign", {shards[0], foreign, shards[2]}, "not the shards of one study"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::string merge = "--merge " + Path("merged.csv") + " --first-deals 12";
    for (const std::string& shard : test.shards) merge += " " + shard;
    const CommandResult refused = RunCommand(Solve(merge));
    EXPECT_EQ(refused.status, 2) << refused.output;
    EXPECT_NE(refused.output.find(test.message), std::string::npos) << refused.output;
    EXPECT_NE(refused.output.find("no table written"), std::string::npos) << refused.output;
    // The cases share one output path, so a table left by one of them would also show in the next.
    EXPECT_FALSE(fs::exists(Path("merged.csv")));
  }
}

// The copy is resumed with 48 MB in place of 32 and the same seconds, so memory is the only bound
// that grows. Rows with a verdict must come through character for character, and only the unknown
// ones may change.
TEST_F(CampaignTest, ALargerBoundSolvesOnlyTheUnknownRowsAgain) {
  const std::string table = Path("table.csv");
  fs::copy_file(Whole(), table);
  const std::vector<std::string> before = CsvRows(table);
  int unknown = 0;
  // The comparison adds 1 for an unknown row and 0 for any other.
  for (const std::string& row : before) unknown += Field(row, 3) == "unknown";
  // The test needs a row that 32 MB do not settle. If the solver comes to settle all twelve,
  // kBounds has to be lowered.
  ASSERT_GT(unknown, 0) << "the bounds settle every deal: nothing to retry";
  const CommandResult retry =
      RunCommand(Solve("--first-deals 12 --seconds 300 --memory 48 "
                       "--threads 4 --resume --out " +
                       table));
  ASSERT_EQ(retry.status, 0) << retry.output;
  EXPECT_NE(retry.output.find(": " + std::to_string(kDeals - unknown) + " of its 12 rows kept; " +
                              std::to_string(unknown) +
                              " solved again (unknown at a smaller bound than this run's)"),
            std::string::npos)
      << retry.output;
  const std::vector<std::string> after = CsvRows(table);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    if (Field(before[i], 3) != "unknown") {
      EXPECT_EQ(after[i], before[i]) << "a settled row is never solved again";
    } else {
      EXPECT_EQ(Field(after[i], 9), "48");
      // Strictly more, because the time of the first attempt is carried over and the second adds
      // its own.
      EXPECT_GT(std::stod(Field(after[i], 6)), std::stod(Field(before[i], 6)))
          << "the row's seconds count both attempts";
    }
  }
}

TEST_F(CampaignTest, ATableThatHoldsRowsIsReplacedOnlyWhenForcedAndThenInOnePiece) {
  const std::string table = Path("table.csv");
  fs::copy_file(Whole(), table);
  const std::string before = ReadFile(table);
  // Two deals with a short time bound: the outcome is of no interest, only whether the twelve old
  // rows are still there.
  const std::string study = "--first-deals 2 --seconds 0.2 --memory 64 --out " + table;
  const CommandResult refused = RunCommand(Solve(study));
  EXPECT_EQ(refused.status, 2) << refused.output;
  EXPECT_NE(refused.output.find("already holds rows: --resume takes them up, --force"),
            std::string::npos)
      << refused.output;
  EXPECT_EQ(ReadFile(table), before);
  // Forced, but the run fails before its first row: the old rows stay.
  const CommandResult failed = RunCommand(Solve(study + " --force --data " + Path("nowhere")));
  // The data directory does not exist, so the run ends before it has a row to write. Being forced
  // must not cost the old rows by then.
  EXPECT_EQ(failed.status, 2) << failed.output;
  EXPECT_EQ(ReadFile(table), before);
  const CommandResult forced = RunCommand(Solve(study + " --force"));
  ASSERT_EQ(forced.status, 0) << forced.output;
  // Two rows and not twelve: the forced study replaces the old table and does not add to it.
  EXPECT_EQ(CsvRows(table).size(), 2u);
  // No table.csv.new may stay behind beside the finished table.
  EXPECT_FALSE(fs::exists(table + ".new"));
}

TEST_F(CampaignTest, AResumedTableWithADamagedRowIsRefusedWithItsLineNumber) {
  const std::vector<std::string> rows = CsvRows(Whole());
  const std::string header = ReadFile(Whole()).substr(0, ReadFile(Whole()).find('\n') + 1);
  // The damage goes into the first winnable row, so that it has a line to damage.
  size_t target = 0;
  while (target < rows.size() && Field(rows[target], 3) != "winnable") ++target;
  ASSERT_LT(target, rows.size());
  const std::string line = "line " + std::to_string(target + 2) + ": ";
  struct Damage {
    int column;
    const char* value;
    const char* message;
  };
  // Each case replaces one column and leaves the others intact, so the message must name that
  // column's fault. In "0x" the x is reported as character 2, as characters are counted from 1.
  const Damage damages[] = {
      {3, "winnabel", "the verdict \"winnabel\" is not winnable, not winnable or unknown"},
      {0, "70000", "the seed \"70000\" is not a whole number from 0 to 65535"},
      {1, "25:00:00.00", "the time \"25:00:00.00\" is not HH:MM:SS.hh"},
      {6, "nan", "the seconds \"nan\" is not a finite number of at least 0"},
      {11, "0x", "its line has no place to put the card at character 2"},
  };
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.value);
    std::string row = rows[target];
    size_t start = 0;
    // Steps over as many commas as the column's number; column 0 starts at 0. The last column, 11,
    // has no comma after it, so end is npos there and nothing is appended.
    for (int i = 0; i < damage.column; ++i) start = row.find(',', start) + 1;
    const size_t end = row.find(',', start);
    row = row.substr(0, start) + damage.value + (end == std::string::npos ? "" : row.substr(end));
    std::string text = header;
    for (size_t i = 0; i < target; ++i) text += rows[i] + "\n";
    // The newline makes the damaged row a whole one. Without it the row would look like the cut
    // last line of a stopped study, which a resume leaves out without refusing the table.
    text += row + "\n";
    const std::string table = Path("damaged.csv");
    WriteFile(table, text);
    const CommandResult resumed =
        RunCommand(Solve("--first-deals 12 --seconds 0.2 --memory 64 --resume --out " + table));
    EXPECT_EQ(resumed.status, 2) << resumed.output;
    EXPECT_NE(resumed.output.find(line + damage.message), std::string::npos) << resumed.output;
    EXPECT_EQ(ReadFile(table), text);
  }
}

TEST_F(CampaignTest, AFullDiskIsReportedAtTheFirstRowThatCannotBeWritten) {
  // A file-size limit that leaves room for the header and not for any row starves the
  // table as a full disk does.
  const std::string table = Path("table.csv");
  // Ten bytes beyond the header cannot hold a row, whose time alone takes 11 characters. The
  // single thread makes seed 0 the first row to be written.
  const CommandResult full =
      RunCommand("prlimit --fsize=" + std::to_string(solve::CsvHeader().size() + 10) + " " +
                 Solve("--first-deals 30 --seconds 0.2 --memory 64 --threads 1 --out " + table));
  EXPECT_EQ(full.status, 2) << full.output;
  EXPECT_NE(full.output.find("cannot write the row of seed 0 (line 2) to " + table + ": "),
            std::string::npos)
      << full.output;
  EXPECT_NE(full.output.find("study: 1 of 30 done"), std::string::npos)
      << "the study goes no further than the row it could not write: " << full.output;
  auto read = solve::ReadStudyTableFile(table);
  ASSERT_TRUE(std::holds_alternative<solve::StudyTable>(read));
  EXPECT_TRUE(std::get<solve::StudyTable>(read).rows.empty());
  // The first bytes of the row can still fit under the limit, so the table must be clear of them
  // after the failed write.
  EXPECT_FALSE(std::get<solve::StudyTable>(read).lastLineCut) << "no part of a row is left";
}

TEST_F(CampaignTest, AResumeKilledAtAnyMomentLeavesEveryWholeRow) {
  // A table whose last line was cut, to be rewritten at once, and whose unknown rows a
  // larger bound solves again, replacing rows in place.
  const std::vector<std::string> rows = CsvRows(Whole());
  const std::string text = ReadFile(Whole());
  // Takes off the final newline and half of the last row: with a last row of 40 characters, 21 go
  // and 20 of the row stay. That row is therefore no whole row, and the list below leaves it out.
  const std::string cut = text.substr(0, text.size() - rows.back().size() / 2 - 1);
  const std::vector<std::string> whole(rows.begin(), rows.end() - 1);
  const std::string table = Path("table.csv");
  // The delays reach from a kill that may come before the program has even started to one well
  // into the solving, so that the kill can fall into the rewriting of the table or the replacing
  // of a row.
  for (const int afterMilliseconds : {0, 2, 5, 10, 20, 50, 100, 200, 400}) {
    SCOPED_TRACE(afterMilliseconds);
    WriteFile(table, cut);
    const pid_t study = ::fork();
    ASSERT_GE(study, 0);
    if (study == 0) {
      // The child's messages would mix with the test's output. It leaves by _exit if the program
      // cannot be started, so that it does not go on as a second copy of the test process.
      const int quiet = ::open("/dev/null", O_WRONLY);
      ::dup2(quiet, STDERR_FILENO);
      ::execl(TWOFOLD_SOLVE_BINARY, TWOFOLD_SOLVE_BINARY, "--first-deals", "12", "--seconds", "300",
              "--memory", "48", "--threads", "4", "--resume", "--out", table.c_str(), nullptr);
      ::_exit(127);
    }
    // SIGKILL cannot be caught, so the study has no chance to tidy up. Waiting for the child makes
    // sure that it writes no more when the table is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(afterMilliseconds));
    ::kill(study, SIGKILL);
    ::waitpid(study, nullptr, 0);
    auto read = solve::ReadStudyTableFile(table);
    ASSERT_TRUE(std::holds_alternative<solve::StudyTable>(read))
        << solve::ErrorText(std::get<solve::TableError>(read));
    const std::vector<std::string> after = CsvRows(table);
    // More rows than these are possible, as the cut row may have been solved again before the
    // kill.
    ASSERT_GE(after.size(), whole.size());
    for (size_t i = 0; i < whole.size(); ++i) {
      // An unknown row may stand as it was or already be replaced by its second attempt, so only
      // its seed is sure.
      if (Field(whole[i], 3) != "unknown") {
        EXPECT_EQ(after[i], whole[i]);
      }
      EXPECT_EQ(Field(after[i], 0), Field(whole[i], 0));
    }
  }
}

TEST_F(CampaignTest, ThreadsOrMemoryTheSystemWillNotGiveEndTheStudyWithALine) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "an address-space limit leaves the address sanitizer no room for its shadow";
#endif
  // The limit is 1 GB of address space. With thread stacks of 8 MB, a common default, 256 threads
  // would ask for 2 GB.
  const CommandResult starved = RunCommand(
      "prlimit --as=1073741824 " +
      Solve("--study 300 --threads 256 --seconds 0.5 --memory 64 --out " + Path("study.csv")));
  EXPECT_EQ(starved.status, 2) << starved.output;
  // Either message will do: whether a thread cannot be started or a running one gets no memory
  // first is not fixed.
  EXPECT_TRUE(starved.output.find("twofold-solve: cannot start 256 threads") != std::string::npos ||
              starved.output.find("twofold-solve: a worker thread stopped: ") != std::string::npos)
      << starved.output;
}

TEST_F(CampaignTest, AGameFileFarLargerThanAnyIsRefusedUnread) {
  const std::string file = Path("huge.dat");
  WriteFile(file, "");
  // Only the length is set to 1 GB; where the file system keeps sparse files this takes neither
  // time nor disk space.
  fs::resize_file(file, uintmax_t{1} << 30);
  const CommandResult solve = RunCommand(Solve(file));
  EXPECT_EQ(solve.status, 2) << solve.output;
  EXPECT_NE(solve.output.find("huge.dat is larger than a game file can be"), std::string::npos)
      << solve.output;
}

// The counts the README publishes: over the deals a new game can deal, from a table of
// every first deal and no other.
TEST(FirstDealsTest, AWholeTableOfFirstDealsIsCountedOverTheDealsANewGameCanDeal) {
  const auto starts = solve::EarliestStartTimes();
  std::vector<solve::StudyRow> rows(solve::kSeedValues);
  for (int seed = 0; seed < solve::kSeedValues; ++seed) {
    rows[seed].seed = seed;
    rows[seed].dealMicroseconds = starts[seed];
    // Of every four seeds one is winnable, one is not and two are unknown, which gives 16,384,
    // 16,384 and 32,768 of the 65,536.
    rows[seed].verdict = seed % 4 == 0   ? solver::Verdict::Winnable
                         : seed % 4 == 1 ? solver::Verdict::NotWinnable
                                         : solver::Verdict::Unknown;
  }
  const std::string text = solve::FirstDealsSummaryText(rows);
  EXPECT_NE(text.find("16,384 of 65,536 new-game deals can be won by a player who knows the "
                      "stock's order (16,384 not winnable, 32,768 not yet settled)\n"),
            std::string::npos)
      << text;
  // The lower end counts the winnable deals alone, 16,384 of 65,536. The upper end adds the
  // unknown ones as if all were won: 49,152 of 65,536.
  EXPECT_NE(text.find("winnable: 25.00 % to 75.00 % of these deals"), std::string::npos) << text;
  std::swap(rows[5], rows[6]);
  EXPECT_EQ(solve::FirstDealsSummaryText(rows), "") << "rows out of seed order";
  rows.pop_back();
  EXPECT_EQ(solve::FirstDealsSummaryText(rows), "") << "a row missing";
}

TEST_F(CampaignTest, TheShippedTableHoldsEveryRowsVerdictAndDealAnswersFromIt) {
  const std::string shipped = Path("first_deals.txt");
  const CommandResult ship = RunCommand(Solve("--ship " + Whole() + " " + shipped));
  ASSERT_EQ(ship.status, 0) << ship.output;
  auto table = ParseFirstDealTable(ReadFile(shipped));
  // The streamed std::get runs only when the assertion fails, and the variant then holds the error
  // text; run at any other time it would throw.
  ASSERT_TRUE(std::holds_alternative<FirstDealTable>(table)) << std::get<std::string>(table);
  const std::string& letters = std::get<FirstDealTable>(table).verdicts;
  const std::vector<std::string> rows = CsvRows(Whole());
  std::string winnable;
  std::string lost;
  for (size_t seed = 0; seed < rows.size(); ++seed) {
    const std::string verdict = Field(rows[seed], 3);
    // The letter's place in the string is the seed: W for winnable, L for not winnable, U for
    // unknown.
    EXPECT_EQ(letters[seed], verdict == "winnable" ? 'W' : verdict == "not winnable" ? 'L' : 'U');
    if (verdict == "winnable") winnable = Field(rows[seed], 1);
    if (verdict == "not winnable") lost = Field(rows[seed], 1);
  }
  // The table has a letter for each seed value, so those beyond the twelve studied must all be U.
  EXPECT_EQ(letters.find_first_not_of('U', rows.size()), std::string::npos);
  ASSERT_FALSE(winnable.empty());
  // The rest of the test needs a deal of each kind among the twelve.
  ASSERT_FALSE(lost.empty());

  const std::string from = " --table " + shipped;
  // An answer from the table has the same exit statuses as a search: 0 for winnable, 1 for not
  // winnable.
  const CommandResult won = RunCommand(Solve("--deal " + winnable + from));
  EXPECT_EQ(won.status, 0) << won.output;
  EXPECT_NE(won.output.find("winnable (from the table of first deals"), std::string::npos)
      << won.output;
  const CommandResult notWon = RunCommand(Solve("--deal " + lost + from));
  EXPECT_EQ(notWon.status, 1) << notWon.output;
  EXPECT_NE(notWon.output.find("not winnable (from the table of first deals"), std::string::npos)
      << notWon.output;
  // Told to search, or asked for the line, it searches.
  for (const std::string asked : {" --search", " --moves"}) {
    const CommandResult searched = RunCommand(Solve("--deal " + winnable + from + asked));
    EXPECT_EQ(searched.status, 0) << searched.output;
    EXPECT_EQ(searched.output.find("from the table"), std::string::npos) << searched.output;
    EXPECT_NE(searched.output.find("states seen: "), std::string::npos) << searched.output;
  }
  // A damaged table is said, and the deal searched.
  std::string damaged = ReadFile(shipped);
  // The new letter is still a valid verdict, so only the hash line can tell that the table was
  // changed.
  damaged[25] = damaged[25] == 'W' ? 'L' : 'W';
  WriteFile(shipped, damaged);
  const CommandResult refused = RunCommand(Solve("--deal " + winnable + from));
  // The damage does not end the run: the search finds the win itself, hence status 0.
  EXPECT_EQ(refused.status, 0) << refused.output;
  EXPECT_NE(refused.output.find("is not the table of first deals: its hash line does not match its "
                                "second line; searching"),
            std::string::npos)
      << refused.output;
  EXPECT_NE(refused.output.find("states seen: "), std::string::npos) << refused.output;
}

TEST_F(CampaignTest, OnlyATableOfFirstDealsInSeedOrderIsShipped) {
  // A study table that does not exist counts as one without rows, so each seed is shipped as U.
  const CommandResult none =
      RunCommand(Solve("--ship " + Path("absent.csv") + " " + Path("t.txt")));
  ASSERT_EQ(none.status, 0) << none.output;
  auto table = ParseFirstDealTable(ReadFile(Path("t.txt")));
  ASSERT_TRUE(std::holds_alternative<FirstDealTable>(table));
  EXPECT_EQ(std::get<FirstDealTable>(table).verdicts, std::string(65536, 'U'));
  // A sample's rows are in the order of their draw.
  ASSERT_EQ(RunCommand(Solve("--study 3 --seconds 0.2 --memory 64 --out " + Path("s.csv"))).status,
            0);
  const CommandResult sample = RunCommand(Solve("--ship " + Path("s.csv") + " " + Path("s.txt")));
  EXPECT_EQ(sample.status, 2) << sample.output;
  EXPECT_NE(sample.output.find("line 2: seed "), std::string::npos) << sample.output;
  EXPECT_FALSE(fs::exists(Path("s.txt")));
}

}  // namespace
}  // namespace twofold::testing
