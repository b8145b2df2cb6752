// The record of games as the real game keeps it: a game killed without a word (SIGKILL,
// as a crash, a power cut or a logout end it) stays in the record as left open, at its
// first move as in the middle of the game; and a record whose lock another process
// never lets go neither freezes the game nor keeps SIGTERM from ending it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/e2e/window_test.h"

namespace twofold::testing {
namespace {

namespace fs = std::filesystem;

class RecordWindowTest : public WindowTest {
 protected:
  fs::path RecordPath() const { return scratch_.path() / "data-home" / "twofold" / "stats.csv"; }

  // The game lays out the unshuffled deck and deals `deals` cards, then is handed back
  // still running.
  std::unique_ptr<GameWindow> PlayUnshuffled(int deals) {
    auto window = std::make_unique<GameWindow>(display_, Launch(), scratch_.path().string());
    std::string problem;
    if (!window->WaitForWindow(problem)) {
      ADD_FAILURE() << problem;
      return nullptr;
    }
    std::vector<ScriptCommand> commands = Script("unshuffled_table.script");
    std::string dealing;
    for (int i = 0; i < deals; ++i) dealing += "click 608 410\n";
    auto more = ParseScript(dealing + "idle\n");
    for (ScriptCommand& command : std::get<std::vector<ScriptCommand>>(more)) {
      commands.push_back(std::move(command));
    }
    const WindowRun run = RunScriptInWindow(*window, commands, WindowScriptEnd::LeaveRunning);
    for (const std::string& line : run.problems) ADD_FAILURE() << line;
    if (!run.problems.empty()) return nullptr;
    return window;
  }

  // `twofold --stats`, in a terminal that takes UTF-8, with no solver to ask.
  std::string Summary() const {
    LaunchOptions stats;
    stats.argv = {TWOFOLD_GAME_BINARY, "--stats"};
    stats.environment = {{"XDG_DATA_HOME", scratch_ / "data-home"}, {"LC_ALL", "C.UTF-8"}};
    stats.unsetEnvironment = {"DISPLAY", "WAYLAND_DISPLAY"};
    stats.outputPath = scratch_ / "stats.txt";
    const CommandResult shown = RunCommand(stats, 60);
    EXPECT_TRUE(shown.Succeeded()) << shown.output;
    return shown.output;
  }

  // The record's games, one line each.
  std::vector<std::string> Games() const {
    std::vector<std::string> games;
    std::istringstream lines(ReadFileBytes(RecordPath()));
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "# twofold record of games, format 2");
    std::getline(lines, line);
    while (std::getline(lines, line)) games.push_back(line);
    return games;
  }
};

void ExpectLines(const std::string& text, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    EXPECT_NE(text.find(line + "\n"), std::string::npos) << line << "\n" << text;
  }
}

TEST_F(RecordWindowTest, AGameKilledAtItsFirstMoveOrMidGameStaysInTheRecordAsLeftOpen) {
  const struct {
    const char* when;
    int deals;
  } kills[] = {{"killed at the first move", 1}, {"killed mid-game", 6}};
  size_t games = 0;
  for (const auto& kill : kills) {
    SCOPED_TRACE(kill.when);
    const auto window = PlayUnshuffled(kill.deals);
    ASSERT_TRUE(window);
    ::kill(window->process().pid(), SIGKILL);
    ASSERT_TRUE(window->WaitForExit(30).has_value());
    ++games;
    const std::vector<std::string> lines = Games();
    ASSERT_EQ(lines.size(), games);
    EXPECT_NE(lines.back().find(",unshuffled,unshuffled,"), std::string::npos) << lines.back();
    EXPECT_NE(lines.back().find(",open,"), std::string::npos) << lines.back();
    const std::string count = std::to_string(games);
    ExpectLines(Summary(), {"games:                  " + count, "wins:                   0",
                            "win rate:               \u2014", "current winning streak: 0",
                            "left open:              " + count + " (to be continued)"});
  }
}

TEST_F(RecordWindowTest, ARecordLockedByAnotherProcessNeitherFreezesTheGameNorOutlivesSigterm) {
  fs::create_directories(RecordPath().parent_path());
  const int holder = ::open((RecordPath().parent_path() / ".stats.csv.lock").c_str(),
                            O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
  // The new game's line cannot be written: the game plays on all the same, and SIGTERM
  // ends it though its last line cannot be written either.
  const auto window = PlayUnshuffled(3);
  if (!window) ::close(holder);
  ASSERT_TRUE(window);
  ::kill(window->process().pid(), SIGTERM);
  const std::optional<ExitStatus> status = window->WaitForExit(60);
  ::close(holder);
  ASSERT_TRUE(status.has_value()) << "SIGTERM did not end the game";
  EXPECT_EQ(Describe(*status), "exit status 0") << window->Report();
  const std::string said = window->Output();
  const std::string line = "twofold: cannot lock the record of games: " +
                           (RecordPath().parent_path() / ".stats.csv.lock").string() +
                           " is held by another process\n";
  EXPECT_NE(said.find(line), std::string::npos) << said;
  EXPECT_EQ(said.find(line), said.rfind(line)) << "said more than once:\n" << said;
  EXPECT_FALSE(fs::exists(RecordPath()));
}

}  // namespace
}  // namespace twofold::testing
