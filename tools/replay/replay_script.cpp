/*
 * Turns the text of a replay script into commands, turns a single command back into its script
 * line, and reads a time of day. Each script line loses its comment and is split into words; the
 * first word picks the command and how its arguments are read. The small parsers return an empty
 * optional on bad input and leave the wording of the error to their callers, and the first bad
 * line ends the whole parse. Formatting follows the same grammar, so a change to how keys or
 * seconds are read needs a matching change in FormatKey or FormatSeconds.
 */
#include "tools/replay/replay_script.h"

#include <charconv>

#include "host/policy/text_lines.h"

namespace twofold {

namespace {

constexpr int64_t kMicrosecondsPerSecond = 1000000;
// Longer waits than this (about eleven days) are surely a typing error.
constexpr int64_t kLongestWaitSeconds = 999999;

// The words are views into the line, not copies, so they are good only while the script's text
// lives. Runs of blanks and tabs count as one gap, and a line of nothing else gives an empty list.
std::vector<std::string_view> SplitWords(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    size_t end = at;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
    // After trailing blanks the word is empty and is dropped here.
    if (end > at) words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// Takes unsigned decimal digits only, so a sign, a blank or an empty text gives nullopt. Leading
// zeros are fine: "007" is 7.
std::optional<int> ParseInteger(std::string_view text, int lowest, int highest) {
  // Nine digits at most keep the value at or below 999999999, which fits an int, so the conversion
  // below cannot overflow and its result needs no check.
  if (!AllDigits(text) || text.size() > 9) return std::nullopt;
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

// Plain decimal seconds ("2", "0.5", ".25"), exact to the microsecond.
std::optional<int64_t> ParseSeconds(std::string_view text) {
  // Without a point, find gives npos and substr takes the whole text as the whole part.
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  // Either side of the point may be missing, but not both: "2." and ".25" pass, while "." and an
  // empty text do not.
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (!whole.empty() && !AllDigits(whole)) return std::nullopt;
  if (point != std::string_view::npos && !fraction.empty() && !AllDigits(fraction)) {
    return std::nullopt;
  }
  const auto seconds =
      whole.empty() ? std::optional<int>(0) : ParseInteger(whole, 0, kLongestWaitSeconds);
  if (!seconds) return std::nullopt;
  int64_t micro = 0;
  // The first decimal is worth 100000 microseconds and each later one a tenth of that: "0.25"
  // gives 2 * 100000 + 5 * 10000 = 250000. After the sixth decimal the unit reaches 0 and the loop
  // ends, so further digits are checked but dropped, not rounded.
  int64_t unit = kMicrosecondsPerSecond / 10;
  for (size_t i = 0; i < fraction.size() && unit > 0; ++i, unit /= 10) {
    micro += (fraction[i] - '0') * unit;
  }
  return *seconds * kMicrosecondsPerSecond + micro;
}

std::optional<MouseButton> ParseButton(std::string_view text) {
  if (text == "left") return MouseButton::Left;
  if (text == "right") return MouseButton::Right;
  if (text == "middle") return MouseButton::Middle;
  return std::nullopt;
}

struct ScriptKey {
  uint8_t character = 0;
  uint8_t scanCode = 0;
};

struct NamedKey {
  std::string_view name;
  uint8_t scanCode = 0;
};

// The arrows as the keyboard gives them: character 0 and the PC scan code.
constexpr NamedKey kArrows[] = {{"up", 72}, {"down", 80}, {"left", 75}, {"right", 77}};

// A decimal code 1-255, one printable character standing for itself, or an arrow.
std::optional<ScriptKey> ParseKey(std::string_view text) {
  // Digits are tried first, so a lone digit is a code too: "key 5" sends character 5, and the
  // character '5' has to be written as 53.
  if (AllDigits(text)) {
    const auto code = ParseInteger(text, 1, 255);
    if (!code) return std::nullopt;
    return ScriptKey{static_cast<uint8_t>(*code)};
  }
  // Printable ASCII without the blank. The arrow names are longer than one character, so they
  // cannot be caught here and are left for the table below.
  if (text.size() == 1 && text[0] > ' ' && text[0] < 127) {
    return ScriptKey{static_cast<uint8_t>(text[0])};
  }
  for (const NamedKey& arrow : kArrows) {
    if (text == arrow.name) return ScriptKey{0, arrow.scanCode};
  }
  return std::nullopt;
}

using LineResult = std::variant<ScriptCommand, std::string>;

std::string WrongArguments(std::string_view command, std::string_view expected) {
  std::string message = "\"";
  message += command;
  message += "\" takes ";
  message += expected;
  return message;
}

// The command comes in with its kind already set and goes back with the point filled in. The first
// word is the command's own name, so one function words the errors of both move and click.
LineResult ParsePoint(ScriptCommand command, const std::vector<std::string_view>& words) {
  if (words.size() != 3) return WrongArguments(words[0], "X Y");
  const auto x = ParseInteger(words[1], 0, kPageWidth - 1);
  const auto y = ParseInteger(words[2], 0, kPageHeight - 1);
  if (!x || !y) return std::string("X must be 0-639 and Y 0-479");
  command.x = *x;
  command.y = *y;
  return command;
}

// Needs at least one word, which ParseScript ensures by skipping empty lines. The result holds
// either the command or the error message; the line number is not known here and is added by the
// caller.
LineResult ParseWords(const std::vector<std::string_view>& words) {
  using Kind = ScriptCommand::Kind;
  const std::string_view name = words[0];
  ScriptCommand command;
  if (name == "move" || name == "click") {
    command.kind = name == "move" ? Kind::Move : Kind::Click;
    return ParsePoint(command, words);
  }
  if (name == "down" || name == "up") {
    command.kind = name == "down" ? Kind::Down : Kind::Up;
    if (words.size() != 2) return WrongArguments(name, "left, right or middle");
    const auto button = ParseButton(words[1]);
    if (!button) return WrongArguments(name, "left, right or middle");
    command.button = *button;
    return command;
  }
  if (name == "key") {
    command.kind = Kind::Key;
    // A wrong number of words and an unreadable key both end as nullopt, so one message covers the
    // two cases.
    const auto key = words.size() == 2 ? ParseKey(words[1]) : std::nullopt;
    if (!key) {
      return WrongArguments(name,
                            "a character code 1-255, one printable character or an arrow (up, "
                            "down, left, right)");
    }
    command.character = key->character;
    command.scanCode = key->scanCode;
    return command;
  }
  if (name == "wait") {
    command.kind = Kind::Wait;
    const auto micro = words.size() == 2 ? ParseSeconds(words[1]) : std::nullopt;
    if (!micro) return WrongArguments(name, "a number of seconds");
    command.microseconds = *micro;
    return command;
  }
  if (name == "idle") {
    command.kind = Kind::Idle;
    if (words.size() != 1) return WrongArguments(name, "nothing");
    return command;
  }
  if (name == "shot" || name == "text") {
    command.kind = name == "shot" ? Kind::Shot : Kind::Text;
    if (words.size() != 2) return WrongArguments(name, "one file name");
    // Copied into the command, because the words only point into the script's text, which the
    // command may outlive.
    command.path = std::string(words[1]);
    return command;
  }
  std::string message = "unknown command \"";
  message += name;
  message += "\"";
  return message;
}

}  // namespace

std::variant<std::vector<ScriptCommand>, ScriptError> ParseScript(std::string_view text) {
  std::vector<ScriptCommand> commands;
  TextLines lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    const int lineNumber = lines.lineNumber();
    // The comment is cut before the words are split, so '#' cannot be an argument: "key #" arrives
    // as "key" alone and is refused, and the character has to be given as 35.
    const auto words = SplitWords(line.substr(0, line.find('#')));
    if (words.empty()) continue;
    LineResult result = ParseWords(words);
    // One bad line discards the commands read before it, so a caller gets a whole script or an
    // error, not a part of one.
    if (auto* message = std::get_if<std::string>(&result)) {
      return ScriptError{lineNumber, std::move(*message)};
    }
    auto& command = std::get<ScriptCommand>(result);
    command.lineNumber = lineNumber;
    commands.push_back(std::move(command));
  }
  return commands;
}

namespace {

// Picks a spelling that ParseKey reads back as the same key: an arrow's name, the character itself
// or its decimal code.
std::string FormatKey(const ScriptCommand& command) {
  if (command.character == 0) {
    for (const NamedKey& arrow : kArrows) {
      if (arrow.scanCode == command.scanCode) return std::string(arrow.name);
    }
  }
  // Digits, blanks and '#' would read back as codes, as nothing or as a comment: those
  // go as codes.
  const char character = static_cast<char>(command.character);
  const bool digit = character >= '0' && character <= '9';
  // Codes from 127 up fail this test whether char is signed or not, so they are written as
  // numbers.
  if (character > ' ' && character < 127 && !digit && character != '#') {
    return std::string(1, character);
  }
  return std::to_string(command.character);
}

// Writes the shortest decimal form: 2500000 becomes "2.5" and 3000000 becomes "3".
std::string FormatSeconds(int64_t microseconds) {
  std::string text = std::to_string(microseconds / kMicrosecondsPerSecond);
  int64_t fraction = microseconds % kMicrosecondsPerSecond;
  if (fraction == 0) return text;
  // Adding a whole second keeps the leading zeros of the fraction, and substr drops the added 1
  // again: 50000 becomes 1050000, then "050000", and "05" once the trailing zeros are gone. The
  // fraction is not 0 here, so the trimming stops at a digit.
  std::string digits = std::to_string(fraction + kMicrosecondsPerSecond).substr(1);
  while (digits.back() == '0') digits.pop_back();
  return text + "." + digits;
}

const char* ButtonName(MouseButton button) {
  switch (button) {
    case MouseButton::Left:
      return "left";
    case MouseButton::Right:
      return "right";
    case MouseButton::Middle:
      return "middle";
  }
  // Reached only by a value outside the enumerators.
  return "left";
}

}  // namespace

std::string FormatScriptCommand(const ScriptCommand& command) {
  using Kind = ScriptCommand::Kind;
  const std::string point = std::to_string(command.x) + " " + std::to_string(command.y);
  switch (command.kind) {
    case Kind::Move:
      return "move " + point;
    case Kind::Click:
      return "click " + point;
    case Kind::Down:
      return std::string("down ") + ButtonName(command.button);
    case Kind::Up:
      return std::string("up ") + ButtonName(command.button);
    case Kind::Key:
      return "key " + FormatKey(command);
    case Kind::Wait:
      return "wait " + FormatSeconds(command.microseconds);
    case Kind::Idle:
      return "idle";
    case Kind::Shot:
      return "shot " + command.path;
    case Kind::Text:
      return "text " + command.path;
  }
  return "idle";
}

// Each field takes exactly two digits, so "9:05:00" is refused. 01:02:03.04 is 3723 seconds and 4
// hundredths, which gives 3723040000.
std::optional<int64_t> ParseTimeOfDay(std::string_view text) {
  // The length is checked first because the fixed positions below index into the text without
  // further checks.
  if (text.size() != 8 && text.size() != 11) return std::nullopt;
  if (text[2] != ':' || text[5] != ':' || (text.size() == 11 && text[8] != '.')) {
    return std::nullopt;
  }
  const auto hours = ParseInteger(text.substr(0, 2), 0, 23);
  const auto minutes = ParseInteger(text.substr(3, 2), 0, 59);
  const auto seconds = ParseInteger(text.substr(6, 2), 0, 59);
  const auto hundredths =
      text.size() == 11 ? ParseInteger(text.substr(9, 2), 0, 99) : std::optional<int>(0);
  if (!hours || !minutes || !seconds || !hundredths) return std::nullopt;
  // The LL makes the sum 64 bits wide; a late time of day in microseconds, such as 86399000000 for
  // 23:59:59, does not fit 32 bits.
  return ((*hours * 60LL + *minutes) * 60 + *seconds) * kMicrosecondsPerSecond +
         *hundredths * 10000LL;
}

}  // namespace twofold
