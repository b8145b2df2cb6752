/*
 * Checks ShippedFilesToCopy, which compares a shipped FileSet with the kept one and returns the
 * names to copy.
 */
#include <gtest/gtest.h>

#include "host/policy/play_directory.h"

namespace twofold::testing {
namespace {

TEST(PlayDirectoryTest, AFirstStartGetsEveryShippedFile) {
  const FileSet shipped = {{"card.s16", "picture"}, {"readme.cnv", "help"}, {"zarn.dat", "first"}};
  // The vector is compared element by element, so the names must come back in this order.
  EXPECT_EQ(ShippedFilesToCopy(shipped, {}),
            (std::vector<std::string>{"card.s16", "readme.cnv", "zarn.dat"}));
}

TEST(PlayDirectoryTest, ThePlayersOwnFilesAreNeverOverwrittenAndTheRestIsBroughtUpToDate) {
  struct Case {
    std::string name;
    std::string keptBytes;  // empty: not kept
    bool copied;
  };
  // Four names count as the player's own and stay whatever their bytes; the others are copied when
  // their bytes differ from "new".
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
    // Leaving the name out makes the row test a missing file, not an empty one.
    if (!c.keptBytes.empty()) kept[c.name] = c.keptBytes;
    EXPECT_EQ(ShippedFilesToCopy(shipped, kept).size(), c.copied ? 1u : 0u);
  }
}

}  // namespace
}  // namespace twofold::testing
