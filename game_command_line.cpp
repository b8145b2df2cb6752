/*
 * Walks the arguments once from left to right and gathers them into one result. Help, version and
 * the first word it does not know end the walk at once, while the window options only set a choice
 * and let it go on. Whether the watch options fit with the rest is judged after the walk, so their
 * order does not matter.
 */
#include "game_command_line.h"

#include <utility>

namespace twofold {

namespace {

GameCommandLine Bad(std::string problem) {
  GameCommandLine line;
  line.command = GameCommand::BadUsage;
  line.problem = std::move(problem);
  return line;
}

// The watch's options, each with its value.
std::string* WatchOption(std::string_view option, WatchWords& watch) {
  if (option == "--watch") return &watch.script;
  if (option == "--start") return &watch.start;
  if (option == "--saved-game") return &watch.savedGame;
  return nullptr;
}

}  // namespace

GameCommandLine ParseGameCommandLine(std::span<const std::string_view> arguments) {
  GameCommandLine line;
  bool watchOptions = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // The next argument is taken as the value unseen, even one with a dash: "--watch --stats"
    // makes the script "--stats" and shows no record.
    if (std::string* value = WatchOption(argument, line.watch)) {
      if (i + 1 >= arguments.size()) return Bad(std::string(argument) + " needs a value");
      *value = std::string(arguments[++i]);
      watchOptions = true;
      continue;
    }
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
  // "--start 10:00:00.00" alone leaves the script empty and is refused here; with "--watch a.txt"
  // on either side of it, the command becomes Watch.
  if (watchOptions && line.command == GameCommand::Play) {
    if (line.watch.script.empty()) return Bad("--start and --saved-game go with --watch SCRIPT");
    line.command = GameCommand::Watch;
  } else if (watchOptions) {
    // Only ShowStats can get here, as help, version and bad usage have returned from the loop.
    return Bad("--watch does not go with --stats");
  }
  return line;
}

}  // namespace twofold
