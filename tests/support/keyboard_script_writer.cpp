/*
 * Turns a mouse script into key presses while the program runs. Each Poll lets FeedDriver hand
 * over more commands once the driver has finished the earlier ones, then polls the driver for
 * events. A click is held back behind an idle, after which PlanClick reads the machine's current
 * targets and pointer and StepsTo searches for the shortest run of arrows. Watch must have
 * supplied the machine before the first click is planned.
 */
#include "tests/support/keyboard_script_writer.h"

#include <deque>
#include <map>
#include <utility>

#include "screen/keyboard_play.h"

namespace twofold::testing {

namespace {

constexpr uint8_t kEnter = 13;

struct NamedStep {
  PointerStep step;
  uint8_t scanCode;
};

// The order decides between equally short paths, since the search keeps the first way it finds to
// a place.
constexpr NamedStep kSteps[] = {{PointerStep::Up, 72},
                                {PointerStep::Down, 80},
                                {PointerStep::Left, 75},
                                {PointerStep::Right, 77}};

std::pair<int, int> Key(PixelPoint point) {
  return {point.x, point.y};
}

}  // namespace

std::optional<std::vector<PointerStep>> StepsTo(const ClickTargets& targets, PixelPoint from,
                                                PixelPoint goal) {
  // Breadth first over the pointer's places, each reached first by the fewest steps.
  std::map<std::pair<int, int>, std::pair<PixelPoint, PointerStep>> cameFrom;
  std::deque<PixelPoint> queue{from};
  // The start counts as visited from the outset; its step is a filler that is never read, because
  // the walk back stops there.
  cameFrom[Key(from)] = {from, PointerStep::Up};
  while (!queue.empty()) {
    const PixelPoint at = queue.front();
    queue.pop_front();
    if (at == goal) {
      std::vector<PointerStep> steps;
      // Walks from the goal to the start, putting each step in front: a path of Right then Down is
      // built as Down, then Right, Down. A goal equal to the start gives an empty list.
      for (PixelPoint back = at; !(back == from);) {
        const auto& [before, step] = cameFrom[Key(back)];
        steps.insert(steps.begin(), step);
        back = before;
      }
      return steps;
    }
    for (const NamedStep& named : kSteps) {
      const std::optional<PixelPoint> next = StepPointer(targets, at, named.step);
      // Skipping places already reached keeps the shortest way to each and stops the search from
      // going round in circles.
      if (!next || cameFrom.contains(Key(*next))) continue;
      cameFrom[Key(*next)] = {at, named.step};
      queue.push_back(*next);
    }
  }
  return std::nullopt;
}

KeyboardScriptWriter::KeyboardScriptWriter(std::vector<ScriptCommand> mouseScript,
                                           ReplaySnapshots& snapshots)
    : mouseScript_(std::move(mouseScript)), driver_({}, ScriptEnd{}, snapshots) {
  driver_.SetKeyboardPlay(true);
}

const std::string& KeyboardScriptWriter::problem() const {
  return problem_.empty() ? driver_.error() : problem_;
}

void KeyboardScriptWriter::Poll(int64_t now, std::vector<HostEvent>& out) {
  if (!driver_.quitSent() && problem_.empty()) FeedDriver();
  // Once a problem is set, the driver is no longer polled and each poll asks the program to quit.
  if (!problem_.empty()) {
    out.push_back(HostEvent::QuitRequest());
    return;
  }
  driver_.Poll(now, out);
}

void KeyboardScriptWriter::Play(const std::vector<ScriptCommand>& commands) {
  // The text records exactly what the driver is given, idles included, so both stay in step.
  for (const ScriptCommand& command : commands) scriptText_ += FormatScriptCommand(command) + "\n";
  driver_.Append(commands);
}

// The driver gets the next command once it has played all before; a click only once the
// idle before it has found the program settled in its input wait.
void KeyboardScriptWriter::FeedDriver() {
  if (!driver_.AllRun()) return;
  // AllRun now means that the idle queued for this click is done, so the targets and pointer can
  // be read.
  if (pendingClick_) {
    PlanClick();
    return;
  }
  if (next_ == mouseScript_.size()) return;
  const ScriptCommand& command = mouseScript_[next_++];
  if (command.kind == ScriptCommand::Kind::Click) {
    pendingClick_ = command;
    Play({IdleCommand()});
  } else if (command.kind == ScriptCommand::Kind::Key &&
             AnswerKeyboardPlayKey({command.character, command.scanCode}).key ==
                 KeyboardPlayKey::Click) {
    // A key that ends a show is now a click, and the show's last look at the keyboard
    // would take the next key with it: what follows waits for the next input wait.
    Play({command, IdleCommand()});
  } else {
    Play({command});
  }
}

void KeyboardScriptWriter::PlanClick() {
  const ScriptCommand click = *pendingClick_;
  // Cleared before planning, so the next feed moves on to the following command.
  pendingClick_.reset();
  const std::string line = "line " + std::to_string(click.lineNumber) + ": ";
  if (machine_ == nullptr) {
    problem_ = line + "no machine to plan the click on";
    return;
  }
  const ClickTargets& targets = machine_->clickTargets();
  // Enter acts at the nearest offered place, which may differ from the pixel in the mouse script.
  const std::optional<PixelPoint> goal = NearestPlace(targets, {click.x, click.y});
  if (!goal) {
    problem_ = line + "the program offers no place to click";
    return;
  }
  const PixelPoint pointer{machine_->mouse().x, machine_->mouse().y};
  const std::optional<std::vector<PointerStep>> steps = StepsTo(targets, pointer, *goal);
  if (!steps) {
    problem_ = line + "no arrows reach the place nearest the click";
    return;
  }
  std::vector<ScriptCommand> keys;
  for (const PointerStep step : *steps) {
    for (const NamedStep& named : kSteps) {
      if (named.step == step) keys.push_back(KeyCommand(0, named.scanCode));
    }
  }
  // Enter is added even when no arrow is needed, so a click takes at least one key; two arrows
  // make a count of 3.
  keys.push_back(KeyCommand(kEnter));
  plannedClicks_.push_back({click.lineNumber, static_cast<int>(keys.size())});
  Play(keys);
}

}  // namespace twofold::testing
