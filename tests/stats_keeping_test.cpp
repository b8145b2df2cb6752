// Keeping the record of games: a line for each game the program tells of, a game left
// open and continued later, the file on the disk with its lock and what it keeps
// aside, the solver asked once a deal without a shell, and `twofold --stats`.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/game_file.h"
#include "engine/new_deal.h"
#include "stats/deal_judge.h"
#include "stats/desktop_record.h"
#include "stats/first_deal_table.h"
#include "stats/game_recorder.h"
#include "stats/position_text.h"
#include "stats/solver_judge.h"
#include "stats/stats_command.h"
#include "stats/stats_file.h"
#include "stats/stats_summary.h"
#include "stats/table_judge.h"
#include "tests/support/engine_harness.h"
#include "tests/support/file_bytes.h"
#include "tests/support/without_file_override.h"

namespace twofold::testing {
namespace {

namespace fs = std::filesystem;

class MemoryStore final : public RecordStore {
 public:
  std::vector<GameRecord> records;
  int updates = 0;
  std::optional<std::vector<GameRecord>> Read() override { return records; }
  bool Update(const std::function<void(std::vector<GameRecord>&)>& change) override {
    ++updates;
    change(records);
    return true;
  }
};

// Time stands still until a test sets it. The unit is the microsecond, so a now of 5000000 is five
// seconds after the start.
class FakeClock final : public StatsClock {
 public:
  int64_t now = 0;
  // The seconds are now divided by a million, with a zero put before them below ten: 0 gives
  // "14:00:00" and 5000000 gives "14:00:05".
  std::string LocalTimeText() override {
    return "2026-05-01T14:00:" + std::string(now < 10000000 ? "0" : "") +
           std::to_string(now / 1000000);
  }
  int64_t MonotonicMicroseconds() override { return now; }
};

// Gives the table a game starts from, either the ordered layout or a shuffled one. The shuffled
// one is made in the program's own order: the seed first, then the shuffle that draws on it, then
// the layout of the shuffled deck. It comes back by value, so a test can change its copy freely.
TableState Layout(bool shuffledFromNoon) {
  if (!shuffledFromNoon) return OrderedLayout();
  TableFixture table;
  table.program.machine.SeedRandom();
  ShuffleDeck(table.program);
  LayOutDeal(table.program);
  return table.program.table;
}

// The store and the clock stand before the recorder because members are built in the order they
// are declared, and the recorder is built from both. The recorder goes on using these same
// objects, so setting clock.now later changes the time it sees.
struct RecorderRig {
  MemoryStore store;
  FakeClock clock;
  GameRecorder recorder{store, clock};
  void Moves(int count) {
    for (int i = 0; i < count; ++i) recorder.Moved();
  }
};

TEST(GameRecorderTest, AGameIsALineOnceItIsWonLostOrLeftOpen) {
  RecorderRig rig;
  const TableState shuffled = Layout(true);
  const TableState ordered = Layout(false);
  rig.recorder.NewDeal(shuffled, DealKind::Shuffled, "11:59:59.99");
  rig.Moves(3);
  rig.clock.now = 5000000;
  // The game's line is there while it is played: open, where it started.
  ASSERT_EQ(rig.store.records.size(), 1u);
  EXPECT_EQ(rig.store.records[0].result, GameResult::Open);
  EXPECT_EQ(rig.store.records[0].end, PositionText(shuffled));
  EXPECT_EQ(rig.store.records[0].moves, 0);
  rig.recorder.NewDeal(ordered, DealKind::Unshuffled, "unshuffled");  // the first is lost
  rig.Moves(120);
  rig.clock.now = 65900000;
  rig.recorder.Won();
  rig.recorder.Moved();  // the automatic finish and the menus after it are no game
  rig.clock.now = 70000000;
  rig.recorder.ReplayedDeal(shuffled);
  rig.Moves(2);
  rig.clock.now = 71000000;
  TableState left = shuffled;
  left.NextStockIndex = 4;
  rig.recorder.ProgramEnded(left);
  rig.recorder.ProgramEnded(left);  // said twice: still one line

  const std::vector<GameRecord>& lines = rig.store.records;
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].started, "2026-05-01T14:00:00");
  EXPECT_EQ(lines[0].opening, GameOpening::NewDeal);
  EXPECT_EQ(lines[0].deal, "11:59:59.99");
  EXPECT_EQ(lines[0].start, PositionText(shuffled));
  EXPECT_EQ(lines[0].moves, 3);
  EXPECT_EQ(lines[0].seconds, 5);
  EXPECT_EQ(lines[0].result, GameResult::Lost);
  EXPECT_EQ(lines[0].end, "");
  EXPECT_EQ(lines[1].opening, GameOpening::Unshuffled);
  EXPECT_EQ(lines[1].deal, "unshuffled");
  EXPECT_EQ(lines[1].moves, 120);
  EXPECT_EQ(lines[1].seconds, 60);
  EXPECT_EQ(lines[1].result, GameResult::Won);
  // The replay is the deal it replays, with its name.
  EXPECT_EQ(lines[2].opening, GameOpening::Replay);
  EXPECT_EQ(lines[2].deal, "11:59:59.99");
  EXPECT_EQ(lines[2].result, GameResult::Open);
  EXPECT_EQ(lines[2].end, PositionText(left));
  EXPECT_EQ(lines[2].seconds, 1);
}

TEST(GameRecorderTest, AGameContinuedWhereItWasLeftOpenStaysOneLine) {
  RecorderRig rig;
  const TableState deal = Layout(true);
  // This line is a decoy. It is open too, but it ends in another position, so the recorder must
  // compare positions and cannot take the first open game it meets.
  rig.recorder.NewDeal(Layout(false), DealKind::Unshuffled, "unshuffled");
  rig.recorder.ProgramEnded(Layout(false));  // an open game of another deal
  rig.recorder.NewDeal(deal, DealKind::Shuffled, "11:59:59.99");
  rig.Moves(10);
  rig.clock.now = 30000000;
  TableState left = deal;
  left.NextStockIndex = 12;
  rig.recorder.ProgramEnded(left);
  rig.store.records[1].winnable = Winnable::Yes;  // judged in between
  // A copy of the open decoy goes to the end of the record, so that taking the last line, or the
  // last open one, would also pick the wrong game.
  GameRecord later = rig.store.records[0];
  later.started = "2026-05-02T09:00:00";
  rig.store.records.push_back(later);  // and another line after it

  // The next run: the saved game taken up again, then won.
  GameRecorder next(rig.store, rig.clock);
  rig.clock.now = 100000000;
  // The table equals the end position of the second line, so that game is taken up. Its earlier 10
  // moves and 30 seconds are the base on which this run's 5 moves and 45 seconds are added, giving
  // 15 and 75. The 70 seconds between the two runs do not count.
  next.ContinuedGame(left);
  for (int i = 0; i < 5; ++i) next.Moved();
  rig.clock.now = 145000000;
  next.Won();
  ASSERT_EQ(rig.store.records.size(), 3u);
  // The line is changed where it stands, neither moved nor added again. The start, the name, the
  // opening and the solver's verdict stay as the first run and the judging left them, while the
  // moves, seconds, result and end are new.
  const GameRecord& game = rig.store.records[1];
  EXPECT_EQ(game.started, "2026-05-01T14:00:00");
  EXPECT_EQ(game.opening, GameOpening::NewDeal);
  EXPECT_EQ(game.deal, "11:59:59.99");
  EXPECT_EQ(game.start, PositionText(deal));
  EXPECT_EQ(game.moves, 15);
  EXPECT_EQ(game.seconds, 75);
  EXPECT_EQ(game.result, GameResult::Won);
  EXPECT_EQ(game.end, "");
  EXPECT_EQ(game.winnable, Winnable::Yes);
  EXPECT_EQ(rig.store.records[2].started, "2026-05-02T09:00:00");

  // A saved game the record does not know: a line of its own, from where it stood.
  GameRecorder stranger(rig.store, rig.clock);
  TableState unknown = deal;
  // No line ends with the stock at 30, so there is nothing to continue. The name of the deal is
  // not known either, which is why the new line has an empty one.
  unknown.NextStockIndex = 30;
  stranger.ContinuedGame(unknown);
  stranger.Won();
  ASSERT_EQ(rig.store.records.size(), 4u);
  EXPECT_EQ(rig.store.records[3].opening, GameOpening::Continued);
  EXPECT_EQ(rig.store.records[3].deal, "");
  EXPECT_EQ(rig.store.records[3].start, PositionText(unknown));
}

// The recorder as the program's listener: every way of starting and ending a game.
TEST(GameRecorderTest, KeepsALineForEveryGameTheProgramPlays) {
  ProgramRun run;
  MemoryStore store;
  FakeClock clock;
  GameRecorder recorder(store, clock);
  // The recorder has to be in place before Run, since it learns of a game only by what the program
  // tells its observer as it happens.
  run.program.observer = &recorder;
  // The clicks are lined up on the host first and played by Run. They make a new game with two
  // deals from the stock, a visit to the options, then a restart with one more deal. The visit to
  // the options counts as no move, so the lines say 2 moves and 1.
  ClickNewGameInGameMenu(run.host);
  ClickDealButton(run.host);
  ClickDealButton(run.host);
  ClickOptions(run.host);
  ClickOptionsItem(run.host, 5);
  ClickRestartInGameMenu(run.host);
  ClickDealButton(run.host);
  EXPECT_EQ(run.Run(), 0);
  // The test reports the end itself, with the table as Run left it. This makes the restarted game
  // an open line whose end can be compared with that table.
  recorder.ProgramEnded(run.program.table);
  ASSERT_EQ(store.records.size(), 2u);
  EXPECT_EQ(store.records[0].opening, GameOpening::NewDeal);
  EXPECT_EQ(store.records[0].deal, "11:59:59.99");
  EXPECT_EQ(store.records[0].moves, 2);
  EXPECT_EQ(store.records[0].result, GameResult::Lost);
  EXPECT_EQ(store.records[1].opening, GameOpening::Replay);
  EXPECT_EQ(store.records[1].deal, "11:59:59.99");
  // A restart goes back to the first layout of the same deal, so both lines start from one
  // position although they are two games.
  EXPECT_EQ(store.records[1].start, store.records[0].start);
  EXPECT_EQ(store.records[1].moves, 1);
  EXPECT_EQ(store.records[1].result, GameResult::Open);
  EXPECT_EQ(store.records[1].end, PositionText(run.program.table));
  // What the game itself wrote is as it was.
  EXPECT_EQ(GameFileText(run.program.table), run.host.files.at("savegame.dat"));
}

// Gives each test a scratch directory of its own. The record's directory lies two levels below it
// and is not made here, so a StatsFile has to cope with both levels missing.
class StatsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "twofold-stats-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's in the string itself, so scratch_ can be set
    // only after the call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
    directory_ = scratch_ / "data" / "twofold";
  }
  void TearDown() override {
    ::chmod(directory_.c_str(), 0700);
    // One test takes away the permission to write in the record's directory, and its files could
    // not be removed without it. That is why the mode is put back first. In a test that made no
    // such directory the chmod simply fails, and its result is ignored.
    fs::remove_all(scratch_);
  }
  // Each call makes a new object on the same path, as another run of the program would. Whatever
  // they report gathers in the one list of the fixture.
  StatsFile File() {
    return StatsFile(directory_, [this](const std::string& line) { reports_.push_back(line); });
  }
  void Append(StatsFile& file, const GameRecord& game) {
    file.Update([&game](std::vector<GameRecord>& records) { records.push_back(game); });
  }
  fs::path scratch_;
  fs::path directory_;
  std::vector<std::string> reports_;
};

// A complete line that the reader accepts. Only the time of starting differs from one call to the
// next, so it tells the games apart.
GameRecord AGame(const std::string& started) {
  GameRecord game;
  game.started = started;
  game.start = PositionText(Layout(false));
  game.opening = GameOpening::Unshuffled;
  game.deal = "unshuffled";
  game.result = GameResult::Won;
  return game;
}

TEST_F(StatsFileTest, TheRecordIsMadeWithItsDirectoryAndGrowsALineAGame) {
  StatsFile file = File();
  EXPECT_TRUE(file.Read().value().empty());
  EXPECT_FALSE(fs::exists(file.path())) << "reading makes no file";
  Append(file, AGame("2026-05-01T14:00:00"));
  Append(file, AGame("2026-05-01T15:00:00"));
  const std::string text = ReadFileBytes(file.path());
  EXPECT_EQ(text, RecordFileText({AGame("2026-05-01T14:00:00"), AGame("2026-05-01T15:00:00")}));
  EXPECT_EQ(file.Read().value().size(), 2u);
  EXPECT_TRUE(reports_.empty());
  // Nothing but the record, its lock and no leftover.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory_)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".stats.csv.lock", "stats.csv"}));
}

TEST_F(StatsFileTest, AFileThatIsNoRecordIsKeptAsideWithOneLineAndANewRecordStarts) {
  fs::create_directories(directory_);
  const fs::path path = directory_ / "stats.csv";
  std::ofstream(path) << "name,score\nann,3\n";
  StatsFile file = File();
  Append(file, AGame("2026-05-01T14:00:00"));
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_NE(reports_[0].find("is not a record of games (line 1"), std::string::npos) << reports_[0];
  EXPECT_NE(reports_[0].find("kept aside as " + (directory_ / "stats.csv.bad").string()),
            std::string::npos)
      << reports_[0];
  EXPECT_EQ(ReadFileBytes(directory_ / "stats.csv.bad"), "name,score\nann,3\n");
  EXPECT_EQ(file.Read().value().size(), 1u);

  // A second damaged record does not take the first one's place.
  std::ofstream(path, std::ios::app) << "garbage\n";
  EXPECT_TRUE(file.Read().value().empty());
  ASSERT_EQ(reports_.size(), 2u);
  EXPECT_EQ(ReadFileBytes(directory_ / "stats.csv.bad"), "name,score\nann,3\n");
  EXPECT_NE(ReadFileBytes(directory_ / "stats.csv.bad.2").find("garbage"), std::string::npos);

  // A directory where the record should be is kept aside the same way.
  fs::create_directory(path);
  Append(file, AGame("2026-05-01T16:00:00"));
  EXPECT_TRUE(fs::is_directory(directory_ / "stats.csv.bad.3"));
  EXPECT_EQ(file.Read().value().size(), 1u);
  EXPECT_EQ(reports_.size(), 3u);
}

TEST_F(StatsFileTest, ALinkInThePlaceOfTheTemporaryIsNeverFollowed) {
  StatsFile file = File();
  Append(file, AGame("2026-05-01T14:00:00"));
  const fs::path victim = scratch_ / "victim";
  std::ofstream(victim) << "keep me";
  fs::create_symlink(victim, directory_ / ".stats.csv.tmp");
  Append(file, AGame("2026-05-01T15:00:00"));
  EXPECT_EQ(ReadFileBytes(victim), "keep me");
  EXPECT_EQ(file.Read().value().size(), 2u);
  EXPECT_TRUE(reports_.empty());
}

TEST_F(StatsFileTest, ARecordThatCannotBeWrittenIsSaidAndTheOldOneStays) {
  // Permission bits hold for root too, for as long as the test runs.
  const WithoutFileOverride unprivileged;
  ASSERT_TRUE(unprivileged.holds()) << "root's way past permission bits could not be dropped";
  StatsFile file = File();
  Append(file, AGame("2026-05-01T14:00:00"));
  ASSERT_EQ(::chmod(directory_.c_str(), 0500), 0);
  Append(file, AGame("2026-05-01T15:00:00"));
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_NE(reports_[0].find("cannot write the record of games"), std::string::npos);
  EXPECT_EQ(file.Read().value().size(), 1u);
}

// Two games ending at once, in two processes, each many times: no line is lost.
TEST_F(StatsFileTest, GamesEndingAtOnceInTwoProcessesKeepEveryLine) {
  constexpr int kEach = 40;
  StatsFile file = File();
  Append(file, AGame("2026-05-01T00:00:00"));
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  const std::string who = child == 0 ? "2026-05-01T11:00:" : "2026-05-01T22:00:";
  for (int i = 0; i < kEach; ++i) {
    Append(file, AGame(who + (i < 10 ? "0" : "") + std::to_string(i)));
  }
  if (child == 0) ::_exit(0);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  const std::vector<GameRecord> records = file.Read().value();
  EXPECT_EQ(records.size(), 1u + 2 * kEach);
  EXPECT_TRUE(reports_.empty());
}

// A record written under the first format's header (no format line) is read whole, and
// the next change writes it again in the current format with every line kept.
TEST_F(StatsFileTest, ARecordOfTheFirstFormatKeepsEveryLineAndIsWrittenInTheCurrentOne) {
  fs::create_directories(directory_);
  const std::vector<GameRecord> earlier{AGame("2026-05-01T10:00:00"), AGame("2026-05-01T11:00:00"),
                                        AGame("2026-05-01T12:00:00")};
  const std::string current = RecordFileText(earlier);
  const std::string firstFormat = current.substr(current.find('\n') + 1);
  std::ofstream(directory_ / "stats.csv") << firstFormat;
  StatsFile file = File();
  EXPECT_EQ(file.Read().value(), earlier);
  Append(file, AGame("2026-05-01T13:00:00"));
  std::vector<GameRecord> all = earlier;
  all.push_back(AGame("2026-05-01T13:00:00"));
  EXPECT_EQ(ReadFileBytes(file.path()), RecordFileText(all));
  EXPECT_TRUE(reports_.empty()) << reports_[0];
  EXPECT_FALSE(fs::exists(directory_ / "stats.csv.bad"));
}

// A newer version's record is neither taken for damage nor written over.
TEST_F(StatsFileTest, ANewerVersionsRecordIsLeftAsItIs) {
  fs::create_directories(directory_);
  const std::string newer = "# twofold record of games, format 3\nwhatever it holds\n";
  std::ofstream(directory_ / "stats.csv") << newer;
  StatsFile file = File();
  EXPECT_EQ(file.Read(), std::nullopt);
  EXPECT_FALSE(file.Update([](std::vector<GameRecord>& records) { records.clear(); }));
  EXPECT_EQ(ReadFileBytes(file.path()), newer);
  EXPECT_FALSE(fs::exists(directory_ / "stats.csv.bad"));
  ASSERT_FALSE(reports_.empty());
  EXPECT_EQ(reports_[0], "twofold: " + file.path().string() +
                             " is the record of a newer twofold (format 3, newer than this "
                             "twofold's): it is left as it is, and no game is recorded");
}

// Another process's descriptor of the lock file, holding its lock.
class LockHolder {
 public:
  explicit LockHolder(const fs::path& path)
      : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {}
  ~LockHolder() { ::close(fd_); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;
  bool holds() const { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }

 private:
  int fd_ = -1;
};

// A holder of the lock that never lets go costs the change, not the game: the wait is
// bounded, the record is as it was, and the line names the lock. A reader needs no lock.
TEST_F(StatsFileTest, ALockNeverLetGoEndsTheWaitAndLeavesTheRecordAsItWas) {
  StatsFile file(
      directory_, [this](const std::string& line) { reports_.push_back(line); }, 0.05);
  Append(file, AGame("2026-05-01T10:00:00"));
  const std::string before = ReadFileBytes(file.path());
  const LockHolder other(directory_ / ".stats.csv.lock");
  ASSERT_TRUE(other.holds());
  EXPECT_FALSE(file.Update([](std::vector<GameRecord>& records) { records.clear(); }));
  EXPECT_EQ(ReadFileBytes(file.path()), before);
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(reports_[0], "twofold: cannot lock the record of games: " +
                             (directory_ / ".stats.csv.lock").string() +
                             " is held by another process");
  EXPECT_EQ(file.Read().value().size(), 1u);
}

void NoteSignal(int) {}

// A signal that comes while the lock is waited for (the desktop's request to end, say)
// ends the wait at once; the later changes of the process do not wait at all, so that
// the game ends without hanging on the lock. The wait here would last ten minutes.
TEST_F(StatsFileTest, ASignalEndsTheWaitForTheLock) {
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  struct sigaction previous {};
  ASSERT_EQ(::sigaction(SIGUSR1, &action, &previous), 0);
  StatsFile file(
      directory_, [this](const std::string& line) { reports_.push_back(line); }, 600);
  Append(file, AGame("2026-05-01T10:00:00"));
  const LockHolder other(directory_ / ".stats.csv.lock");
  ASSERT_TRUE(other.holds());
  std::atomic<bool> done = false;
  const pthread_t waiter = ::pthread_self();
  std::thread signaller([&done, waiter] {
    while (!done) {
      ::pthread_kill(waiter, SIGUSR1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  });
  const bool kept = file.Update([](std::vector<GameRecord>& records) { records.clear(); });
  done = true;
  signaller.join();
  EXPECT_FALSE(kept);
  EXPECT_FALSE(file.Update([](std::vector<GameRecord>& records) { records.clear(); }));
  ::sigaction(SIGUSR1, &previous, nullptr);
  ASSERT_EQ(reports_.size(), 2u);
  EXPECT_NE(reports_[0].find(" was cut short by a signal"), std::string::npos) << reports_[0];
  EXPECT_NE(reports_[1].find(" is held by another process"), std::string::npos) << reports_[1];
  EXPECT_EQ(file.Read().value().size(), 1u);
}

// Anything but a plain file at the lock's name is no lock: nothing is written without
// one (games at once would lose lines), and the line names the culprit.
TEST_F(StatsFileTest, ALockThatIsNoPlainFileIsAnErrorWithItsName) {
  const fs::path lock = directory_ / ".stats.csv.lock";
  const fs::path elsewhere = scratch_ / "elsewhere";
  std::ofstream(elsewhere) << "untouched";
  for (const auto& make : std::vector<std::function<void()>>{
           [&] { fs::create_directory(lock); }, [&] { ASSERT_EQ(::mkfifo(lock.c_str(), 0600), 0); },
           [&] { fs::create_symlink(elsewhere, lock); }}) {
    StatsFile file = File();
    Append(file, AGame("2026-05-01T10:00:00"));
    ASSERT_EQ(file.Read().value().size(), 1u);
    reports_.clear();
    fs::remove(lock);
    make();
    EXPECT_FALSE(file.Update([](std::vector<GameRecord>& records) { records.clear(); }));
    EXPECT_EQ(file.Read().value().size(), 1u);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0], "twofold: cannot lock the record of games: " + lock.string() +
                               " is not a plain file (remove it)");
    fs::remove(lock);
    fs::remove(file.path());
  }
  EXPECT_EQ(ReadFileBytes(elsewhere), "untouched");
}

// Under the record's lock no one else writes it: whatever stands at a temporary's name
// is a leftover, and goes (an empty directory too). Nothing there stops the record.
TEST_F(StatsFileTest, LeftoverTemporariesOfAnyKindAreClearedAndStopNothing) {
  fs::create_directories(directory_ / ".stats.csv.tmp");
  ASSERT_EQ(::mkfifo((directory_ / ".stats.csv.41.tmp").c_str(), 0600), 0);
  std::ofstream(directory_ / ".stats.csv.42.tmp") << "half a record";
  fs::create_directories(directory_ / ".stats.csv.43.tmp" / "the player's");
  StatsFile file = File();
  Append(file, AGame("2026-05-01T10:00:00"));
  EXPECT_EQ(file.Read().value().size(), 1u);
  EXPECT_TRUE(reports_.empty()) << reports_[0];
  EXPECT_FALSE(fs::exists(directory_ / ".stats.csv.tmp"));
  EXPECT_FALSE(fs::exists(directory_ / ".stats.csv.41.tmp"));
  EXPECT_FALSE(fs::exists(directory_ / ".stats.csv.42.tmp"));
  EXPECT_TRUE(fs::exists(directory_ / ".stats.csv.43.tmp" / "the player's"));

  // A directory with something in it at this process's own temporary name is in the
  // way: the line names it, not the record.
  const fs::path mine = directory_ / (".stats.csv." + std::to_string(::getpid()) + ".tmp");
  fs::create_directories(mine / "something");
  Append(file, AGame("2026-05-01T11:00:00"));
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(reports_[0],
            "twofold: cannot write the record of games " + mine.string() + ": Is a directory");
  EXPECT_EQ(file.Read().value().size(), 1u);
}

// The summary of a record it cannot read is no summary of no games: the file and the
// cause, and status 1.
TEST_F(StatsFileTest, ARecordThatCannotBeReadIsNoSummaryOfNoGames) {
  const WithoutFileOverride unprivileged;
  ASSERT_TRUE(unprivileged.holds());
  StatsFile file = File();
  Append(file, AGame("2026-05-01T10:00:00"));
  fs::permissions(file.path(), fs::perms::none);
  std::ostringstream out;
  EXPECT_EQ(ShowStats(file, nullptr, out, TerminalText::Utf8), 1);
  EXPECT_EQ(out.str(), "");
  ASSERT_EQ(reports_.size(), 1u);
  EXPECT_EQ(reports_[0], "twofold: cannot read the record of games " + file.path().string() +
                             ": Permission denied");
  fs::permissions(file.path(), fs::perms::owner_read | fs::perms::owner_write);
}

// A game killed while it writes the record (SIGKILL between the temporary's first byte
// and its rename) leaves the record as it was, whole; the next change clears what it
// left and keeps every line. The writer is stopped first, so that it is caught with
// its temporary file in place, then killed.
TEST_F(StatsFileTest, AWriterKilledDuringTheReplaceLeavesTheRecordWhole) {
  constexpr int kGames = 4000;  // a record of a few megabytes: a replace takes a while
  StatsFile file = File();
  file.Update([](std::vector<GameRecord>& records) {
    for (int i = 0; i < kGames; ++i) records.push_back(AGame("2026-05-01T10:00:00"));
  });
  const pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    StatsFile own(directory_, [](const std::string&) {});
    for (;;) {
      own.Update([](std::vector<GameRecord>& records) {
        records.push_back(AGame("2026-05-01T11:00:00"));
      });
    }
  }
  const fs::path temporary = directory_ / (".stats.csv." + std::to_string(writer) + ".tmp");
  bool caught = false;
  while (!caught) {
    if (!fs::exists(temporary)) continue;
    ::kill(writer, SIGSTOP);
    int status = 0;
    ASSERT_EQ(::waitpid(writer, &status, WUNTRACED), writer);
    caught = fs::exists(temporary);
    ::kill(writer, caught ? SIGKILL : SIGCONT);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(writer, &status, 0), writer);
  ASSERT_TRUE(WIFSIGNALED(status));

  const std::vector<GameRecord> left = file.Read().value();
  ASSERT_GE(left.size(), static_cast<size_t>(kGames));
  const StatsSummary figures = Summarize(left);
  EXPECT_EQ(figures.games, static_cast<int64_t>(left.size()));
  EXPECT_EQ(figures.wins, static_cast<int64_t>(left.size()));
  EXPECT_TRUE(fs::exists(temporary));
  Append(file, AGame("2026-05-01T12:00:00"));
  EXPECT_EQ(file.Read().value().size(), left.size() + 1);
  EXPECT_FALSE(fs::exists(temporary));
  EXPECT_TRUE(reports_.empty()) << reports_[0];
}

// A solver of the test's own that writes down what it was given and answers by the
// deal: the exit status the real one gives.
class FakeSolver {
 public:
  explicit FakeSolver(const fs::path& directory)
      : path_(directory / "twofold-solve"), log_(directory / "calls") {
    std::ofstream script(path_);
    script << "#!/bin/sh\n"
           << "for word in \"$@\"; do printf '%s|' \"$word\" >> '" << log_.string() << "'; done\n"
           << "echo >> '" << log_.string() << "'\n"
           << "for word in \"$@\"; do case \"$word\" in\n"
           << "  --unshuffled) exit 0 ;;\n"
           << "  11:59:59.99) exit 1 ;;\n"
           << "  8421376) exit 0 ;;\n"
           << "  111) echo $$ > '" << (directory / "hung").string() << "'; exec sleep 600 ;;\n"
           << "  222) kill -INT $PPID; exec sleep 600 ;;\n"
           << "  *.dat) cp \"$word\" '" << (directory / "file.dat").string() << "'; exit 3 ;;\n"
           << "esac; done\n"
           << "exit 7\n";
    script.close();
    fs::permissions(path_, fs::perms::owner_all);
  }
  const fs::path& path() const { return path_; }
  std::vector<std::string> Calls() const {
    std::vector<std::string> calls;
    std::istringstream lines(ReadFileBytes(log_));
    for (std::string line; std::getline(lines, line);) calls.push_back(line);
    return calls;
  }

 private:
  fs::path path_;
  fs::path log_;
};

TEST_F(StatsFileTest, TheSolverJudgesEachDealOnceAndItsVerdictsAreKept) {
  FakeSolver solver(scratch_);
  StatsFile file = File();
  GameRecord unshuffled = AGame("2026-05-01T10:00:00");
  GameRecord named = AGame("2026-05-01T11:00:00");
  named.opening = GameOpening::NewDeal;
  named.deal = "11:59:59.99";
  named.start = PositionText(Layout(true));
  named.result = GameResult::Lost;
  GameRecord replayed = named;  // the same deal: judged once
  replayed.opening = GameOpening::Replay;
  GameRecord unnamed = AGame("2026-05-01T12:00:00");
  unnamed.opening = GameOpening::Replay;
  unnamed.deal = "";
  TableState odd = Layout(false);
  odd.Board[121] = 1;
  unnamed.start = PositionText(odd);
  GameRecord continued = unnamed;  // no deal of the record: not judged
  continued.opening = GameOpening::Continued;
  odd.Board[122] = 14;
  continued.start = PositionText(odd);
  odd.Board[122] = 0;
  GameRecord strange = named;  // the solver fails: asked again next time
  strange.deal = "01:02:03.04";
  TableState swapped = Layout(true);
  std::swap(swapped.Board[1], swapped.Board[2]);
  strange.start = PositionText(swapped);
  GameRecord later = named;  // a later deal of a run, by the generator's state
  later.deal = "8421376";
  std::swap(swapped.Board[3], swapped.Board[4]);
  later.start = PositionText(swapped);
  for (const GameRecord& game : {unshuffled, named, replayed, unnamed, continued, strange, later}) {
    Append(file, game);
  }

  std::vector<std::string> problems;
  SolverJudge judge(solver.path(), {"--seconds", "10"}, 60,
                    [&problems](const std::string& line) { problems.push_back(line); });
  std::ostringstream out;
  EXPECT_EQ(ShowStats(file, &judge, out, TerminalText::Utf8), 0);
  const std::vector<std::string> calls = solver.Calls();
  ASSERT_EQ(calls.size(), 5u) << ::testing::PrintToString(calls);
  EXPECT_EQ(calls[0], "--seconds|10|--unshuffled|");
  EXPECT_EQ(calls[1], "--seconds|10|--deal|11:59:59.99|");
  EXPECT_TRUE(calls[2].starts_with("--seconds|10|") && calls[2].ends_with("/deal.dat|"))
      << calls[2];
  EXPECT_EQ(calls[3], "--seconds|10|--deal|01:02:03.04|");
  EXPECT_EQ(calls[4], "--seconds|10|--seed-state|8421376|");
  EXPECT_EQ(ReadFileBytes(scratch_ / "file.dat"), GameFileText(odd));
  // A line as each deal is asked about, and one for the deal it could not judge.
  ASSERT_EQ(problems.size(), 6u) << ::testing::PrintToString(problems);
  EXPECT_NE(problems[0].find("asking twofold-solve whether the deal of the game of "
                             "2026-05-01T10:00:00 can be won"),
            std::string::npos);
  EXPECT_NE(problems[4].find("could not judge"), std::string::npos);

  const std::vector<GameRecord> kept = file.Read().value();
  ASSERT_EQ(kept.size(), 7u);
  EXPECT_EQ(kept[0].winnable, Winnable::Yes);
  EXPECT_EQ(kept[1].winnable, Winnable::No);
  EXPECT_EQ(kept[2].winnable, Winnable::No);
  EXPECT_EQ(kept[3].winnable, Winnable::Unknown);
  EXPECT_EQ(kept[4].winnable, Winnable::NotJudged);
  EXPECT_EQ(kept[5].winnable, Winnable::NotJudged);
  EXPECT_EQ(kept[6].winnable, Winnable::Yes);
  EXPECT_NE(out.str().find("could be won:         2 (of 3 the solver settled)"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("of those, won:        1\n"), std::string::npos) << out.str();

  // Asked again, the solver hears only of the deal it could not judge.
  std::ostringstream again;
  ShowStats(file, &judge, again, TerminalText::Utf8);
  ASSERT_EQ(solver.Calls().size(), 6u);
  EXPECT_EQ(solver.Calls()[5], "--seconds|10|--deal|01:02:03.04|");
}

// A judge that the player stops after its first deal.
class StoppedAfterOneJudge final : public DealJudge {
 public:
  int asked = 0;
  Winnable Judge(const GameRecord&) override {
    ++asked;
    return Winnable::NotJudged;
  }
  bool Stopped() override { return asked > 0; }
};

// The shipped table of first deals answers in front of the solver; a stop asked of the
// solver behind it stops the judging all the same, with the status of a stopped command.
TEST_F(StatsFileTest, AStopOfTheSolverBehindTheTableOfFirstDealsStopsTheJudging) {
  StatsFile file = File();
  GameRecord first = AGame("2026-05-01T10:00:00");
  first.opening = GameOpening::NewDeal;
  first.deal = "8421377";  // no first deal: its low 8 bits are not 0
  first.start = PositionText(Layout(true));
  GameRecord second = first;
  second.deal = "8421378";
  TableState other = Layout(true);
  std::swap(other.Board[1], other.Board[2]);
  second.start = PositionText(other);
  for (const GameRecord& game : {first, second}) Append(file, game);
  StoppedAfterOneJudge solver;
  TableJudge judge(FirstDealTable{std::string(kFirstDealSeeds, 'U')}, &solver);
  std::ostringstream out;
  EXPECT_EQ(ShowStats(file, &judge, true, out, TerminalText::Utf8), 130);
  EXPECT_EQ(solver.asked, 1);
}

// A solver that never answers is killed at the judge's bound, and the deal is left to
// be asked another time; one that is stopped (Ctrl+C reaches the game, and the solver
// with it) asks nothing more, and what was found before it is kept.
TEST_F(StatsFileTest, AHungSolverIsKilledAtItsBoundAndAStopKeepsTheVerdictsFound) {
  FakeSolver solver(scratch_);
  StatsFile file = File();
  GameRecord first = AGame("2026-05-01T10:00:00");  // unshuffled: winnable
  GameRecord hung = AGame("2026-05-01T11:00:00");
  hung.opening = GameOpening::NewDeal;
  hung.deal = "111";  // the fake solver hangs on it
  hung.start = PositionText(Layout(true));
  for (const GameRecord& game : {first, hung}) Append(file, game);
  std::vector<std::string> problems;
  {
    SolverJudge judge(solver.path(), {}, 0.5,
                      [&problems](const std::string& line) { problems.push_back(line); });
    std::ostringstream out;
    EXPECT_EQ(ShowStats(file, &judge, out, TerminalText::Utf8), 0);
  }
  ASSERT_EQ(problems.size(), 3u) << ::testing::PrintToString(problems);
  EXPECT_EQ(problems[2],
            "twofold: twofold-solve did not answer about the deal of the game of "
            "2026-05-01T11:00:00 within 0.5 seconds; it was stopped");
  const pid_t sleeper = std::stoi(ReadFileBytes(scratch_ / "hung"));
  EXPECT_NE(::kill(sleeper, 0), 0) << "the hung solver still runs";
  std::vector<GameRecord> kept = file.Read().value();
  EXPECT_EQ(kept[0].winnable, Winnable::Yes);
  EXPECT_EQ(kept[1].winnable, Winnable::NotJudged);

  // The player stops the judging: the solver's parent gets SIGINT as a terminal's
  // Ctrl+C gives it.
  GameRecord stopped = hung;
  stopped.started = "2026-05-01T12:00:00";
  stopped.deal = "222";  // the fake solver's parent is stopped
  TableState other = Layout(true);
  std::swap(other.Board[1], other.Board[2]);
  stopped.start = PositionText(other);
  GameRecord after = AGame("2026-05-01T13:00:00");
  after.opening = GameOpening::NewDeal;
  after.deal = "11:59:59.99";
  std::swap(other.Board[3], other.Board[4]);
  after.start = PositionText(other);
  file.Update([&](std::vector<GameRecord>& records) {
    records = {first, stopped, after};
    records[0].winnable = Winnable::NotJudged;
  });
  const size_t callsBefore = solver.Calls().size();
  problems.clear();
  {
    SolverJudge judge(solver.path(), {}, 60,
                      [&problems](const std::string& line) { problems.push_back(line); });
    std::ostringstream out;
    EXPECT_EQ(ShowStats(file, &judge, out, TerminalText::Utf8), 130);
    EXPECT_NE(out.str().find("games:                  3\n"), std::string::npos) << out.str();
  }
  EXPECT_EQ(solver.Calls().size(), callsBefore + 2) << "asked on after the stop";
  EXPECT_EQ(problems.back(), "twofold: stopped; the verdicts found so far are kept");
  kept = file.Read().value();
  EXPECT_EQ(kept[0].winnable, Winnable::Yes);
  EXPECT_EQ(kept[1].winnable, Winnable::NotJudged);
  EXPECT_EQ(kept[2].winnable, Winnable::NotJudged);
}

TEST_F(StatsFileTest, WithoutASolverTheSummaryIsShownAndNothingIsJudged) {
  StatsFile file = File();
  Append(file, AGame("2026-05-01T10:00:00"));
  std::ostringstream out;
  EXPECT_EQ(ShowStats(file, nullptr, out, TerminalText::Utf8), 0);
  EXPECT_NE(out.str().find("games:                  1\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("(could not tell: twofold-solve was not found)"), std::string::npos);
  EXPECT_EQ(file.Read().value()[0].winnable, Winnable::NotJudged);
}

TEST_F(StatsFileTest, TheDesktopsRecordLivesInTheDataHomeAndSaysWhenThereIsNone) {
  std::ostringstream problems;
  {
    DesktopRecord record((scratch_ / "data").c_str(), "/nowhere", problems);
    ASSERT_NE(record.observer(), nullptr);
    record.observer()->NewDeal(Layout(false), DealKind::Unshuffled, "unshuffled");
    record.observer()->Moved();
    record.ProgramEnded(Layout(false));
  }
  EXPECT_EQ(problems.str(), "");
  ASSERT_EQ(File().Read().value().size(), 1u);
  EXPECT_EQ(File().Read().value()[0].result, GameResult::Open);
  std::ostringstream out;
  EXPECT_EQ(PrintStats((scratch_ / "data").c_str(), nullptr, std::nullopt, out, problems), 0);
  EXPECT_NE(out.str().find("left open:              1"), std::string::npos) << out.str();

  DesktopRecord none(nullptr, "relative", problems);
  EXPECT_EQ(none.observer(), nullptr);
  none.ProgramEnded(Layout(false));
  EXPECT_NE(problems.str().find("no game is recorded"), std::string::npos) << problems.str();
  std::ostringstream nothing;
  EXPECT_EQ(PrintStats(nullptr, nullptr, std::nullopt, nothing, problems), 1);
  EXPECT_EQ(nothing.str(), "");
}

// A first deal the shipped table settles is answered from it, with no word and no
// solver; any other deal is asked of the solver as before, and so is every deal when the
// table is damaged.
TEST_F(StatsFileTest, TheTableOfFirstDealsAnswersTheDealsItSettlesAndTheSolverTheRest) {
  FakeSolver solver(scratch_);
  std::string letters(kFirstDealSeeds, 'U');
  letters[1] = 'W';      // 01:56:16.74
  letters[65535] = 'L';  // 00:07:07.98, and the state 16776960
  const fs::path table = scratch_ / "first_deals.txt";
  std::ofstream(table, std::ios::binary) << FirstDealTableText(letters);
  StatsFile file = File();
  int deals = 0;
  const auto deal = [&deals](const std::string& started, const std::string& name) {
    GameRecord game = AGame(started);
    game.opening = GameOpening::NewDeal;
    game.deal = name;
    TableState own = Layout(true);  // a start of its own for each deal
    std::swap(own.Board[1], own.Board[2 + deals++]);
    game.start = PositionText(own);
    return game;
  };
  for (const GameRecord& game :
       {deal("2026-05-01T10:00:00", "01:56:16.74"), deal("2026-05-01T11:00:00", "00:07:07.98"),
        deal("2026-05-01T12:00:00", "16776960"), deal("2026-05-01T13:00:00", "00:00:00.00"),
        deal("2026-05-01T14:00:00", "8421377"), AGame("2026-05-01T15:00:00")}) {
    Append(file, game);
  }
  std::ostringstream out;
  std::ostringstream problems;
  const fs::path home = scratch_ / "data";
  EXPECT_EQ(PrintStats(home.c_str(), nullptr, solver.path(), out, problems, table), 0);
  const std::vector<std::string> calls = solver.Calls();
  ASSERT_EQ(calls.size(), 3u) << ::testing::PrintToString(calls);
  EXPECT_NE(calls[0].find("|--deal|00:00:00.00|"), std::string::npos) << calls[0];
  EXPECT_NE(calls[1].find("8421377|"), std::string::npos) << calls[1];
  EXPECT_NE(calls[2].find("|--unshuffled|"), std::string::npos) << calls[2];
  EXPECT_EQ(problems.str().find("2026-05-01T10:00:00"), std::string::npos) << problems.str();
  EXPECT_EQ(problems.str().find("2026-05-01T11:00:00"), std::string::npos) << problems.str();
  const std::vector<GameRecord> kept = file.Read().value();
  EXPECT_EQ(kept[0].winnable, Winnable::Yes);
  EXPECT_EQ(kept[1].winnable, Winnable::No);
  EXPECT_EQ(kept[2].winnable, Winnable::No);

  // A damaged table: every deal goes to the solver, and a line says why.
  StatsFile fresh(scratch_ / "other" / "twofold", [](const std::string&) {});
  Append(fresh, deal("2026-05-01T10:00:00", "01:56:16.74"));
  std::string damaged = FirstDealTableText(letters);
  damaged[30] = damaged[30] == 'U' ? 'W' : 'U';
  std::ofstream(table, std::ios::binary | std::ios::trunc) << damaged;
  std::ostringstream again;
  std::ostringstream said;
  EXPECT_EQ(PrintStats((scratch_ / "other").c_str(), nullptr, solver.path(), again, said, table),
            0);
  EXPECT_NE(said.str().find("is not the table of first deals: its hash line does not match"),
            std::string::npos)
      << said.str();
  ASSERT_EQ(solver.Calls().size(), 4u);
  EXPECT_NE(solver.Calls()[3].find("|--deal|01:56:16.74|"), std::string::npos);
}

}  // namespace
}  // namespace twofold::testing
