/*
 * Splits a script into the commands that must wait for their time, then lets the driver run up to
 * each of them and no further. WatchSteps picks those commands from the numbered comments and the
 * clicks, in script order. PacedScript keeps the driver's hold on the next step and moves it on
 * when that step falls due, so whatever lies between two steps runs unpaced. Pausing and stepping
 * only change when a move's first command is due.
 */
#include "tools/watch/paced_script.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "host/policy/text_lines.h"

namespace twofold::watch {

namespace {

// "12. words" from a line whose comment numbers a move, by line number.
std::map<int, std::string> NumberedComments(std::string_view text) {
  std::map<int, std::string> comments;
  TextLines lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    const int lineNumber = lines.lineNumber();
    const size_t hash = line.find('#');
    if (hash == std::string_view::npos) continue;
    std::string_view comment = line.substr(hash + 1);
    while (!comment.empty() && (comment.front() == ' ' || comment.front() == '\t')) {
      comment.remove_prefix(1);
    }
    while (!comment.empty() && std::isspace(static_cast<unsigned char>(comment.back())) != 0) {
      comment.remove_suffix(1);
    }
    size_t digits = 0;
    while (digits < comment.size() && std::isdigit(static_cast<unsigned char>(comment[digits]))) {
      ++digits;
    }
    // The comment was trimmed, so words must follow the number: "12. words" counts, while "12."
    // and "12.5" do not.
    if (digits == 0 || comment.substr(digits, 2) != ". ") continue;
    comments[lineNumber] = std::string(comment);
  }
  return comments;
}

}  // namespace

std::vector<WatchStep> WatchSteps(std::string_view scriptText,
                                  const std::vector<ScriptCommand>& commands) {
  const std::map<int, std::string> moves = NumberedComments(scriptText);
  std::vector<WatchStep> steps;
  auto heading = moves.begin();
  for (size_t i = 0; i < commands.size(); ++i) {
    const ScriptCommand& command = commands[i];
    // A move begins at the first command after its comment.
    bool startsMove = false;
    std::string words;
    while (heading != moves.end() && heading->first <= command.lineNumber) {
      startsMove = true;
      words = heading->second;
      ++heading;
    }
    const bool click = command.kind == ScriptCommand::Kind::Click;
    if (moves.empty() && click) {
      startsMove = true;
      words = FormatScriptCommand(command);
    }
    if (startsMove || click) steps.push_back({i, startsMove, words});
  }
  return steps;
}

PacedScript::PacedScript(ScriptDriver& driver, std::vector<WatchStep> steps,
                         std::function<void(const std::string&)> onMove,
                         std::function<void()> onPlayed)
    : driver_(driver),
      steps_(std::move(steps)),
      onMove_(std::move(onMove)),
      onPlayed_(std::move(onPlayed)) {
  driver_.HoldFrom(steps_.empty() ? SIZE_MAX : steps_.front().command);
}

void PacedScript::TogglePause() {
  paused_ = !paused_;
  // Steps asked for but not yet used are dropped, so a new pause holds the very next move.
  stepsAllowed_ = 0;
}

void PacedScript::StepOnce() {
  if (!paused_) {
    paused_ = true;
    stepsAllowed_ = 0;
  }
  ++stepsAllowed_;
}

// Reaching the held index is not enough: the command before it may still be under way.
bool PacedScript::AtHold() const {
  return next_ < steps_.size() && driver_.nextCommand() == steps_[next_].command &&
         driver_.BetweenCommands();
}

int64_t PacedScript::ReleaseAtMicroseconds() const {
  const WatchStep& step = steps_[next_];
  // The later of two times wins: for a move begun at 1.0 s with further clicks at 1.25 s and 1.5
  // s, the next move is due at 1.75 s, not 1.5 s. The starting values lie far enough back that the
  // first step is due at once, without overflow in the sums.
  int64_t at = lastClickAt_ + kClickGapMicroseconds;
  if (step.startsMove) {
    // A pause holds a move back, never the rest of one under way.
    if (paused_ && stepsAllowed_ == 0) return INT64_MAX;
    at = std::max(at, lastMoveAt_ + kMovePaceMicroseconds);
  }
  return at;
}

void PacedScript::Release(int64_t now) {
  const WatchStep& step = steps_[next_];
  lastClickAt_ = now;
  if (step.startsMove) {
    lastMoveAt_ = now;
    if (paused_ && stepsAllowed_ > 0) --stepsAllowed_;
    if (onMove_ && !step.words.empty()) onMove_(step.words);
  }
  ++next_;
  driver_.HoldFrom(next_ < steps_.size() ? steps_[next_].command : SIZE_MAX);
}

void PacedScript::Poll(int64_t now, std::vector<HostEvent>& out) {
  if (played_) return;
  // The driver runs the commands before the hold at once; the one held waits its time.
  const size_t before = out.size();
  // A release sets both the time and the next hold, so the driver must be polled again to run the
  // freed command. Once a poll has added events the loop stops, and they reach the caller before
  // another step is released.
  for (;;) {
    driver_.Poll(now, out);
    if (!AtHold() || now < ReleaseAtMicroseconds() || out.size() != before) break;
    Release(now);
  }
  // After a script error the quit is left in place and ends the program. Otherwise only the quits
  // added by this call are taken out; one already in the list stays.
  if (driver_.quitSent() && driver_.error().empty()) {
    // Run out: the game stays as the script left it.
    out.erase(
        std::remove_if(out.begin() + static_cast<std::ptrdiff_t>(before), out.end(),
                       [](const HostEvent& event) { return event.kind == HostEvent::Kind::Quit; }),
        out.end());
    played_ = true;
    if (onPlayed_) onPlayed_();
  }
}

int64_t PacedScript::WakeAtMicroseconds(int64_t now) {
  if (played_) return INT64_MAX;
  if (AtHold()) return ReleaseAtMicroseconds();
  return driver_.WakeAtMicroseconds(now);
}

}  // namespace twofold::watch
