// Reads the window's options, builds the desktop host, runs the program, returns its
// exit status.
#include <iostream>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/program.h"
#include "host/policy/window_options.h"
#include "host/process/standard_streams.h"
#include "host/sdl/sdl_host.h"

namespace {

constexpr std::string_view kHelp =
    "Usage: twofold [--capture] [--integer-scale]\n"
    "Twofold, a two-deck patience played with the mouse, in a window of its own.\n"
    "\n"
    "  --capture        a click in the window takes the mouse, whose own motion then\n"
    "                   moves the game's pointer (Ctrl+F10 lets it go); without it the\n"
    "                   desktop's pointer is the game's, and only fullscreen takes it\n"
    "  --integer-scale  show the page at whole scales only, on wider black bars\n"
    "  --help           show this help and exit\n"
    "  --version        show the version and exit\n"
    "\n"
    "The two choices can also be kept in $XDG_CONFIG_HOME/twofold/window.conf\n"
    "(by default ~/.config/twofold/window.conf), one a line:\n"
    "  pointer = capture\n"
    "  scale = integer\n"
    "\n"
    "F11 or Alt+Enter switches fullscreen. The game keeps its files in the directory\n"
    "it is started in; the installed 'twofold' starts it in $XDG_DATA_HOME/twofold\n"
    "(by default ~/.local/share/twofold). More in the manual page, twofold(6).\n";

}  // namespace

int main(int argc, char** argv) {
  twofold::OpenClosedStandardStreams();
  const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const twofold::GameCommandLine line = twofold::ParseGameCommandLine(arguments);
  switch (line.command) {
    case twofold::GameCommand::ShowHelp:
      std::cout << kHelp;
      return 0;
    case twofold::GameCommand::ShowVersion:
      std::cout << "twofold " << TWOFOLD_VERSION << "\n";
      return 0;
    case twofold::GameCommand::BadUsage:
      std::cerr << "twofold: " << line.problem << "\nTry 'twofold --help' for more.\n";
      return 2;
    case twofold::GameCommand::Play:
      break;
  }
  std::unique_ptr<twofold::Host> host = twofold::MakeSdlHost(line.choices);
  if (!host) return 1;
  auto program = std::make_unique<twofold::Program>(*host);
  return twofold::RunProgram(*program);
}
