// The real game in a window on a test's own X server, driven as a player drives it:
// xdotool moves the pointer, presses buttons and keys; xwd takes the window's picture;
// xprop reads what the window tells the desktop. The game's trace file says when it
// has drawn a frame and when it waits for a click.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/policy/window_options.h"
#include "tests/e2e/child_process.h"
#include "tests/e2e/virtual_display.h"
#include "tools/png/png_file.h"

namespace twofold::testing {

struct GameLaunch {
  std::vector<std::string> command;  // the game, or a launcher and its arguments
  std::string workingDirectory;
  std::vector<std::pair<std::string, std::string>> environment;  // on top of the defaults
  std::vector<std::string> unsetEnvironment;
  PointerMode pointer = PointerMode::Seamless;  // CaptureOnClick: the game gets --capture
  ScaleMode scale = ScaleMode::Sharp;           // Integer: the game gets --integer-scale
  std::string audioDriver = "dummy";            // SDL_AUDIODRIVER
  std::vector<int> closedFds;                   // standard streams the game starts without
};

struct WindowSize {
  int width = 0;
  int height = 0;
};

enum class PointerButton { Left = 1, Middle = 2, Right = 3 };  // X button numbers

class GameWindow {
 public:
  // Starts the game; scratch is a directory of the test's for the trace and the log.
  GameWindow(const VirtualDisplay& display, const GameLaunch& launch, const std::string& scratch);

  // Waits until the window is there and has shown its first frame; false (with the
  // reason) when it does not come in time.
  bool WaitForWindow(std::string& problem, double timeoutSeconds = 30);
  const std::string& windowId() const { return windowId_; }

  // What the trace file has counted so far.
  int InputWaits() const;
  int Frames() const;  // frames presented and repaints together
  // Returns once the game has settled in its input wait more than `after` times.
  bool WaitForInputWait(int after, double timeoutSeconds = 60);
  // Returns once the game has gone idle with everything it drew on the screen, after
  // its last frame and its last settling in the input wait: a picture taken then is the
  // one the game shows, however long a busy machine kept it from drawing it.
  bool WaitForSettledPicture(double timeoutSeconds = 30);
  // Returns once no frame has been drawn for `quietSeconds`.
  bool WaitForStillPicture(double quietSeconds = 0.25, double timeoutSeconds = 30);

  // Input, as a player gives it. Page pixels are mapped through the window's current
  // size, at the centre of the pixel's block; while the game holds the pointer, the
  // mouse's own motion takes it there. Under capture on click, the first press is
  // preceded by the click that only takes the pointer.
  bool MovePointerToPage(int pageX, int pageY);
  bool MovePointerToWindow(int windowX, int windowY);
  bool Press(PointerButton button);
  bool Release(PointerButton button);
  bool Click(PointerButton button);
  // A press that lasts as long as given, a few milliseconds say: one xdotool command.
  bool PressFor(PointerButton button, double seconds);
  bool Key(int characterCode);                       // a character code, as the replay's `key`
  bool KeyCombination(const std::string& keys);      // xdotool's names, for example ctrl+F10
  bool Keys(const std::vector<std::string>& names);  // one after the other, at once

  // What the desktop sees.
  std::optional<RgbImage> Capture(std::string& problem);
  // xprop's line for a property, in xprop's format for it when one is given.
  std::string Property(const std::string& name, const std::string& format = "");
  std::string Title();  // _NET_WM_NAME, as UTF-8
  bool PointerHeld();   // the title says that the game holds the pointer
  WindowSize Size();
  // The page pixel under the desktop's pointer, as the window maps it (nearest edge
  // when the pointer is off the page).
  std::pair<int, int> PagePixelUnderPointer();
  bool Resize(int width, int height);
  // Asks the window to close as a window manager does (WM_DELETE_WINDOW).
  bool RequestClose();

  std::optional<ExitStatus> WaitForExit(double timeoutSeconds);
  ChildProcess& process() { return *game_; }
  // What the game wrote to standard output and error, and the trace's last lines: for
  // the message of a test that saw the game end otherwise than it should.
  std::string Report() const;
  std::string Output() const;  // what the game wrote to standard output and error

  // Runs a desktop tool (xdotool, xprop ...) on this display.
  CommandResult RunTool(std::vector<std::string> argv, double timeoutSeconds = 20);

 private:
  std::pair<int, int> Counts() const;
  bool MoveHeldPointerToPage(int pageX, int pageY);
  // Under capture on click: a click that takes the pointer, unless it is held already.
  bool TakePointer();

  std::string display_;
  std::string tracePath_;
  std::string logPath_;
  std::string windowId_;
  PointerMode pointer_ = PointerMode::Seamless;
  ScaleMode scale_ = ScaleMode::Sharp;
  std::unique_ptr<ChildProcess> game_;
};

inline constexpr const char* kTitle = "Twofold";
inline constexpr const char* kHeldPointerTitle = "Twofold \xE2\x80\x94 Ctrl+F10 releases the mouse";

// The directory of our own small X clients (the close request).
std::string XToolPath(const std::string& name);

// xdotool's name for a control character code (Enter, Esc, Space...); nothing for others.
std::optional<std::string> ControlKeyName(int characterCode);

}  // namespace twofold::testing
