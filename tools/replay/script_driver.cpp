/*
 * Plays a list of commands as host events, a little at each poll. Poll runs the command at next_
 * through Step, and Finish moves on to the next; a click spans several polls, because its release
 * is held back until the gate reports that the entry it took has ended. NoteInputWait feeds that
 * gate, on which clicks and idle commands depend. Once the commands have run out, or one has
 * failed, a quit request goes out and is repeated at every later poll. WakeAtMicroseconds mirrors
 * the conditions of Poll and Step, so they have to change together.
 */
#include "tools/replay/script_driver.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

#include "screen/keyboard_play.h"

namespace twofold {

namespace {

std::string LinePrefix(int lineNumber) {
  char digits[16] = {};
  const auto done = std::to_chars(digits, digits + sizeof digits, lineNumber);
  std::string prefix = "line ";
  prefix.append(digits, done.ptr);
  prefix += ": ";
  return prefix;
}

}  // namespace

ScriptCommand ClickCommand(int x, int y) {
  ScriptCommand command;
  command.kind = ScriptCommand::Kind::Click;
  command.x = x;
  command.y = y;
  return command;
}

ScriptCommand KeyCommand(uint8_t character, uint8_t scanCode) {
  ScriptCommand command;
  command.kind = ScriptCommand::Kind::Key;
  command.character = character;
  command.scanCode = scanCode;
  return command;
}

ScriptCommand WaitCommand(int64_t microseconds) {
  ScriptCommand command;
  command.kind = ScriptCommand::Kind::Wait;
  command.microseconds = microseconds;
  return command;
}

ScriptCommand IdleCommand() {
  // A fresh ScriptCommand already has the kind Idle.
  return ScriptCommand{};
}

ScriptDriver::ScriptDriver(std::vector<ScriptCommand> commands, ScriptEnd end,
                           ReplaySnapshots& snapshots)
    : commands_(std::move(commands)), end_(std::move(end)), snapshots_(snapshots) {}

// Commands added after the quit request has gone out do not run, since Poll then returns before it
// reaches them.
void ScriptDriver::Append(const std::vector<ScriptCommand>& commands) {
  commands_.insert(commands_.end(), commands.begin(), commands.end());
}

void ScriptDriver::NoteInputWait(bool waiting) {
  gate_.Note(waiting);
}

void ScriptDriver::Poll(int64_t now, std::vector<HostEvent>& out) {
  if (quitSent_) {
    // Say it again: the program may have been somewhere that does not read events.
    out.push_back(HostEvent::QuitRequest());
    return;
  }
  // Set again by Finish. It holds EndScript back for one poll after the last command, so the
  // program gets to act on that command before the final snapshots are taken.
  finishedThisPoll_ = false;
  if (releasePending_) {
    // A press let go before the program read it alone (a right button's step still
    // latched beside it, say) would be read with the other and lost.
    if (!gate_.TakenEntryEnded()) {
      // Counted from the press, not from the start of the command, which may already have waited
      // long for the gate.
      if (now - clickPressedAt_ > kLongestInputWaitMicroseconds) {
        Fail(clickLineNumber_, "the program did not take the click within 600 seconds", out);
      }
      return;
    }
    out.push_back(HostEvent::ButtonChange(MouseButton::Left, false));
    releasePending_ = false;
    Finish();
    return;
  }
  // Step returns true after a wait, an idle or a snapshot, so the next command may run in this
  // same poll. Commands that send input return false, which leaves the program a poll to itself
  // before the next one.
  while (next_ < std::min(commands_.size(), holdFrom_) && Step(now, out)) {
  }
  // The script has run out once its last command is done and the program polls again.
  if (next_ == commands_.size() && !finishedThisPoll_ && !quitSent_) EndScript(out);
}

bool ScriptDriver::Step(int64_t now, std::vector<HostEvent>& out) {
  using Kind = ScriptCommand::Kind;
  const ScriptCommand& command = commands_[next_];
  // The clock starts at the first poll that reaches the command and stays put over later polls
  // until Finish clears started_. A wait of 0.5 begun at 1000000 ends at the first poll at or
  // after 1500000.
  if (!started_) {
    started_ = true;
    startedAt_ = now;
  }
  switch (command.kind) {
    case Kind::Move:
      out.push_back(HostEvent::PositionAt(command.x, command.y));
      Finish();
      return false;
    case Kind::Down:
      // A left press during the input wait uses up its entry just as a click does. Outside the
      // wait the press is still sent, but takes nothing.
      if (command.button == MouseButton::Left && gate_.waiting()) gate_.TakeEntry();
      out.push_back(HostEvent::ButtonChange(command.button, true));
      Finish();
      return false;
    case Kind::Up:
      out.push_back(HostEvent::ButtonChange(command.button, false));
      Finish();
      return false;
    case Kind::Key:
      // Only a key that keyboard play answers with a click takes the entry; other keys are sent
      // without touching the gate.
      if (keyboardPlay_ && gate_.waiting() &&
          AnswerKeyboardPlayKey({command.character, command.scanCode}).key ==
              KeyboardPlayKey::Click) {
        gate_.TakeEntry();
      }
      out.push_back(HostEvent::KeyPress(command.character, command.scanCode));
      Finish();
      return false;
    case Kind::Click:
    case Kind::Idle:
      if (gate_.ReadyForClick()) {
        // Idle waits for the same moment as a click but leaves the entry untaken, so a click right
        // after it can go out in this poll.
        if (command.kind == Kind::Idle) {
          Finish();
          return true;
        }
        // The position goes first so that the press lands on the new point.
        out.push_back(HostEvent::PositionAt(command.x, command.y));
        out.push_back(HostEvent::ButtonChange(MouseButton::Left, true));
        gate_.TakeEntry();
        // The command is not finished yet: next_ stays on it until Poll has sent the release.
        releasePending_ = true;
        clickLineNumber_ = command.lineNumber;
        clickPressedAt_ = now;
        return false;
      }
      if (now - startedAt_ > kLongestInputWaitMicroseconds) {
        Fail(command.lineNumber, "the program did not wait for a click within 600 seconds", out);
      }
      return false;
    case Kind::Wait:
      if (now - startedAt_ < command.microseconds) return false;
      Finish();
      return true;
    case Kind::Shot:
    case Kind::Text: {
      // The next command may follow in the same poll, so a shot and a text in a row capture the
      // same moment.
      const bool written = command.kind == Kind::Shot ? snapshots_.WriteShot(command.path)
                                                      : snapshots_.WriteText(command.path);
      if (!written) {
        Fail(command.lineNumber, "cannot write " + command.path, out);
        return false;
      }
      Finish();
      return true;
    }
  }
  return false;
}

int64_t ScriptDriver::WakeAtMicroseconds(int64_t now) {
  using Kind = ScriptCommand::Kind;
  if (quitSent_) return now;
  if (releasePending_) {
    // Poll fails the click only when more than the limit has passed, hence the extra microsecond:
    // pressed at 0, it fails at 600000001 and not at 600000000.
    return gate_.TakenEntryEnded() ? now : clickPressedAt_ + kLongestInputWaitMicroseconds + 1;
  }
  // A held command has no time of its own to wake for; it starts only after HoldFrom moves the
  // hold.
  if (next_ >= holdFrom_ && next_ < commands_.size() && !started_) return INT64_MAX;
  // A command not yet begun needs a poll at once, because startedAt_ is set there and the
  // deadlines below count from it.
  if (next_ == commands_.size() || !started_) return now;
  const ScriptCommand& command = commands_[next_];
  switch (command.kind) {
    case Kind::Wait:
      return startedAt_ + command.microseconds;
    case Kind::Click:
    case Kind::Idle:
      return gate_.ReadyForClick() ? now : startedAt_ + kLongestInputWaitMicroseconds + 1;
    default:
      return now;
  }
}

void ScriptDriver::Finish() {
  ++next_;
  started_ = false;
  finishedThisPoll_ = true;
}

// The snapshots are written before the quit request is queued. If the shot fails the text is not
// tried, and the error carries no line number because no command caused it.
void ScriptDriver::EndScript(std::vector<HostEvent>& out) {
  if (!end_.shotPath.empty() && !snapshots_.WriteShot(end_.shotPath)) {
    error_ = "cannot write " + end_.shotPath;
  } else if (!end_.textPath.empty() && !snapshots_.WriteText(end_.textPath)) {
    error_ = "cannot write " + end_.textPath;
  }
  out.push_back(HostEvent::QuitRequest());
  quitSent_ = true;
}

// Leaves next_ on the failed command, so AllRun stays false, and the snapshots meant for the
// script's end are not written.
void ScriptDriver::Fail(int lineNumber, std::string message, std::vector<HostEvent>& out) {
  error_ = LinePrefix(lineNumber) + message;
  out.push_back(HostEvent::QuitRequest());
  quitSent_ = true;
}

}  // namespace twofold
