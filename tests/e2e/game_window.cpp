/*
 * Starts the game on a virtual X display and drives it from outside, as a player at mouse and
 * keyboard would. Input, resizing, window properties and screenshots go through short-lived X
 * command-line tools run by RunTool, while frames, input waits and idleness come from a trace file
 * that is read afresh at each look. WaitForWindow has to succeed first, because it finds the
 * window id that the later tool calls are aimed at. To follow the effect of an input, take
 * InputWaits before sending it and hand that count to WaitForInputWait. The waits poll until a
 * deadline and report failure by their return value.
 */
#include "tests/e2e/game_window.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>
#include <variant>

#include "tests/e2e/window_page.h"
#include "tests/e2e/xwd_image.h"

namespace twofold::testing {

namespace {

using Clock = std::chrono::steady_clock;

// A file that does not exist yet reads as empty text, so the waits can poll the trace before the
// game has created it.
std::string ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void Pause(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// The cast is needed because a duration in fractional seconds does not convert implicitly to the
// clock's whole ticks.
Clock::time_point After(double seconds) {
  return Clock::now() +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// The launch sets or unsets the variable itself.
bool NamesVariable(const GameLaunch& launch, const std::string& name) {
  for (const auto& [set, value] : launch.environment) {
    if (set == name) return true;
  }
  // Unset names count too: ChildProcess unsets first and sets afterwards, so a default added for
  // such a name would bring the variable back.
  return std::find(launch.unsetEnvironment.begin(), launch.unsetEnvironment.end(), name) !=
         launch.unsetEnvironment.end();
}

}  // namespace

std::string XToolPath(const std::string& name) {
  return std::string(TWOFOLD_X_TOOLS_DIR) + "/" + name;
}

GameWindow::GameWindow(const VirtualDisplay& display, const GameLaunch& launch,
                       const std::string& scratch)
    : display_(display.name()),
      tracePath_(scratch + "/trace.txt"),
      logPath_(scratch + "/game.log"),
      pointer_(launch.pointer),
      scale_(launch.scale) {
  // A trace or a log of an earlier game in the same scratch directory is not this one's.
  std::remove(tracePath_.c_str());
  // ChildProcess opens its output for appending, so an old log would stay in front of the new
  // lines; an old trace would likewise add its frames and waits to Counts.
  std::remove(logPath_.c_str());
  LaunchOptions options;
  options.argv = launch.command;
  options.workingDirectory = launch.workingDirectory;
  options.outputPath = logPath_;
  options.closedFds = launch.closedFds;
  options.environment = {{"DISPLAY", display_},
                         {"SDL_VIDEODRIVER", "x11"},
                         {"SDL_AUDIODRIVER", launch.audioDriver},
                         {"TWOFOLD_TRACE_FILE", tracePath_}};
  // What the game keeps in the player's data home (its record of games) stays in the
  // test's scratch directory, unless the test says where it goes.
  if (!NamesVariable(launch, "XDG_DATA_HOME")) {
    options.environment.emplace_back("XDG_DATA_HOME", scratch + "/data-home");
  }
  options.unsetEnvironment = launch.unsetEnvironment;
  // Keeps the child from inheriting a Wayland session of the tester's desktop beside the X display
  // chosen above.
  options.unsetEnvironment.push_back("WAYLAND_DISPLAY");
  // The window's settings file of the test's own, never the tester's.
  options.environment.emplace_back("XDG_CONFIG_HOME", scratch + "/config");
  // The launch's own settings go last because ChildProcess applies the list in order and
  // overwrites: a DISPLAY or XDG_CONFIG_HOME given by the test replaces the one above.
  for (const auto& setting : launch.environment) options.environment.push_back(setting);
  if (launch.pointer == PointerMode::CaptureOnClick) options.argv.emplace_back("--capture");
  if (launch.scale == ScaleMode::Integer) options.argv.emplace_back("--integer-scale");
  // The process is forked inside this constructor, so the arguments and environment must be
  // complete by now.
  game_ = std::make_unique<ChildProcess>(options);
}

// Blocks until the tool ends or its time is up, in which case it is stopped and the result has no
// status, so Succeeded() is false. The fixed locale keeps the tools' output, which is parsed here,
// independent of the tester's language.
CommandResult GameWindow::RunTool(std::vector<std::string> argv, double timeoutSeconds) {
  LaunchOptions options;
  options.argv = std::move(argv);
  options.environment = {{"DISPLAY", display_}, {"LC_ALL", "C.UTF-8"}};
  return RunCommand(options, timeoutSeconds);
}

// Succeeds once two things hold: the window has been found by its class, and the trace records at
// least one frame. A window id alone is not enough, since a window can exist before anything is
// drawn in it.
bool GameWindow::WaitForWindow(std::string& problem, double timeoutSeconds) {
  const auto deadline = After(timeoutSeconds);
  while (Clock::now() < deadline) {
    if (!game_->Running()) {
      // A process that could not be started has no exit status at all; the default one stands in
      // so that Describe still has something to print.
      problem = "the game ended before its window showed: " +
                Describe(game_->WaitForExit(0).value_or(ExitStatus{})) + "\n" + Report();
      return false;
    }
    // Once found, the id is kept and the search is not repeated; later rounds wait for the first
    // frame alone.
    if (windowId_.empty()) {
      const CommandResult found = RunTool({"xdotool", "search", "--class", "twofold"}, 5);
      if (found.Succeeded()) {
        std::istringstream lines(found.output);
        // The search may list several windows, one id a line; the first is taken.
        std::getline(lines, windowId_);
        windowId_ = Trimmed(windowId_);
      }
    }
    if (!windowId_.empty() && Frames() > 0) return true;
    Pause(0.05);
  }
  problem =
      windowId_.empty() ? "no window of class twofold appeared" : "the window showed no frame";
  return false;
}

// Counts from the start of the trace each time, going by the first word of each line. A repaint
// counts as a frame, and lines with other first words are passed over.
std::pair<int, int> GameWindow::Counts() const {
  std::istringstream lines(ReadWhole(tracePath_));
  int frames = 0;
  int inputWaits = 0;
  std::string what;
  std::string rest;
  while (lines >> what) {
    std::getline(lines, rest);
    if (what == "frame" || what == "repaint") ++frames;
    if (what == "input-wait") ++inputWaits;
  }
  return {frames, inputWaits};
}

bool GameWindow::WaitForSettledPicture(double timeoutSeconds) {
  const auto deadline = After(timeoutSeconds);
  while (Clock::now() < deadline) {
    std::istringstream lines(ReadWhole(tracePath_));
    std::string line;
    std::string last;
    while (std::getline(lines, line)) {
      if (!line.empty()) last = line;
    }
    // Judged by the last non-empty line alone: an idle line followed by anything else no longer
    // counts. The trace is read before the process is checked, so a game that ended right after
    // going idle still gives true.
    if (last.starts_with("idle ")) return true;
    if (!game_->Running()) return false;
    Pause(0.01);
  }
  return false;
}

int GameWindow::InputWaits() const {
  return Counts().second;
}

int GameWindow::Frames() const {
  return Counts().first;
}

// The count must be taken before the input is sent. With 4 waits noted beforehand, this returns
// once the trace holds a fifth; noted afterwards, the count might already include that fifth wait
// and the call would run into its timeout.
bool GameWindow::WaitForInputWait(int after, double timeoutSeconds) {
  const auto deadline = After(timeoutSeconds);
  while (Clock::now() < deadline) {
    if (InputWaits() > after) return true;
    if (!game_->Running()) return false;
    Pause(0.01);
  }
  return false;
}

// Needs a timeout longer than the quiet time. A game that has ended draws no more frames, so it
// counts as still here.
bool GameWindow::WaitForStillPicture(double quietSeconds, double timeoutSeconds) {
  const auto deadline = After(timeoutSeconds);
  int frames = Frames();
  auto quietUntil = After(quietSeconds);
  while (Clock::now() < deadline) {
    Pause(0.01);
    const int now = Frames();
    if (now != frames) {
      frames = now;
      // Each new frame starts the quiet time over: with 0.5 seconds asked for and a frame seen at
      // 0.2, the earliest success is at about 0.7.
      quietUntil = After(quietSeconds);
    } else if (Clock::now() >= quietUntil) {
      return true;
    }
  }
  return false;
}

WindowSize GameWindow::Size() {
  const CommandResult shell = RunTool({"xdotool", "getwindowgeometry", "--shell", windowId_});
  WindowSize size;
  std::istringstream lines(shell.output);
  std::string line;
  while (std::getline(lines, line)) {
    // The 6 here and the 7 below skip the lengths of "WIDTH=" and "HEIGHT=". If the tool fails, no
    // line matches and the size keeps its initial values.
    if (line.starts_with("WIDTH=")) size.width = std::atoi(line.c_str() + 6);
    if (line.starts_with("HEIGHT=")) size.height = std::atoi(line.c_str() + 7);
  }
  return size;
}

// The inverse of MovePointerToPage: takes the pointer's place on the screen, subtracts the
// window's origin and then the page's place within the window, and scales the rest to the 640 by
// 480 page.
std::pair<int, int> GameWindow::PagePixelUnderPointer() {
  // "NAME=value" lines of xdotool, "  Name:  value" lines of xwininfo.
  auto valuesOf = [](const std::string& text, char separator) {
    std::map<std::string, int> values;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
      const size_t at = line.find(separator);
      if (at == std::string::npos) continue;
      const size_t nameStart = line.find_first_not_of(' ');
      // The name loses its leading spaces, and atoi skips those before the number. A value that is
      // not a number becomes 0.
      values[line.substr(nameStart, at - nameStart)] = std::atoi(line.c_str() + at + 1);
    }
    return values;
  };
  auto mouse = valuesOf(RunTool({"xdotool", "getmouselocation", "--shell"}).output, '=');
  // xwininfo, not xdotool: under a window manager's frame only it gives the client's
  // own place on the screen.
  auto window = valuesOf(RunTool({"xwininfo", "-id", windowId_}).output, ':');
  const int left = window["Absolute upper-left X"];
  const int top = window["Absolute upper-left Y"];
  const PagePlacement placement = PlacePage(window["Width"], window["Height"], scale_);
  // The page pixel under the window pixel's centre.
  auto toPage = [&](int windowCoordinate, int origin, int extent, int size) {
    const int offset = windowCoordinate - origin;
    // With a page 1280 wide, offsets 0 and 1 give 640/2560 and 1920/2560, both page pixel 0, and
    // offset 2 gives 3200/2560, page pixel 1. Negative offsets are handled apart because integer
    // division rounds towards zero.
    const int floored = offset >= 0 ? (2 * offset + 1) * size / (2 * extent) : -1;
    // A pointer beside the page is reported as the nearest edge pixel.
    return std::clamp(floored, 0, size - 1);
  };
  return {toPage(mouse["X"] - left, placement.left, placement.width, 640),
          toPage(mouse["Y"] - top, placement.top, placement.height, 480)};
}

bool GameWindow::MovePointerToWindow(int windowX, int windowY) {
  return RunTool({"xdotool", "mousemove", "--window", windowId_, std::to_string(windowX),
                  std::to_string(windowY)})
      .Succeeded();
}

bool GameWindow::MovePointerToPage(int pageX, int pageY) {
  // A held pointer responds to relative motion, so placing it at a window coordinate would not put
  // it on the page pixel asked for.
  if (PointerHeld()) return MoveHeldPointerToPage(pageX, pageY);
  const WindowSize size = Size();
  // Asked for anew on each move, so a resize in between is taken into account. At twice the page's
  // size, page x 10 lands 21 * 1280 / 1280 = 21 pixels from the page's left edge, within its block
  // of 20 and 21.
  const PagePlacement placement = PlacePage(size.width, size.height, scale_);
  // The centre of the page pixel's block.
  return MovePointerToWindow(placement.left + (2 * pageX + 1) * placement.width / (2 * 640),
                             placement.top + (2 * pageY + 1) * placement.height / (2 * 480));
}

bool GameWindow::MoveHeldPointerToPage(int pageX, int pageY) {
  // The held pointer follows the mouse's own motion, one pixel a mickey at the shipped
  // sensitivity, and stops at the page's edge: a long way up and to the left puts it
  // at (0, 0) wherever it was.
  return RunTool({"xdotool", "mousemove_relative", "--", "-4000", "-4000", "mousemove_relative",
                  "--", std::to_string(pageX), std::to_string(pageY)})
      .Succeeded();
}

// In capture mode a first click makes the game take the pointer, and the title tells when it has.
// The click falls wherever the pointer stands, so it must already be over the window. In other
// modes, or when the pointer is held, nothing is sent.
bool GameWindow::TakePointer() {
  if (pointer_ != PointerMode::CaptureOnClick || PointerHeld()) return true;
  if (!RunTool({"xdotool", "click", "1"}).Succeeded()) return false;
  const auto deadline = After(10);
  while (Clock::now() < deadline) {
    if (PointerHeld()) return true;
    if (!game_->Running()) return false;
    Pause(0.01);
  }
  return false;
}

// Leaves the button down until Release is called.
bool GameWindow::Press(PointerButton button) {
  return TakePointer() &&
         RunTool({"xdotool", "mousedown", std::to_string(static_cast<int>(button))}).Succeeded();
}

// One xdotool call does press, sleep and release, so starting a second process does not stretch
// the hold. The hold must fit within RunTool's default timeout, or the tool is stopped before it
// releases the button.
bool GameWindow::PressFor(PointerButton button, double seconds) {
  const std::string number = std::to_string(static_cast<int>(button));
  return TakePointer() && RunTool({"xdotool", "mousedown", number, "sleep", std::to_string(seconds),
                                   "mouseup", number})
                              .Succeeded();
}

bool GameWindow::Release(PointerButton button) {
  return RunTool({"xdotool", "mouseup", std::to_string(static_cast<int>(button))}).Succeeded();
}

bool GameWindow::Click(PointerButton button) {
  return TakePointer() &&
         RunTool({"xdotool", "click", std::to_string(static_cast<int>(button))}).Succeeded();
}

std::optional<std::string> ControlKeyName(int characterCode) {
  switch (characterCode) {
    case 8:
      return "BackSpace";
    case 9:
      return "Tab";
    case 13:
      return "Return";
    case 27:
      return "Escape";
    case 32:
      return "space";
    default:
      return std::nullopt;
  }
}

// Codes with a key name go out as key presses, so 13 becomes Return; 33 to 126 are typed as
// characters. Anything else returns false without sending a thing. The "--" lets a minus sign,
// code 45, be typed rather than read as an option.
bool GameWindow::Key(int characterCode) {
  if (const std::optional<std::string> name = ControlKeyName(characterCode)) {
    return KeyCombination(*name);
  }
  if (characterCode < 33 || characterCode > 126) return false;
  return RunTool({"xdotool", "type", "--delay", "0", "--",
                  std::string(1, static_cast<char>(characterCode))})
      .Succeeded();
}

bool GameWindow::KeyCombination(const std::string& keys) {
  return Keys({keys});
}

bool GameWindow::Keys(const std::vector<std::string>& names) {
  std::vector<std::string> argv{"xdotool", "key"};
  argv.insert(argv.end(), names.begin(), names.end());
  return RunTool(argv).Succeeded();
}

std::optional<RgbImage> GameWindow::Capture(std::string& problem) {
  const std::string path = logPath_ + ".xwd";
  const CommandResult dumped = RunTool({"xwd", "-id", windowId_, "-silent", "-out", path});
  if (!dumped.Succeeded()) {
    problem = "xwd failed: " + dumped.output;
    return std::nullopt;
  }
  auto read = ReadXwd(ReadWhole(path));
  // Removed before the result is looked at, so an unreadable dump is not left behind either.
  std::remove(path.c_str());
  if (auto* error = std::get_if<XwdError>(&read)) {
    problem = "cannot read xwd's dump: " + error->message;
    return std::nullopt;
  }
  return std::get<RgbImage>(std::move(read));
}

std::string GameWindow::Property(const std::string& name, const std::string& format) {
  std::vector<std::string> argv = {"xprop", "-id", windowId_};
  // xprop expects the format ahead of the property name it applies to.
  if (!format.empty()) argv.insert(argv.end(), {"-f", name, format});
  argv.push_back(name);
  return Trimmed(RunTool(argv).output);
}

std::string GameWindow::Title() {
  const std::string line = Property("_NET_WM_NAME");
  const size_t first = line.find('"');
  const size_t last = line.rfind('"');
  // No quote, or a single one, means that no title was printed, and the result is empty. Otherwise
  // the text between the first and last quote is taken, still in the form xprop prints it.
  if (first == std::string::npos || last == first) return {};
  return line.substr(first + 1, last - first - 1);
}

// Starts xprop on each call and requires the whole title to match.
bool GameWindow::PointerHeld() {
  return Title() == kHeldPointerTitle;
}

// Success means that the request was sent; the window may take its new size later.
bool GameWindow::Resize(int width, int height) {
  return RunTool(
             {"xdotool", "windowsize", windowId_, std::to_string(width), std::to_string(height)})
      .Succeeded();
}

// True says that the helper succeeded, not that the game has ended; WaitForExit tells that.
bool GameWindow::RequestClose() {
  return RunTool({XToolPath("twofold-x-close"), windowId_}).Succeeded();
}

std::optional<ExitStatus> GameWindow::WaitForExit(double timeoutSeconds) {
  return game_->WaitForExit(timeoutSeconds);
}

std::string GameWindow::Output() const {
  return ReadWhole(logPath_);
}

std::string GameWindow::Report() const {
  std::istringstream trace(ReadWhole(tracePath_));
  std::vector<std::string> lines;
  for (std::string line; std::getline(trace, line);) lines.push_back(line);
  const size_t shown = std::min<size_t>(lines.size(), 8);
  std::string report = "the game's standard output and error:\n" + ReadWhole(logPath_) +
                       "\nthe trace's last " + std::to_string(shown) + " lines:\n";
  // With 20 lines this prints indices 12 to 19. Because shown is capped at the number of lines,
  // the unsigned subtraction cannot wrap for a short or empty trace.
  for (size_t i = lines.size() - shown; i < lines.size(); ++i) report += lines[i] + "\n";
  return report;
}

}  // namespace twofold::testing
