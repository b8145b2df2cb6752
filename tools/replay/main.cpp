// twofold-replay [--start HH:MM:SS.hh] [--keyboard] [--shot-end FILE.png]
//                [--text-end FILE.txt] SCRIPT
//
// Runs the whole program on the headless host in the current directory, driven by the
// script, and exits with the program's status; 0 when the script ran out first; 2 for a
// bad command line, an unreadable or malformed script, a game already running in the
// directory, or a click that never came.
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/program.h"
#include "host/files/play_directory_lock.h"
#include "host/headless/headless_host.h"
#include "host/process/standard_streams.h"
#include "screen/page_rgb.h"
#include "tools/png/png_file.h"
#include "tools/replay/replay_script.h"
#include "tools/replay/script_driver.h"
#include "tools/replay/script_file.h"
#include "tools/replay/terminal_text.h"

namespace twofold {
namespace {

constexpr int kUsageStatus = 2;
constexpr std::string_view kUsage =
    "usage: twofold-replay [--start HH:MM:SS.hh] [--keyboard] [--shot-end FILE.png] "
    "[--text-end FILE.txt] SCRIPT";
constexpr std::string_view kHelp =
    "Usage: twofold-replay [--start HH:MM:SS.hh] [--keyboard] [--shot-end FILE.png]\n"
    "                      [--text-end FILE.txt] SCRIPT\n"
    "Plays the whole game of Twofold without a window, on a clock of its own, driven by\n"
    "SCRIPT, in the current directory, whose game files it reads and writes.\n"
    "\n"
    "  --start HH:MM:SS.hh  the time of day the clock starts at (12:00:00.00): another\n"
    "                       time, another shuffled deal\n"
    "  --keyboard           keyboard play: the arrow keys move the pointer between the\n"
    "                       places the game can be clicked, Enter or Space click there\n"
    "  --shot-end FILE.png  the last screen as a picture, however the script ends\n"
    "  --text-end FILE.txt  the last screen's text, 30 lines of 80 characters\n"
    "  --help               show this help and exit\n"
    "  --version            show the version and exit\n"
    "\n"
    "SCRIPT holds one command a line, '#' starting a comment: move X Y, down B, up B\n"
    "(B is left, right or middle), click X Y, key K (up, down, left and right\n"
    "among them), wait S, idle, shot F.png, text F.txt.\n"
    "The exit status is the game's own, 0 when the script ran out first, and 2 when the\n"
    "script cannot be followed. More in the manual page, twofold-replay(1).\n";

enum class Action : uint8_t { Replay, ShowHelp, ShowVersion };

struct Arguments {
  Action action = Action::Replay;
  int64_t startMicroseconds = kNoonMicroseconds;
  bool keyboardPlay = false;
  ScriptEnd end;
  std::string scriptPath;
};

class ProgramSnapshots final : public ReplaySnapshots {
 public:
  // The program is built after the host that the snapshots' driver feeds.
  explicit ProgramSnapshots(const std::unique_ptr<Program>& program) : program_(program) {}

  bool WriteShot(const std::string& path) override {
    RgbImage image;
    image.width = kPageWidth;
    image.height = kPageHeight;
    image.rgb = PageToRgb(program_->machine.page(), program_->machine.dac());
    return WritePng(path, image);
  }

  bool WriteText(const std::string& path) override {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << program_->machine.TextGridSnapshot();
    file.close();
    return static_cast<bool>(file);
  }

 private:
  const std::unique_ptr<Program>& program_;
};

// Every line shows the script's text and the paths given only as printable text.
int Fail(std::string_view message) {
  std::cerr << "twofold-replay: " << ShownSafely(message) << '\n';
  return kUsageStatus;
}

// Returns false (after a line on standard error) for a command line it cannot use.
bool ParseArguments(int argc, char** argv, Arguments& arguments) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--help" || word == "--version") {
      arguments.action = word == "--help" ? Action::ShowHelp : Action::ShowVersion;
      return true;
    }
    const bool takesValue = word == "--start" || word == "--shot-end" || word == "--text-end";
    if (takesValue) {
      if (i + 1 >= argc) return Fail(std::string(word) + " needs a value"), false;
      const std::string value = argv[++i];
      if (word == "--start") {
        const auto start = ParseTimeOfDay(value);
        if (!start) return Fail("--start takes HH:MM:SS.hh, not " + value), false;
        arguments.startMicroseconds = *start;
      } else if (word == "--shot-end") {
        arguments.end.shotPath = value;
      } else {
        arguments.end.textPath = value;
      }
    } else if (word == "--keyboard") {
      arguments.keyboardPlay = true;
    } else if (word.starts_with("-")) {
      return Fail("unknown option " + std::string(word) + "; " + std::string(kUsage)), false;
    } else if (!arguments.scriptPath.empty()) {
      return Fail(kUsage), false;
    } else {
      arguments.scriptPath = std::string(word);
    }
  }
  if (arguments.scriptPath.empty()) return Fail(kUsage), false;
  return true;
}

int Replay(int argc, char** argv) {
  Arguments arguments;
  if (!ParseArguments(argc, argv, arguments)) return kUsageStatus;
  if (arguments.action == Action::ShowHelp) {
    std::cout << kHelp;
    return 0;
  }
  if (arguments.action == Action::ShowVersion) {
    std::cout << "twofold-replay " << TWOFOLD_VERSION << "\n";
    return 0;
  }

  const ScriptFile script = ReadScriptFile(arguments.scriptPath);
  if (!script.problem.empty()) return Fail(script.problem);
  auto parsed = ParseScript(script.text);
  if (const auto* error = std::get_if<ScriptError>(&parsed)) {
    return Fail(arguments.scriptPath + ":" + std::to_string(error->lineNumber) + ": " +
                error->message);
  }

  // A replay writes the game's files where it runs: one game at a time there, as for the
  // window.
  PlayDirectoryLock lock = PlayDirectoryLock::Take();
  if (const std::optional<std::string> problem = lock.Problem()) return Fail(*problem);

  // The program holds the page and the font: far too large for the stack.
  std::unique_ptr<Program> program;
  ProgramSnapshots snapshots(program);
  ScriptDriver driver(std::get<std::vector<ScriptCommand>>(std::move(parsed)), arguments.end,
                      snapshots);
  driver.SetKeyboardPlay(arguments.keyboardPlay);
  HeadlessHost host(driver, arguments.startMicroseconds, std::move(lock));
  program = std::make_unique<Program>(host);
  program->machine.SetKeyboardPlay(arguments.keyboardPlay);
  const int status = RunProgram(*program);

  if (!driver.error().empty()) return Fail(arguments.scriptPath + ": " + driver.error());
  if (driver.quitSent()) return 0;
  // The program ended by itself: keep its last picture for whoever asked for it.
  if (!arguments.end.shotPath.empty() && !snapshots.WriteShot(arguments.end.shotPath)) {
    return Fail("cannot write " + arguments.end.shotPath);
  }
  if (!arguments.end.textPath.empty() && !snapshots.WriteText(arguments.end.textPath)) {
    return Fail("cannot write " + arguments.end.textPath);
  }
  return status;
}

}  // namespace
}  // namespace twofold

int main(int argc, char** argv) {
  twofold::OpenClosedStandardStreams();
  return twofold::Replay(argc, argv);
}
