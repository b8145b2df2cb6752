// A long scripted game killed with SIGKILL at many moments: every file the program
// keeps must be left as the old file or a complete new one that loads, and the next
// normal run must leave no temporary file behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/game_file.h"
#include "engine/program.h"
#include "menus/exit_menu.h"
#include "menus/settings_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/table_invariants.h"
#include "tests/support/test_host.h"

extern char** environ;

namespace twofold::testing {
namespace {

namespace fs = std::filesystem;

const std::array<std::string, 4> kKeptFiles = {"savegame.dat", "strtgame.dat", "zarn.dat",
                                               "instr.dat"};

// Page pixels of the buttons and menu items the scripts use.
constexpr const char* kEndTitle = "key 32";
constexpr const char* kLeaveHelp = "click 316 440";
constexpr const char* kMenuRow9 = "click 276 136";
constexpr const char* kMenuRow13 = "click 276 200";
constexpr const char* kMenuRow15 = "click 276 232";
constexpr const char* kMenuRow17 = "click 276 264";
constexpr const char* kMenuRow19 = "click 276 296";
constexpr const char* kDeal = "click 600 410";
constexpr const char* kGoBack = "click 28 456";
constexpr const char* kOptions = "click 588 456";

// Several shuffled games, each with many turns of dealing and going back (each turn
// rewrites "savegame.dat", each new game "strtgame.dat"), then the instructions flag
// and the hints switched and the settings saved on the way out.
std::string LongScript(uint64_t seed) {
  std::mt19937_64 random(seed);
  std::string script;
  auto add = [&script](const char* line) { (script += line) += '\n'; };
  add(kEndTitle);
  add(kLeaveHelp);
  add(kMenuRow17);  // new game
  for (int game = 0; game < 4; ++game) {
    for (int turn = 0; turn < 80; ++turn) add(random() % 10 < 7 ? kDeal : kGoBack);
    add(kOptions);
    add(kMenuRow17);  // the options menu's new game, then the game menu's
    add(kMenuRow17);
  }
  add(kOptions);
  add(kMenuRow9);   // switch the hints, so that the settings saved differ each run
  add(kMenuRow19);  // exit menu
  add(kMenuRow13);  // switch the instructions flag
  add(kMenuRow15);  // save settings and exit
  add("wait 5");    // time for the press to be let go and the files written
  return script;
}

// Continues the saved game, plays a turn, starts a new game and saves on the way out:
// every kept file is read or written once.
std::string NormalRunScript() {
  std::string script;
  for (const char* line : {kEndTitle, kLeaveHelp, kMenuRow15, kDeal, kOptions, kMenuRow17,
                           kMenuRow17, kDeal, kOptions, kMenuRow19, kMenuRow15, "wait 5"}) {
    (script += line) += '\n';
  }
  return script;
}

// Whether the bytes are a whole file of its kind that the program loads as it is.
std::string LoadProblem(const std::string& name, const std::string& bytes) {
  TestHost host;
  host.files[name] = bytes;
  auto program = std::make_unique<Program>(host);
  try {
    program->machine.SetGraphicsMode();
    if (name == "zarn.dat") {
      LoadSettings(*program);
      if (bytes.size() < 2 || bytes.substr(bytes.size() - 2) != "\r\n")
        return "no line end at the end";
    } else if (name == "instr.dat") {
      ReadInstructionsFlag(*program);
      const std::string& flag = program->menus.InstructionsFlag;
      if (flag != "(ON) " && flag != "(OFF)") return "the flag reads \"" + flag + "\"";
    } else {
      if (ReadGameFile(*program, name) != GameFileRead::Loaded) return "not loaded";
      if (std::count(bytes.begin(), bytes.end(), '\n') != 259) return "not 259 lines";
      const std::string fault = TableInvariantFault(program->table);
      if (!fault.empty()) return fault;
      if (AccountForCards(program->table).count.Total() != 104) return "not 104 cards";
    }
  } catch (const ProgramEnd& end) {
    return "the program ended with status " + std::to_string(end.status);
  }
  return {};
}

class CrashSafetyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "twofold-crash-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    directory_ = pattern;
    fs::copy(TWOFOLD_DATA_DIR, directory_, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(directory_); }

  void WriteScript(const std::string& name, const std::string& text) {
    std::ofstream(directory_ / name, std::ios::binary) << text;
  }

  // Starts the replay tool in the directory; its process id.
  pid_t Start(const std::string& script) {
    const std::string binary = TWOFOLD_REPLAY_BINARY;
    const std::string scriptPath = (directory_ / script).string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, directory_.c_str());
    std::vector<char*> argv = {const_cast<char*>(binary.c_str()),
                               const_cast<char*>(scriptPath.c_str()), nullptr};
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed == 0 ? pid : -1;
  }

  static int WaitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
    }
    return status;
  }

  static int64_t NowMicroseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t{now.tv_sec} * 1000000 + now.tv_nsec / 1000;
  }

  std::map<std::string, std::string> KeptFiles() const {
    std::map<std::string, std::string> files;
    for (const std::string& name : kKeptFiles) {
      if (fs::exists(directory_ / name)) files[name] = ReadFileBytes(directory_ / name);
    }
    return files;
  }

  std::vector<std::string> Leftovers() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(directory_)) {
      const std::string name = entry.path().filename().string();
      if (name.size() > 5 && name.front() == '.' && name.ends_with(".tmp")) found.push_back(name);
    }
    return found;
  }

  fs::path directory_;
};

TEST_F(CrashSafetyTest, AKilledRunLeavesTheOldFileOrTheNewOneAndTheNextRunNoLeftovers) {
  WriteScript("long.script", LongScript(1));
  // How long a whole run takes here (the quickest of three), so that the kills fall
  // all over it.
  int64_t runMicroseconds = INT64_MAX;
  for (int whole = 0; whole < 3; ++whole) {
    const std::map<std::string, std::string> before = KeptFiles();
    const int64_t started = NowMicroseconds();
    const pid_t pid = Start("long.script");
    ASSERT_GT(pid, 0);
    const int status = WaitFor(pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the long script fails";
    runMicroseconds = std::min(runMicroseconds, NowMicroseconds() - started);
    const std::map<std::string, std::string> after = KeptFiles();
    ASSERT_EQ(after.size(), kKeptFiles.size()) << "the long script writes every kept file";
    ASSERT_NE(after.at("instr.dat"), before.at("instr.dat")) << "the script switches the flag";
    ASSERT_NE(after.at("zarn.dat"), before.at("zarn.dat")) << "the script switches the hints";
  }
  fs::remove(directory_ / "savegame.dat");
  fs::remove(directory_ / "strtgame.dat");

  std::mt19937_64 random(20261220);
  constexpr int kRuns = 200;
  int killed = 0;
  int killedInARow = 0;
  int changedFiles = 0;
  std::map<std::string, int> rewritten;
  int leftoversSeen = 0;
  for (int run = 0; run < kRuns; ++run) {
    const std::map<std::string, std::string> before = KeptFiles();
    // A little past the whole run too, so that some kills fall on the last writes.
    const auto delay =
        static_cast<int64_t>(random() % static_cast<uint64_t>(runMicroseconds * 5 / 4 + 1));
    const int64_t started = NowMicroseconds();
    const pid_t pid = Start("long.script");
    ASSERT_GT(pid, 0);
    const timespec pause{static_cast<time_t>(delay / 1000000),
                         static_cast<long>(delay % 1000000) * 1000};
    ::nanosleep(&pause, nullptr);
    ::kill(pid, SIGKILL);
    const int status = WaitFor(pid);
    if (WIFSIGNALED(status)) {
      ++killed;
      // Ten kills in a row: the machine is slower now than when it was timed, and the
      // last writes (the settings) would never be reached; aim later.
      if (++killedInARow == 10) {
        runMicroseconds = runMicroseconds * 11 / 10;
        killedInARow = 0;
      }
    } else {
      // The machine is quicker now than when it was timed: aim the kills earlier.
      runMicroseconds = std::min(runMicroseconds, NowMicroseconds() - started);
      killedInARow = 0;
    }
    if (!Leftovers().empty()) ++leftoversSeen;

    const std::map<std::string, std::string> after = KeptFiles();
    for (const std::string& name : kKeptFiles) {
      SCOPED_TRACE("run " + std::to_string(run) + ", " + name + ", killed after " +
                   std::to_string(delay) + " us");
      const auto old = before.find(name);
      const auto now = after.find(name);
      if (old != before.end()) {
        ASSERT_NE(now, after.end()) << "the file is gone";
      }
      if (now == after.end()) continue;
      if (old != before.end() && old->second == now->second) continue;
      ++changedFiles;
      ++rewritten[name];
      ASSERT_EQ(LoadProblem(name, now->second), "") << "a torn or broken file was left";
    }
  }
  EXPECT_GT(killed, kRuns / 2) << "most runs must be killed midway, not finish";
  EXPECT_GT(rewritten["instr.dat"], 0) << "some runs must get as far as the settings";
  EXPECT_GT(rewritten["zarn.dat"], 0) << "some runs must get as far as the settings";
  EXPECT_GT(changedFiles, kRuns / 2) << "the kills must fall while files are being rewritten";

  // The next normal run reads or rewrites every kept file and leaves nothing behind.
  WriteScript("normal.script", NormalRunScript());
  const pid_t normal = Start("normal.script");
  ASSERT_GT(normal, 0);
  const int normalStatus = WaitFor(normal);
  EXPECT_TRUE(WIFEXITED(normalStatus) && WEXITSTATUS(normalStatus) == 0);
  EXPECT_EQ(Leftovers(), std::vector<std::string>{});
  for (const auto& [name, bytes] : KeptFiles()) EXPECT_EQ(LoadProblem(name, bytes), "") << name;
  std::cout << "crash safety: " << killed << " of " << kRuns
            << " runs killed, the last kill window " << runMicroseconds / 1000 << " ms, "
            << changedFiles << " files found rewritten, " << leftoversSeen
            << " kills left a temporary file;";
  for (const auto& [name, count] : rewritten) std::cout << " " << name << " " << count;
  std::cout << "\n";
}

}  // namespace
}  // namespace twofold::testing
