// twofold-solve --watch: the winning line played in the game's own window, by the game
// that stands beside the solver (`twofold --watch`), which plays it in a play directory
// of its own; the player's files are never touched.
#pragma once

#include <optional>
#include <string>

namespace twofold::solve {

struct LineToWatch {
  std::string script;  // the replay script of the line
  std::string start;   // HH:MM:SS.hh the game starts at, for a named deal; else empty
  // The game file the line continues, as it was read for the solve (a game that runs
  // may have saved another turn since); else none.
  std::optional<std::string> savedGame;
};

// The game's exit status, or kStatusBadInput with a line on standard error when it
// could not be started.
int WatchLine(const LineToWatch& line);

}  // namespace twofold::solve
