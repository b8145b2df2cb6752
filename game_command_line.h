// The desktop game's command line: what to do (play, show the record, help or the
// version) and the window's choices it makes for this run.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host/policy/window_options.h"

namespace twofold {

enum class GameCommand : uint8_t { Play, ShowStats, ShowHelp, ShowVersion, BadUsage };

struct GameCommandLine {
  GameCommand command = GameCommand::Play;
  WindowChoices choices;
  std::string problem;  // for BadUsage
};

// The game's arguments after the program's name: --capture, --integer-scale,
// --keyboard, --no-stats, --stats, --help, --version.
GameCommandLine ParseGameCommandLine(std::span<const std::string_view> arguments);

}  // namespace twofold
