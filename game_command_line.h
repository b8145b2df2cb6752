// The desktop game's command line: what to do (play, show the record, help or the
// version) and the window's choices it makes for this run.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host/policy/window_options.h"

namespace twofold {

enum class GameCommand : uint8_t { Play, Watch, ShowStats, ShowHelp, ShowVersion, BadUsage };

// A script to watch in the game's window, as given.
struct WatchWords {
  std::string script;
  std::string start;      // HH:MM:SS.hh; empty for noon
  std::string savedGame;  // a game file the script continues; empty for none
};

struct GameCommandLine {
  GameCommand command = GameCommand::Play;
  WindowChoices choices;
  WatchWords watch;     // for Watch
  std::string problem;  // for BadUsage
};

// The game's arguments after the program's name: --capture, --integer-scale,
// --keyboard, --no-stats, --stats, --watch SCRIPT (with --start HH:MM:SS.hh and
// --saved-game FILE), --help, --version.
GameCommandLine ParseGameCommandLine(std::span<const std::string_view> arguments);

}  // namespace twofold
