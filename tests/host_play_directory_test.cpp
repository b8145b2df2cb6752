/*
 * Checks which shipped files are to be copied into the play directory, given the files shipped and
 * those already kept there. ShippedFilesToCopy is tried with literal file sets, while the last
 * test reads the launcher script as text and compares the names it spares with kPlayersOwnFiles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "host/policy/play_directory.h"
#include "tests/support/file_bytes.h"

namespace twofold::testing {
namespace {

TEST(PlayDirectoryTest, AFirstStartGetsEveryShippedFile) {
  const FileSet shipped = {{"card.s16", "picture"}, {"readme.cnv", "help"}, {"zarn.dat", "first"}};
  EXPECT_EQ(ShippedFilesToCopy(shipped, {}),
            (std::vector<std::string>{"card.s16", "readme.cnv", "zarn.dat"}));
}

TEST(PlayDirectoryTest, ThePlayersOwnFilesAreNeverOverwrittenAndTheRestIsBroughtUpToDate) {
  struct Case {
    std::string name;
    std::string keptBytes;  // empty: not kept
    bool copied;
  };
  const Case cases[] = {
      {"zarn.dat", "player's settings", false},
      {"instr.dat", "\"(OFF)\"\r\n", false},
      {"savegame.dat", "a game", false},
      {"strtgame.dat", "a deal", false},
      {"zarn.dat", "", true},
      {"savegame.dat", "", true},
      {"card.s16", "an old picture", true},
      {"card.s16", "new", false},
      {"readme.cnv", "an old help text", true},
      {"readme.cnv", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " kept as \"" + c.keptBytes + "\"");
    const FileSet shipped = {{c.name, "new"}};
    FileSet kept;
    if (!c.keptBytes.empty()) kept[c.name] = c.keptBytes;
    // One file is shipped per case, so the list holds one name or none: card.s16 kept as "an old
    // picture" differs from "new" and gives 1, zarn.dat kept with other bytes gives 0.
    EXPECT_EQ(ShippedFilesToCopy(shipped, kept).size(), c.copied ? 1u : 0u);
  }
}

// The launcher lays out the play directory before the game starts; the web host does it
// with ShippedFilesToCopy. Both must spare the same files.
TEST(PlayDirectoryTest, TheLauncherSparesTheSamePlayersOwnFiles) {
  std::istringstream script(
      ReadFileBytes(std::filesystem::path(TWOFOLD_SOURCE_DIR) / "scripts" / "twofold-launch"));
  std::string line;
  // Stops after the case line itself, so the next getline reads its first pattern line. At the
  // script's end that getline fails and the assertion reports it.
  while (std::getline(script, line) &&
         line.find("case \"$(basename \"$shipped\")\" in") == std::string::npos) {
  }
  ASSERT_TRUE(std::getline(script, line)) << "no case of the shipped file's name in the launcher";
  std::set<std::string> launcher;
  // The names stand before the first ')' and are parted by '|'; the spaces around them are
  // removed.
  std::istringstream names(line.substr(0, line.find(')')));
  for (std::string name; std::getline(names, name, '|');) {
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    launcher.insert(name);
  }
  const std::set<std::string> policy(kPlayersOwnFiles.begin(), kPlayersOwnFiles.end());
  EXPECT_EQ(launcher, policy);
}

}  // namespace
}  // namespace twofold::testing
