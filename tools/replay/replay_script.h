// The replay script: one command a line, '#' starts a comment.
//   move X Y | down BUTTON | up BUTTON | click X Y | key K | wait SECONDS | idle
//   shot FILE.png | text FILE.txt
// K is a character code, one printable character, or an arrow: up, down, left, right.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "host/host.h"

namespace twofold {

struct ScriptCommand {
  enum class Kind : uint8_t { Move, Down, Up, Click, Key, Wait, Idle, Shot, Text };
  Kind kind = Kind::Idle;
  int lineNumber = 0;
  int x = 0;  // Move, Click: a page pixel
  int y = 0;
  MouseButton button = MouseButton::Left;  // Down, Up
  uint8_t character = 0;                   // Key: 0 for an arrow,
  uint8_t scanCode = 0;                    // which the scan code names
  int64_t microseconds = 0;                // Wait
  std::string path;                        // Shot, Text
  friend bool operator==(const ScriptCommand&, const ScriptCommand&) = default;
};

struct ScriptError {
  int lineNumber = 0;
  std::string message;
};

// The commands of a whole script, or the first malformed line.
std::variant<std::vector<ScriptCommand>, ScriptError> ParseScript(std::string_view text);

// A command as a script line would give it (without its line number): the inverse of
// ParseScript, for scripts written by a program.
std::string FormatScriptCommand(const ScriptCommand& command);

// "HH:MM:SS.hh" (the hundredths may be left out) as microseconds since midnight.
std::optional<int64_t> ParseTimeOfDay(std::string_view text);

}  // namespace twofold
