/*
 * Prepares and runs one watch, from the command line's words to the exit status. Everything the
 * user supplied is read and checked before a directory or window is made, so a mistake there
 * leaves nothing behind. Then the steps, the driver, the pacing and the host are stacked on each
 * other by reference, and the program runs on top until it ends.
 */
#include "tools/watch/watch_main.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/program.h"
#include "host/sdl/sdl_host.h"
#include "tools/replay/replay_script.h"
#include "tools/replay/script_driver.h"
#include "tools/replay/script_file.h"
#include "tools/watch/paced_script.h"
#include "tools/watch/watch_directory.h"
#include "tools/watch/watch_host.h"

namespace twofold::watch {

namespace {

constexpr int kBadUsage = 2;
// Far more than the game file's 259 short lines ever take.
constexpr std::streamsize kLargestGameFileBytes = 64 * 1024;

std::optional<std::string> ReadGameFile(const std::string& path, std::string& problem) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    problem = "cannot read " + path;
    return std::nullopt;
  }
  // One byte more than the limit is asked for, which tells a full file from one too long: 65536
  // bytes are accepted, while 65537 are refused without reading the rest.
  std::string bytes(static_cast<size_t>(kLargestGameFileBytes) + 1, '\0');
  file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(file.gcount()));
  if (bytes.size() > static_cast<size_t>(kLargestGameFileBytes)) {
    problem = path + " is larger than a game file can be";
    return std::nullopt;
  }
  return bytes;
}

// A watch keeps no pictures: a script's shot and text commands are passed over.
class NoSnapshots final : public ReplaySnapshots {
 public:
  // Success is reported though nothing is written.
  bool WriteShot(const std::string&) override { return true; }
  bool WriteText(const std::string&) override { return true; }
};

int Fail(const std::string& line) {
  std::cerr << "twofold: " << line << "\nTry 'twofold --help' for more.\n";
  return kBadUsage;
}

}  // namespace

int WatchMain(const WatchWords& words, WindowOptions window, const std::filesystem::path& data) {
  int64_t startMicroseconds = kNoonMicroseconds;
  if (!words.start.empty()) {
    const std::optional<int64_t> start = ParseTimeOfDay(words.start);
    if (!start) return Fail("--start takes HH:MM:SS.hh, not " + words.start);
    startMicroseconds = *start;
  }
  const ScriptFile script = ReadScriptFile(words.script);
  if (!script.problem.empty()) return Fail(script.problem);
  auto commands = ParseScript(script.text);
  if (const auto* error = std::get_if<ScriptError>(&commands)) {
    return Fail(words.script + ": line " + std::to_string(error->lineNumber) + ": " +
                error->message);
  }
  std::optional<std::string> savedGame;
  // Without this option savedGame stays empty and no saved game is written; an empty file, by
  // contrast, still counts as one.
  if (!words.savedGame.empty()) {
    std::string problem;
    savedGame = ReadGameFile(words.savedGame, problem);
    if (!savedGame) return Fail(problem);
  }

  // Declared before the window and the program, so it is removed only after both are gone.
  const WatchDirectory directory(data, savedGame);
  if (!directory.problem().empty()) {
    std::cerr << "twofold: " << directory.problem() << '\n';
    return 1;
  }
  std::error_code failure;
  // The headless host works on the working directory, so this must come before the program starts.
  // It must also come after the script, the saved game and the data were read, as their paths may
  // be relative to the old one.
  std::filesystem::current_path(directory.path(), failure);
  if (failure) {
    std::cerr << "twofold: cannot play in " << directory.path().string() << ": "
              << failure.message() << '\n';
    return 1;
  }
  window.keyboardPlay = false;  // the arrows step the watch
  window.keepRecord = false;
  const std::unique_ptr<Host> host = MakeSdlHost(window);
  if (!host) return 1;

  std::vector<ScriptCommand> list = std::get<std::vector<ScriptCommand>>(std::move(commands));
  // The steps refer to commands by index, so they are taken from this very list before it is moved
  // into the driver.
  std::vector<WatchStep> steps = WatchSteps(script.text, list);
  NoSnapshots snapshots;
  ScriptDriver driver(std::move(list), ScriptEnd{}, snapshots);
  // Each line is flushed, so a move's words appear as it begins even when the output goes to a
  // pipe.
  PacedScript paced(
      driver, std::move(steps), [](const std::string& move) { std::cout << move << std::endl; },
      [] { std::cout << "The script is played; Esc or closing the window ends." << std::endl; });
  std::cout << "Watching " << words.script
            << ": a move every half second; Space pauses, an arrow key steps, Esc ends."
            << std::endl;
  int status = 0;
  {
    // The program is declared after the host it refers to and so is destroyed first.
    WatchHost watchHost(*host, paced, startMicroseconds);
    auto program = std::make_unique<Program>(watchHost);
    status = RunProgram(*program);
    // A script error replaces the game's own status, unless the player ended the watch; then it is
    // not reported.
    if (!driver.error().empty() && !watchHost.endedByPlayer()) {
      std::cerr << "twofold: " << words.script << ": " << driver.error() << '\n';
      return kBadUsage;
    }
    if (!paced.played()) std::cout << "Ended before the script's end." << std::endl;
  }
  return status;
}

}  // namespace twofold::watch
