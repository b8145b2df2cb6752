// The game as a player gets it: installed into a prefix and started as `twofold` from
// any directory, it keeps its files in the player's play directory, copies what is
// missing there, never overwrites the player's settings or saved games, and brings
// the shipped pictures and help text up to date.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/e2e/e2e_support.h"
#include "tests/e2e/window_test.h"

namespace twofold::testing {
namespace {

namespace fs = std::filesystem;

class InstallTest : public BothPointersTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    LaunchOptions install;
    install.argv = {"cmake", "--install", TWOFOLD_BINARY_DIR, "--prefix", prefix()};
    const CommandResult installed = RunCommand(install, 120);
    ASSERT_TRUE(installed.Succeeded()) << installed.output;
    fs::create_directories(scratch_ / "home");
    fs::create_directories(scratch_ / "elsewhere");
  }

  std::string prefix() const { return scratch_ / "prefix"; }

  // The installed game started by its name on the PATH, in a directory of no account.
  GameLaunch InstalledLaunch(bool withDataHome) const {
    GameLaunch launch;
    launch.command = {"twofold"};
    launch.pointer = pointerMode_;
    launch.workingDirectory = scratch_ / "elsewhere";
    launch.environment = {{"PATH", prefix() + "/bin:/usr/bin:/bin"}, {"HOME", scratch_ / "home"}};
    if (withDataHome) {
      launch.environment.emplace_back("XDG_DATA_HOME", scratch_ / "data-home");
    } else {
      launch.unsetEnvironment.push_back("XDG_DATA_HOME");
    }
    return launch;
  }

  // The installed game's `twofold --stats`, with the data home of InstalledLaunch(true)
  // and no display.
  CommandResult InstalledSummary() const {
    LaunchOptions stats;
    stats.argv = {"twofold", "--stats"};
    const GameLaunch launch = InstalledLaunch(true);
    stats.workingDirectory = launch.workingDirectory;
    stats.environment = launch.environment;
    stats.unsetEnvironment = {"DISPLAY", "WAYLAND_DISPLAY"};
    stats.outputPath = scratch_ / "stats.txt";
    return RunCommand(stats, 60);
  }
};

TEST_P(InstallTest, TheInstallPutsEachPartInItsUsualPlace) {
  for (const char* part :
       {"bin/twofold", "bin/twofold-replay", "bin/twofold-solve", "libexec/twofold/twofold",
        "share/twofold/data/zarn.dat", "share/twofold/data/card.s16",
        "share/applications/twofold.desktop", "share/icons/hicolor/32x32/apps/twofold.png",
        "share/icons/hicolor/256x256/apps/twofold.png", "share/man/man6/twofold.6.gz",
        "share/man/man1/twofold-replay.1.gz", "share/man/man1/twofold-solve.1.gz",
        "share/doc/twofold/copyright", "share/twofold/first_deals.txt"}) {
    EXPECT_TRUE(fs::is_regular_file(fs::path(prefix()) / part)) << part;
  }
  const std::string entry =
      ReadFileBytes(fs::path(prefix()) / "share/applications/twofold.desktop");
  // The launcher by its absolute path: a menu's PATH need not hold the prefix's bin/.
  EXPECT_NE(entry.find("\nExec=" + prefix() + "/bin/twofold\n"), std::string::npos) << entry;
  EXPECT_NE(entry.find("\nIcon=twofold\n"), std::string::npos) << entry;
  const auto icon = ReadPng(prefix() + "/share/icons/hicolor/64x64/apps/twofold.png");
  ASSERT_TRUE(icon.has_value());
  EXPECT_EQ(icon->width, 64);
}

// The command of a desktop entry's Exec line, as a desktop runs it: the value's own
// escapes undone (a doubled backslash is one), then a word in double quotes has its
// backslash escapes undone.
std::vector<std::string> ExecCommand(const std::string& entry) {
  const size_t start = entry.find("\nExec=") + 6;
  const std::string raw = entry.substr(start, entry.find('\n', start) - start);
  std::string line;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == '\\') ++i;
    line += raw[i];
  }
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (quoted && c == '\\' && i + 1 < line.size()) {
      word += line[++i];
    } else if (!quoted && c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

TEST_P(InstallTest, ThePackagesTreeStartsFromItsMenuEntryAndKeepsItsFilesInThePlayDirectory) {
  // The tree the Debian package holds (cpack installs under /usr into a directory of
  // its own, as here): its entry's Exec names /usr/games/twofold, found under the root.
  LaunchOptions install;
  install.argv = {"cmake", "--install", TWOFOLD_BINARY_DIR, "--prefix", "/usr"};
  install.environment = {{"DESTDIR", (scratch_.path() / "root").string()}};
  const CommandResult installed = RunCommand(install, 120);
  ASSERT_TRUE(installed.Succeeded()) << installed.output;
  const std::string entry =
      ReadFileBytes(scratch_.path() / "root/usr/share/applications/twofold.desktop");
  std::vector<std::string> command = ExecCommand(entry);
  ASSERT_EQ(command, std::vector<std::string>{"/usr/games/twofold"}) << entry;
  GameLaunch launch = InstalledLaunch(true);
  launch.command = {(scratch_.path() / "root").string() + command[0]};
  const WindowRun run = PlayInWindow("middle_button.script", launch);
  ASSERT_TRUE(run.status.has_value()) << run.report;
  EXPECT_EQ(Describe(*run.status), "exit status 0") << run.report;
  EXPECT_EQ(CompareFiles(FilesIn(scratch_.path() / "data-home/twofold"), FilesIn(TWOFOLD_DATA_DIR)),
            "");
}

TEST_P(InstallTest, TheMenuEntryStartsTheInstalledGameFromAPrefixOfAnyName) {
  // A prefix whose name the entry has to quote.
  const fs::path odd = scratch_.path() / "my \"games\" $HOME";
  LaunchOptions install;
  install.argv = {"cmake", "--install", TWOFOLD_BINARY_DIR, "--prefix", odd.string()};
  ASSERT_TRUE(RunCommand(install, 120).Succeeded());
  const std::vector<std::string> command =
      ExecCommand(ReadFileBytes(odd / "share/applications/twofold.desktop"));
  ASSERT_EQ(command, std::vector<std::string>{(odd / "bin/twofold").string()});
  LaunchOptions validate;
  validate.argv = {"desktop-file-validate", (odd / "share/applications/twofold.desktop").string()};
  const CommandResult validated = RunCommand(validate, 30);
  EXPECT_TRUE(validated.Succeeded()) << validated.output;
  GameLaunch launch = InstalledLaunch(true);
  launch.command = command;
  const WindowRun run = PlayInWindow("middle_button.script", launch);
  ASSERT_TRUE(run.status.has_value()) << run.report;
  EXPECT_EQ(Describe(*run.status), "exit status 0") << run.report;
}

TEST_P(InstallTest, TheInstalledGameKeepsItsFilesInThePlayDirectory) {
  struct Case {
    bool withDataHome;
    const char* playDirectory;
  };
  for (const Case& c :
       {Case{true, "data-home/twofold"}, Case{false, "home/.local/share/twofold"}}) {
    SCOPED_TRACE(c.playDirectory);
    const WindowRun run = PlayInWindow("middle_button.script", InstalledLaunch(c.withDataHome));
    ASSERT_TRUE(run.status.has_value()) << run.report;
    EXPECT_EQ(Describe(*run.status), "exit status 0") << run.report;
    // Every shipped file was copied there, and nothing else was written anywhere.
    const fs::path play = scratch_.path() / c.playDirectory;
    ASSERT_TRUE(fs::is_directory(play));
    EXPECT_EQ(CompareFiles(FilesIn(play), FilesIn(TWOFOLD_DATA_DIR)), "");
    EXPECT_TRUE(fs::is_empty(scratch_.path() / "elsewhere"));
  }
}

TEST_P(InstallTest, ThePlayersOwnFilesAreNeverOverwrittenAndPicturesAreUpdated) {
  const fs::path play = scratch_.path() / "data-home" / "twofold";
  fs::create_directories(play);
  // Settings of the player's own (sound off, helps off) and a game in progress.
  const std::string settings = "0,28,12\r\n0,0,40\r\n63,0,63\r\n63,60,30\r\n20\r\n0\r\n0\r\n";
  const std::string instructions = "\"(OFF)\"\r\n";
  WriteFileBytes(play / "zarn.dat", settings);
  WriteFileBytes(play / "instr.dat", instructions);
  PutStartGameFile(scratch_);
  const std::string deal = ReadFileBytes(scratch_.path() / "deal" / "strtgame.dat");
  WriteFileBytes(play / "savegame.dat", deal);
  WriteFileBytes(play / "strtgame.dat", deal);
  // A picture from an older version: shipped files that are not the player's are
  // brought up to date (this one would not even load).
  WriteFileBytes(play / "heart.s16", "old");

  // With the instructions off the game menu comes straight after the title.
  const WindowRun run = PlayInWindow("middle_button_no_help.script", InstalledLaunch(true));
  ASSERT_TRUE(run.status.has_value()) << run.report;
  EXPECT_EQ(Describe(*run.status), "exit status 0") << run.report;
  EXPECT_EQ(ReadFileBytes(play / "zarn.dat"), settings);
  EXPECT_EQ(ReadFileBytes(play / "instr.dat"), instructions);
  EXPECT_EQ(ReadFileBytes(play / "savegame.dat"), deal);
  EXPECT_EQ(ReadFileBytes(play / "strtgame.dat"), deal);
  EXPECT_EQ(ReadFileBytes(play / "card.s16"),
            ReadFileBytes(fs::path(TWOFOLD_DATA_DIR) / "card.s16"));
  EXPECT_EQ(ReadFileBytes(play / "heart.s16"),
            ReadFileBytes(fs::path(TWOFOLD_DATA_DIR) / "heart.s16"));
}

TEST_P(InstallTest, TheInstalledGamesSummaryAsksASolverInstalledAmongThePrograms) {
  // The install puts the solver among the programs; the game finds it there.
  ASSERT_TRUE(fs::is_regular_file(fs::path(prefix()) / "bin" / "twofold-solve"));
  // The unshuffled deck left at the table is a game left open in the record.
  const WindowRun run = PlayInWindow("unshuffled_table.script", InstalledLaunch(true));
  ASSERT_TRUE(run.status.has_value()) << run.report;
  const fs::path record = scratch_.path() / "data-home" / "twofold" / "stats.csv";
  const std::string left = ReadFileBytes(record);
  EXPECT_NE(left.find(",unshuffled,unshuffled,"), std::string::npos) << left;
  EXPECT_NE(left.find(",open,"), std::string::npos) << left;
  EXPECT_TRUE(left.ends_with(",\n")) << left;  // no verdict yet

  const CommandResult shown = InstalledSummary();
  EXPECT_TRUE(shown.Succeeded()) << shown.output;
  EXPECT_NE(shown.output.find("left open:              1 (to be continued)\n"
                              "deals played:           1\n"
                              "  could be won:         1 (of 1 the solver settled)\n"
                              "  of those, won:        0\n"),
            std::string::npos)
      << shown.output;
  EXPECT_EQ(ReadFileBytes(record), left.substr(0, left.size() - 1) + "yes\n");
}

// The installed game answers a first deal from the installed table of first deals, with
// no solver to ask: here the table says every first deal is winnable.
TEST_P(InstallTest, TheInstalledGamesSummaryAnswersAFirstDealFromTheInstalledTable) {
  const fs::path table = fs::path(prefix()) / "share" / "twofold" / "first_deals.txt";
  ASSERT_TRUE(fs::is_regular_file(table));
  const std::string letters(65536, 'W');
  // The same three lines with every letter W and its hash (FNV-1a of 65,536 W).
  uint32_t hash = 2166136261u;
  for (const char letter : letters) hash = (hash ^ static_cast<uint8_t>(letter)) * 16777619u;
  char hex[9] = {};
  std::snprintf(hex, sizeof hex, "%08x", hash);
  std::ofstream(table, std::ios::binary | std::ios::trunc)
      << "twofold first deals 1\n"
      << letters << "\nfnv1a32 " << hex << "\n";
  for (const char* solver : {"bin/twofold-solve", "libexec/twofold/twofold-solve"}) {
    fs::remove(fs::path(prefix()) / solver);
  }
  const WindowRun run = PlayInWindow("shuffled_deal.script", InstalledLaunch(true));
  ASSERT_TRUE(run.status.has_value()) << run.report;
  const CommandResult shown = InstalledSummary();
  EXPECT_TRUE(shown.Succeeded()) << shown.output;
  EXPECT_NE(shown.output.find("  could be won:         1 (of 1 the solver settled)\n"),
            std::string::npos)
      << shown.output;
  EXPECT_EQ(shown.output.find("asking twofold-solve"), std::string::npos) << shown.output;
  EXPECT_EQ(shown.output.find("not judged"), std::string::npos) << shown.output;
}

// The installed solver's script names the installed data and replay tool it used.
TEST_P(InstallTest, TheInstalledSolversScriptNamesTheInstalledDataAndReplayTool) {
  LaunchOptions solve;
  const fs::path script = scratch_ / "won.script";
  solve.argv = {fs::path(prefix()) / "bin" / "twofold-solve", "--deal", "09:56:21.39", "--script",
                script.string()};
  solve.outputPath = scratch_ / "solve.txt";
  const CommandResult solved = RunCommand(solve, 120);
  ASSERT_TRUE(solved.Succeeded()) << solved.output;
  const std::string text = ReadFileBytes(script);
  EXPECT_NE(text.find("laid out fresh from " + prefix() + "/share/twofold/data:\n"),
            std::string::npos)
      << text.substr(0, 400);
  EXPECT_NE(text.find("#   " + prefix() + "/bin/twofold-replay --start 09:56:21.39 "),
            std::string::npos)
      << text.substr(0, 400);
  EXPECT_NE(text.find("#   " + prefix() + "/bin/twofold --watch SCRIPT --start 09:56:21.39\n"),
            std::string::npos)
      << text.substr(0, 600);
}

TEST_P(InstallTest, TheInstalledGameWatchesAScriptWhereItIsStartedAndLaysOutNoPlayDirectory) {
  // The script named from where the player stands; the launcher hands the watch to the
  // game there instead of going to the play directory.
  fs::copy_file(E2eScriptPath("watch_two_deals.script"),
                scratch_.path() / "elsewhere" / "two.script");
  GameLaunch launch = InstalledLaunch(true);
  launch.command = {"twofold", "--watch", "two.script", "--start", "09:56:21.39"};
  GameWindow window(display_, launch, scratch_.path().string());
  std::string problem;
  ASSERT_TRUE(window.WaitForWindow(problem)) << problem;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (window.Output().find("The script is played") == std::string::npos &&
         window.process().Running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_NE(window.Output().find("2. deal (61 left)\nThe script is played"), std::string::npos)
      << window.Report();
  ASSERT_TRUE(window.Key(27));
  const auto ended = window.WaitForExit(30);
  ASSERT_TRUE(ended.has_value()) << window.Report();
  EXPECT_EQ(Describe(*ended), "exit status 0") << window.Report();
  EXPECT_FALSE(fs::exists(scratch_.path() / "data-home" / "twofold"));
  EXPECT_EQ(CompareFiles(FilesIn(scratch_.path() / "elsewhere"),
                         {{"two.script", ReadFileBytes(E2eScriptPath("watch_two_deals.script"))}}),
            "");
}

TWOFOLD_IN_BOTH_POINTER_MODES(InstallTest);

}  // namespace
}  // namespace twofold::testing
