/*
 * Finds the saved game of the player's play directory, trying xdgDataHome first and home second,
 * and answers with either its path or a sentence for the user.
 */
#include "tools/solve/current_game.h"

#include <system_error>

namespace twofold::solve {

namespace fs = std::filesystem;

std::variant<fs::path, std::string> CurrentGameFile(const char* xdgDataHome, const char* home) {
  // The rule of the game's launcher: a relative XDG_DATA_HOME is no setting at all.
  fs::path play;
  // An empty value fails this test too, as its first character is the terminator, so home is tried
  // next.
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') {
    play = fs::path(xdgDataHome) / "twofold";
  } else if (home != nullptr && home[0] == '/') {
    play = fs::path(home) / ".local" / "share" / "twofold";
  } else {
    return std::string(
        "no game in progress to solve: neither XDG_DATA_HOME nor HOME names an absolute "
        "directory (name a game file, --deal or --unshuffled)");
  }
  const fs::path saved = play / "savegame.dat";
  std::error_code failure;
  // With an error code passed in, a directory that cannot be searched reads as holding no file
  // instead of throwing.
  if (!fs::exists(saved, failure)) {
    return "no game in progress to solve: " + play.string() +
           " holds no savegame.dat (the game writes it at its first turn; or name a game "
           "file, --deal or --unshuffled)";
  }
  return saved;
}

}  // namespace twofold::solve
