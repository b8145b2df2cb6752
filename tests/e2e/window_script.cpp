#include "tests/e2e/window_script.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "screen/keyboard_play.h"

namespace twofold::testing {

namespace {

// Far longer than any step of the game takes, short enough that a lost click fails soon.
constexpr double kLongestWaitSeconds = 30;
constexpr double kEndSeconds = 30;

PointerButton XButton(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return PointerButton::Left;
    case MouseButton::Right:
      return PointerButton::Right;
    case MouseButton::Middle:
      return PointerButton::Middle;
  }
  return PointerButton::Left;
}

// The arrows by xdotool's names; nothing for another special key.
std::optional<std::string> ArrowKeyName(uint8_t scanCode) {
  switch (scanCode) {
    case 72:
      return "Up";
    case 80:
      return "Down";
    case 75:
      return "Left";
    case 77:
      return "Right";
    default:
      return std::nullopt;
  }
}

class Runner {
 public:
  Runner(GameWindow& window, WindowRun& run, WindowKeys keys)
      : window_(window), run_(run), keys_(keys) {}

  // `down B`, a wait shorter than kShortPressSeconds and `up B` at `at`: a press of
  // that length, which a command of its own each would stretch. Returns how many
  // commands it took (3), after pressing; 0 when the commands are something else.
  size_t ShortPress(const std::vector<ScriptCommand>& commands, size_t at) {
    using Kind = ScriptCommand::Kind;
    constexpr int64_t kShortPressMicroseconds = 100000;
    if (at + 2 >= commands.size()) return 0;
    const ScriptCommand& down = commands[at];
    const ScriptCommand& wait = commands[at + 1];
    const ScriptCommand& up = commands[at + 2];
    if (down.kind != Kind::Down || wait.kind != Kind::Wait || up.kind != Kind::Up ||
        up.button != down.button || wait.microseconds >= kShortPressMicroseconds) {
      return 0;
    }
    lastWasIdle_ = false;
    if (down.button == MouseButton::Left) usedInputWaits_ = window_.InputWaits();
    Check(window_.PressFor(XButton(down.button), static_cast<double>(wait.microseconds) / 1e6),
          "line " + std::to_string(down.lineNumber) + ": press failed");
    return 3;
  }

  // With keyboard play, the arrow keys at `at` and the Enter or Space after them, if any,
  // in one go: the arrows only step between the places of the wait the game is in, and
  // the script waits for the next one after a click. Returns how many commands it took,
  // after pressing; 0 when fewer than two keys come there.
  size_t KeyRun(const std::vector<ScriptCommand>& commands, size_t at) {
    if (keys_ != WindowKeys::KeyboardPlay) return 0;
    std::vector<std::string> names;
    bool clicks = false;
    size_t end = at;
    for (; end < commands.size() && !clicks; ++end) {
      const ScriptCommand& command = commands[end];
      if (command.kind != ScriptCommand::Kind::Key) break;
      const KeyboardPlayKey taken =
          AnswerKeyboardPlayKey({command.character, command.scanCode}).key;
      const std::optional<std::string> name = taken == KeyboardPlayKey::Step
                                                  ? ArrowKeyName(command.scanCode)
                                                  : ControlKeyName(command.character);
      if (taken == KeyboardPlayKey::NotTaken || !name) break;
      clicks = taken == KeyboardPlayKey::Click;
      names.push_back(*name);
    }
    if (names.size() < 2) return 0;
    lastWasIdle_ = false;
    if (clicks) usedInputWaits_ = window_.InputWaits();
    Check(window_.Keys(names), "line " + std::to_string(commands[at].lineNumber) + ": keys failed");
    return names.size();
  }

  // False once the script cannot go on.
  bool Step(const ScriptCommand& command) {
    using Kind = ScriptCommand::Kind;
    const std::string line = "line " + std::to_string(command.lineNumber) + ": ";
    const bool followsIdle = lastWasIdle_;
    lastWasIdle_ = false;
    switch (command.kind) {
      case Kind::Move:
        pointer_ = PointerArea(command.x, command.y);
        return Check(window_.MovePointerToPage(command.x, command.y), line + "move failed");
      case Kind::Down:
        if (command.button == MouseButton::Left) usedInputWaits_ = window_.InputWaits();
        return Check(window_.Press(XButton(command.button)), line + "press failed");
      case Kind::Up:
        return Check(window_.Release(XButton(command.button)), line + "release failed");
      case Kind::Key:
        if (keys_ == WindowKeys::KeyboardPlay &&
            AnswerKeyboardPlayKey({command.character, command.scanCode}).key ==
                KeyboardPlayKey::Click) {
          usedInputWaits_ = window_.InputWaits();
        }
        if (command.character == 0) {
          const std::optional<std::string> arrow = ArrowKeyName(command.scanCode);
          return Check(arrow && window_.KeyCombination(*arrow), line + "no key for that code");
        }
        return Check(window_.Key(command.character), line + "no key for that code");
      case Kind::Wait:
        SleepWhileRunning(command.microseconds);
        return true;
      case Kind::Idle:
        lastWasIdle_ = true;
        return AwaitInputWait(line);
      case Kind::Click:
        if (!AwaitInputWait(line)) return false;
        usedInputWaits_ = window_.InputWaits();
        pointer_ = PointerArea(command.x, command.y);
        return Check(
            window_.MovePointerToPage(command.x, command.y) && window_.Click(PointerButton::Left),
            line + "click failed");
      case Kind::Shot:
        if (!followsIdle) return Check(false, line + "a shot on the window must follow idle");
        return Shoot(command.path, line);
      case Kind::Text:
        return true;
    }
    return true;
  }

 private:
  bool Check(bool ok, const std::string& problem) {
    if (!ok) run_.problems.push_back(problem);
    return ok;
  }

  // The rest of a wait is of no use once the game has ended.
  void SleepWhileRunning(int64_t microseconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(microseconds);
    while (std::chrono::steady_clock::now() < end && window_.process().Running()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  bool AwaitInputWait(const std::string& line) {
    if (window_.WaitForInputWait(usedInputWaits_, kLongestWaitSeconds)) return true;
    const auto ended = window_.WaitForExit(0);
    return Check(
        false, line + "the game did not wait for a click" +
                   (ended ? " (it ended with " + Describe(*ended) + ")\n" + window_.Report() : ""));
  }

  bool Shoot(const std::string& path, const std::string& line) {
    if (!Check(window_.WaitForSettledPicture(), line + "the game never settled to a picture")) {
      return false;
    }
    std::string problem;
    const auto picture = window_.Capture(problem);
    if (!Check(picture.has_value(), line + problem)) return false;
    auto found = FindPage(*picture, problem, {pointer_});
    if (!Check(found.has_value(), line + problem)) return false;
    run_.shots.push_back({path, std::move(found->page), pointer_});
    return true;
  }

  GameWindow& window_;
  WindowRun& run_;
  WindowKeys keys_ = WindowKeys::Plain;
  int usedInputWaits_ = 0;
  bool lastWasIdle_ = false;
  // Until the first move the pointer stands where the mouse driver's reset put it.
  PixelRect pointer_ = PointerArea(320, 240);
};

}  // namespace

WindowRun RunScriptInWindow(GameWindow& window, const std::vector<ScriptCommand>& commands,
                            WindowScriptEnd end, WindowKeys keys) {
  WindowRun run;
  Runner runner(window, run, keys);
  for (size_t i = 0; i < commands.size(); ++i) {
    if (!window.process().Running()) break;
    size_t taken = runner.ShortPress(commands, i);
    if (taken == 0) taken = runner.KeyRun(commands, i);
    if (taken > 0) {
      if (run.problems.empty()) {
        i += taken - 1;
        continue;
      }
      break;
    }
    if (!runner.Step(commands[i])) break;
  }
  if (end == WindowScriptEnd::LeaveRunning && run.problems.empty()) {
    if (!window.process().Running()) run.problems.push_back("the game ended with the script");
    return run;
  }
  if (!run.problems.empty()) {
    // The script could not go on: nothing is to be learnt from waiting.
    window.process().Stop();
  } else if (window.process().Running()) {
    // Give the game a moment to end by itself after the script's last click.
    run.status = window.WaitForExit(2.0);
    if (!run.status) {
      run.closedAtEnd = window.RequestClose();
      if (!run.closedAtEnd && window.process().Running()) {
        run.problems.push_back("could not ask the window to close");
      }
    }
  }
  run.status = window.WaitForExit(kEndSeconds);
  if (!run.status) run.problems.push_back("the game did not end");
  run.report = window.Report();
  run.output = window.Output();
  return run;
}

}  // namespace twofold::testing
