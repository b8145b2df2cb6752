// A replay script played on the real window instead of the headless host, so that the
// same clicks can be given to both and their results compared.
//
// Each command acts as the replay tool describes it, with real time for virtual time:
// `click` and `idle` wait for the game's next unused settling in its input wait (from
// its trace file), `wait` sleeps, `key`, `move`, `down` and `up` act at once, except
// that `down`, a `wait` under 0.1 s and `up` make one press of that length. A `shot`
// must follow an `idle`: it is taken once the picture has stood still, and reduced to
// the page. `text` has no window counterpart and is skipped. When the script runs out
// and the game still runs, the window is asked to close, which, like the replay tool,
// ends the game without letting it write anything.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/game_window.h"
#include "tests/e2e/window_page.h"
#include "tools/replay/replay_script.h"

namespace twofold::testing {

struct WindowShot {
  std::string path;  // as the script names it
  RgbImage page;
  PixelRect pointer;  // where the pointer's arrow may cover the page
};

struct WindowRun {
  std::vector<WindowShot> shots;
  std::vector<std::string> problems;
  std::optional<ExitStatus> status;
  bool closedAtEnd = false;
  std::string report;  // the game's own output and last trace lines, once it has ended
  std::string output;  // what the game wrote to standard output and error
};

enum class WindowScriptEnd { CloseWindow, LeaveRunning };

enum class WindowKeys { Plain, KeyboardPlay };

// LeaveRunning hands the game back still running, for the test to go on with it.
// KeyboardPlay is for a game started with --keyboard: a key that it turns into a click
// uses the settling it lands in, as a click does, and the arrows before such a key go
// to the window together with it.
WindowRun RunScriptInWindow(GameWindow& window, const std::vector<ScriptCommand>& commands,
                            WindowScriptEnd end = WindowScriptEnd::CloseWindow,
                            WindowKeys keys = WindowKeys::Plain);

}  // namespace twofold::testing
