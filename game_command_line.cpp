#include "game_command_line.h"

namespace twofold {

GameCommandLine ParseGameCommandLine(std::span<const std::string_view> arguments) {
  GameCommandLine line;
  for (const std::string_view argument : arguments) {
    if (argument == "--help" || argument == "-h") {
      line.command = GameCommand::ShowHelp;
      return line;
    }
    if (argument == "--version") {
      line.command = GameCommand::ShowVersion;
      return line;
    }
    if (argument == "--stats") {
      line.command = GameCommand::ShowStats;
    } else if (argument == "--capture") {
      line.choices.pointer = PointerMode::CaptureOnClick;
    } else if (argument == "--integer-scale") {
      line.choices.scale = ScaleMode::Integer;
    } else if (argument == "--keyboard") {
      line.choices.keyboardPlay = true;
    } else if (argument == "--no-stats") {
      line.choices.keepRecord = false;
    } else {
      line.command = GameCommand::BadUsage;
      line.problem = argument.starts_with("-") ? "unknown option '" + std::string(argument) + "'"
                                               : "the game takes no file or word, only options: '" +
                                                     std::string(argument) + "'";
      return line;
    }
  }
  return line;
}

}  // namespace twofold
