// Reads the desktop game's options, builds the desktop host, runs the program with the
// record of games listening, returns its exit status; or shows the record's summary.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/program.h"
#include "game_command_line.h"
#include "host/policy/window_options.h"
#include "host/process/standard_streams.h"
#include "host/sdl/sdl_host.h"
#include "host/sdl/window_settings_file.h"
#include "stats/desktop_record.h"
#include "stats/first_deal_table.h"
#include "stats/solver_judge.h"
#include "tools/watch/watch_directory.h"
#include "tools/watch/watch_main.h"

namespace {

// The literals join into one string at compile time, so a line of the help breaks only where its
// literal ends in a newline. Nothing ties this text to ParseGameCommandLine: an option changed
// there has to be changed here by hand.
constexpr std::string_view kHelp =
    "Usage: twofold [--capture] [--integer-scale] [--keyboard] [--no-stats]\n"
    "       twofold --stats\n"
    "       twofold --watch SCRIPT [--start HH:MM:SS.hh] [--saved-game FILE]\n"
    "Twofold, a two-deck patience played with the mouse, in a window of its own.\n"
    "\n"
    "  --capture        a click in the window takes the mouse, whose own motion then\n"
    "                   moves the game's pointer (Ctrl+F10 lets it go); without it the\n"
    "                   desktop's pointer is the game's, and only fullscreen takes it\n"
    "  --integer-scale  show the page at whole scales only, on wider black bars\n"
    "  --keyboard       play from the keyboard too: the arrow keys move the pointer to\n"
    "                   the next place the game can be clicked, Enter or Space click\n"
    "  --no-stats       keep no record of the games played this time\n"
    "  --stats          show the record of games played (wins, streaks, the fastest\n"
    "                   win, the deals that could be won) and exit\n"
    "  --watch SCRIPT   play a replay script (such as twofold-solve --script writes)\n"
    "                   in the game's window, a move every half second: Space pauses,\n"
    "                   an arrow key steps, Esc ends; in a play directory of its own,\n"
    "                   never the player's\n"
    "  --start HH:MM:SS.hh  with --watch: the time of day the clock starts at (noon)\n"
    "  --saved-game FILE    with --watch: the game file the script continues\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "The choices can also be kept in $XDG_CONFIG_HOME/twofold/window.conf\n"
    "(by default ~/.config/twofold/window.conf), one a line:\n"
    "  pointer = capture\n"
    "  scale = integer\n"
    "  keyboard = on\n"
    "  stats = off\n"
    "\n"
    "F11 or Alt+Enter switches fullscreen. The game keeps its files in the directory\n"
    "it is started in; the installed 'twofold' starts it in $XDG_DATA_HOME/twofold\n"
    "(by default ~/.local/share/twofold). The record of games is stats.csv in\n"
    "$XDG_DATA_HOME/twofold. More in the manual page, twofold(6).\n";

// Builds the host, then the program on it, then the record. Locals are destroyed in reverse order,
// so the host outlives the program that was given a reference to it.
int Play(const twofold::WindowOptions& options) {
  std::unique_ptr<twofold::Host> host = twofold::MakeSdlHost(options);
  // Without a host there is nothing to play on: the status is 1, and neither a program nor a
  // record has been made.
  if (!host) return 1;
  auto program = std::make_unique<twofold::Program>(*host);
  program->machine.SetKeyboardPlay(options.keyboardPlay);
  // Made once the host holds the play directory, so that a game that cannot start
  // records nothing.
  std::optional<twofold::DesktopRecord> record;
  // When no record is kept the optional stays empty, program->observer is left as the program was
  // built, and the call after the run is skipped.
  if (options.keepRecord) {
    record.emplace(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), std::cerr);
    // The observer is obtained from the record, which is therefore declared outside this block so
    // that it lasts through RunProgram.
    program->observer = record->observer();
  }
  const int status = twofold::RunProgram(*program);
  // Needs the program still alive, as it is handed the table as the run left it. The status is
  // taken first, so the exit status stays that of the run.
  if (record) record->ProgramEnded(program->table);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  twofold::OpenClosedStandardStreams();
  // Skips the program name. With argc 0 the start must not move past the end, so the range is then
  // empty; with argc 3 it holds two arguments. The views point into argv, which lasts as long as
  // main.
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const twofold::GameCommandLine line = twofold::ParseGameCommandLine(arguments);
  // Each case returns its own exit status except Play, which breaks out to the call at the end.
  switch (line.command) {
    case twofold::GameCommand::ShowHelp:
      std::cout << kHelp;
      return 0;
    case twofold::GameCommand::ShowVersion:
      std::cout << "twofold " << TWOFOLD_VERSION << "\n";
      return 0;
    // Status 2 tells a bad command line from the 1 that Play returns when it gets no host.
    case twofold::GameCommand::BadUsage:
      std::cerr << "twofold: " << line.problem << "\nTry 'twofold --help' for more.\n";
      return 2;
    // Takes the same two variables as the record made in Play; getenv gives null for one that is
    // not set. No window host is made in this branch.
    case twofold::GameCommand::ShowStats:
      return twofold::PrintStats(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                                 twofold::FindSolver(), std::cout, std::cerr,
                                 twofold::FindFirstDealTable(TWOFOLD_INSTALLED_FIRST_DEALS));
    case twofold::GameCommand::Watch:
      return twofold::watch::WatchMain(
          line.watch,
          twofold::ResolveWindowOptions(line.choices, twofold::ReadWindowSettingsFile()),
          twofold::watch::DataDirectoryBesideProgram(TWOFOLD_INSTALLED_DATA_DIR));
    case twofold::GameCommand::Play:
      break;
  }
  // The window settings file is read only here and for Watch, so help, version, statistics and
  // usage errors do not depend on it.
  return Play(twofold::ResolveWindowOptions(line.choices, twofold::ReadWindowSettingsFile()));
}
